#pragma once

#include "Outcome.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace Torvelle::render
{
// The audio files this build reads, e.g. "WAV, AIFF, FLAC or Ogg".
juce::String inputFormatsText();

// An audio file of a format inputFormatsText() names, read as two channels (mono is duplicated),
// a block at a time, so that a file of any length renders in the same memory.
class AudioInput
{
public:
    // Opens and checks the file; the outcome names what is wrong with it.
    Outcome open (const juce::File& file);

    // The same for a stream; name stands for it in messages.
    Outcome open (std::unique_ptr<juce::InputStream> stream, const juce::String& name);

    double getSampleRate() const noexcept { return reader->sampleRate; }
    juce::int64 getLength() const noexcept { return reader->lengthInSamples; }

    // Reads frames start to start + numFrames into the first numFrames of the block's two channels.
    Outcome read (juce::AudioBuffer<float>& block, juce::int64 start, int numFrames);

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::String name;
};
} // namespace Torvelle::render
