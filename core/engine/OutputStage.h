#pragma once

#include "LinearRamp.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace Torvelle
{
// What surrounds the chain on a stereo signal: the input gain before it, and after it the DC
// blockers, the output gain and the equal-power crossfade between the dry input and the wet
// chain. Gains and mix glide over 60 ms. Audio thread, apart from prepare.
class OutputStage
{
public:
    void prepare (double sampleRate, int maximumBlockSize);
    bool isPrepared() const noexcept { return dryBuffer.getNumSamples() > 0; }

    // Starts the DC blockers and the glides afresh, as a preset load does, without resizing anything.
    void restart() noexcept;

    // Keeps the block's input as the dry signal and applies the input gain (in dB) to the buffer.
    void applyInputGain (juce::AudioBuffer<float>& buffer, float inputDecibels);
    // Blocks DC in the chain's output, applies the output gain (in dB) and mixes in the dry
    // signal (mix in percent wet). The buffer holds the block the input gain was applied to.
    void blockDcAndMix (juce::AudioBuffer<float>& buffer, float outputDecibels, float mixPercent);

    // The linear gains the stage glides towards, as last set by a block.
    float getInputGainTarget() const noexcept { return inputGain.getTargetValue(); }
    float getOutputGainTarget() const noexcept { return outputGain.getTargetValue(); }
    // Whether any of the gains or the mix is still gliding towards its target.
    bool isGliding() const noexcept { return inputGain.isSmoothing() || outputGain.isSmoothing() || mix.isSmoothing(); }

private:
    struct DcBlocker
    {
        float previousInput = 0.0f, previousOutput = 0.0f, coefficient = 0.0f;
    };

    void blockDc (juce::AudioBuffer<float>& buffer);
    void restartOverflowedDcBlockers (juce::AudioBuffer<float>& buffer);
    // Runs both DC blockers over n samples and hands each output pair to write (i, left, right).
    template <typename Write>
    void runDcBlockers (const float* left, const float* right, int n, Write&& write);
    void mixRamped (juce::AudioBuffer<float>& buffer);

    static constexpr int numChannels = 2;

    double sampleRate = 44100.0;
    LinearRamp inputGain { 1.0f };
    LinearRamp outputGain { 1.0f };
    LinearRamp mix { 1.0f };
    juce::AudioBuffer<float> inputGainRamp;
    juce::AudioBuffer<float> outputGainRamp;
    juce::AudioBuffer<float> mixRamp;
    juce::AudioBuffer<float> dryBuffer;
    std::array<DcBlocker, numChannels> dcBlockers {};
};
} // namespace Torvelle
