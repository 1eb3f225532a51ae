#pragma once

#include "RenderSession.h"


namespace Torvelle
{
class TorvelleAudioProcessor;
} // namespace Torvelle

namespace Torvelle::render
{
// Loads a .tvlp preset exactly as the editor's header does (state without MIDI map and view modes,
// effects restarted, every block back to its pad).
Outcome loadPreset (TorvelleAudioProcessor& processor, const juce::File& file);

// Restores a host data block, as a host reopening a project does.
Outcome restoreState (juce::AudioProcessor& processor, const juce::File& file);

// Fails early when the state could not be written later: its folder does not exist.
Outcome checkStateDestination (const juce::File& file);

// Writes the host data block; an existing file is replaced only once the new one is complete.
Outcome saveState (juce::AudioProcessor& processor, const juce::File& file);
} // namespace Torvelle::render
