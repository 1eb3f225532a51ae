#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Torvelle
{
// The double-precision buffers a kernel runs on: inputs L, R, X, Y and outputs L, R.
// Only one effect of a slot runs at a time, so all the effects of a slot share one.
struct KernelScratch
{
    juce::AudioBuffer<double> inputs;
    juce::AudioBuffer<double> outputs;

    void prepare (int numSamples)
    {
        inputs.setSize (4, numSamples, false, false, true);
        outputs.setSize (2, numSamples, false, false, true);
    }
};
} // namespace Torvelle
