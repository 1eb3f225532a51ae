#pragma once

#include "StandaloneTransport.h"

#include <juce_core/juce_core.h>

namespace Torvelle::transportSettings
{
// The transport's entries in the Standalone's own settings file (the framework's
// "Torvelle.settings", beside the audio setup and the plug-in's state).
inline constexpr const char* bpmKey = "transport_bpm";
inline constexpr const char* playingKey = "transport_playing";

// Takes the tempo and the play state from the settings; an entry that is missing or unreadable
// leaves the transport's tempo or play state as it is.
void restore (StandaloneTransport& transport, const juce::PropertySet& settings);

void store (const StandaloneTransport& transport, juce::PropertySet& settings);
} // namespace Torvelle::transportSettings
