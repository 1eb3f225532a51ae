#pragma once

#include "Outcome.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Torvelle::render
{
// Reads a standard MIDI file (type 0, 1 or 2).
Outcome readMidiFile (const juce::File& file, juce::MidiFile& result);

// The same for a stream; name stands for it in messages.
Outcome readMidi (juce::InputStream& stream, const juce::String& name, juce::MidiFile& result);

// Every event of every track at the sample where it falls when the file plays at a fixed tempo from
// sample 0: the file's own tempo changes are ignored so that it follows the render's play head.
// Meta events, which a host never sends to a plug-in, are left out.
juce::MidiBuffer scheduleMidi (const juce::MidiFile& file, double tempo, double sampleRate);
} // namespace Torvelle::render
