#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle
{
// The user's application data folder, which holds the maker's folder with the presets and the
// settings file: the roaming application data on Windows, and on Linux $XDG_CONFIG_HOME when it
// names an absolute path, else ~/.config.
juce::File applicationDataFolder();

// The maker's folder inside it, "Quorbit_Works".
juce::File companyDataFolder();
} // namespace Torvelle
