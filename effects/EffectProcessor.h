#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Torvelle
{
// The interface every effect type implements; the base class itself is THRU and leaves the audio untouched.
class EffectProcessor
{
public:
    virtual ~EffectProcessor() = default;

    virtual void prepare (double sampleRate, int maximumBlockSize)
    {
        juce::ignoreUnused (sampleRate, maximumBlockSize);
    }

    // controls carries X on channel 0 and Y on channel 1, one value per sample.
    virtual void process (juce::AudioBuffer<float>& audio, juce::AudioBuffer<float>& controls, juce::AudioPlayHead* playHead)
    {
        juce::ignoreUnused (audio, controls, playHead);
    }
};
} // namespace Torvelle
