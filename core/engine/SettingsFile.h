#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace Torvelle::settingsFile
{
// Options of the per-user settings file: "Torvelle.prefs" in the maker's folder, XML, saved
// automatically 3000 ms after the last change.
juce::PropertiesFile::Options options();

// <application data>/Quorbit_Works/Torvelle.prefs
juce::File location();

std::unique_ptr<juce::PropertiesFile> open();
} // namespace Torvelle::settingsFile
