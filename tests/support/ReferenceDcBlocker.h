#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TorvelleTest
{
// The chain's output DC blocker, written out independently of the engine: per channel,
// y = R * y1 + (x - x1) in single precision with R = 1 - 126 / rate.
inline juce::AudioBuffer<float> dcBlocked (const juce::AudioBuffer<float>& input, double sampleRate)
{
    juce::AudioBuffer<float> output (input);
    const auto r = (float) (1.0 - 126.0 / (double) (float) sampleRate);
    for (int channel = 0; channel < 2; ++channel)
    {
        float x1 = 0.0f, y1 = 0.0f;
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float x = output.getSample (channel, i);
            const float y = r * y1 + (x - x1);
            x1 = x;
            y1 = y;
            output.setSample (channel, i, y);
        }
    }
    return output;
}
} // namespace TorvelleTest
