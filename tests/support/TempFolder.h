#pragma once

#include <juce_core/juce_core.h>

namespace TorvelleTest
{
// A fresh folder under the test run's private home, removed again afterwards.
struct TempFolder
{
    TempFolder() : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("torvelle", "", false))
    {
        folder.createDirectory();
    }

    ~TempFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};
} // namespace TorvelleTest
