#include "OutputStage.h"

#include "FiniteSignal.h"

namespace Torvelle
{
namespace
{
float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, 0.05f * decibels) : 0.0f;
}

constexpr double halfPi = 1.5707963267948966;
constexpr double glideSeconds = 0.06;

// Polynomial stand-in for cos (t) on [0, pi/2] used by the equal-power crossfade.
float crossfadeGain (float t) noexcept
{
    const float t2 = t * t;
    return 1.0f + t2 * (0.03705f * t2 - 0.4967f);
}
} // namespace

void OutputStage::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    const int size = maximumBlockSize + 32;

    const auto coefficient = (float) (1.0 - 126.0 / (double) (float) sampleRate);
    for (auto& blocker : dcBlockers)
        blocker = { 0.0f, 0.0f, coefficient };

    for (auto* ramp : { &mix, &inputGain, &outputGain })
        ramp->reset (sampleRate, glideSeconds);

    mixRamp.setSize (1, size, false, false, true);
    inputGainRamp.setSize (1, size, false, false, true);
    outputGainRamp.setSize (1, size, false, false, true);
    dryBuffer.setSize (numChannels, size, false, false, true);
}

void OutputStage::restart() noexcept
{
    for (auto& blocker : dcBlockers)
        blocker.previousInput = blocker.previousOutput = 0.0f;
    for (auto* ramp : { &mix, &inputGain, &outputGain })
        ramp->reset (sampleRate, glideSeconds);
}

void OutputStage::applyInputGain (juce::AudioBuffer<float>& buffer, float inputDecibels)
{
    const int n = buffer.getNumSamples();
    inputGain.setTargetValue (decibelsToGain (finiteOr (inputDecibels, 0.0f)));

    // A steady gain is the same value for every sample: one multiplier instead of a ramp.
    const bool ramping = inputGain.isSmoothing();
    const float steadyGain = ramping ? 0.0f : inputGain.getNextValue();
    float* ramp = inputGainRamp.getWritePointer (0);
    if (ramping)
        for (int i = 0; i < n; ++i)
            ramp[i] = inputGain.getNextValue();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        dryBuffer.copyFrom (channel, 0, buffer, channel, 0, n);
        if (ramping)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), ramp, n);
        else
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), steadyGain, n);
    }
}

void OutputStage::blockDc (juce::AudioBuffer<float>& buffer)
{
    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);
    runDcBlockers (left, right, buffer.getNumSamples(), [left, right] (int i, float yL, float yR)
    {
        left[i] = yL;
        right[i] = yR;
    });
    restartOverflowedDcBlockers (buffer);
}

template <typename Write>
void OutputStage::runDcBlockers (const float* left, const float* right, int n, Write&& write)
{
    // Each channel's filter is a chain of dependent steps; running both side by side lets
    // the processor overlap them.
    const float rL = dcBlockers[0].coefficient, rR = dcBlockers[1].coefficient;
    float xL = dcBlockers[0].previousInput, yL = dcBlockers[0].previousOutput;
    float xR = dcBlockers[1].previousInput, yR = dcBlockers[1].previousOutput;
    for (int i = 0; i < n; ++i)
    {
        const float inL = left[i], inR = right[i];
        yL = rL * yL + (inL - xL);
        yR = rR * yR + (inR - xR);
        xL = inL;
        xR = inR;
        write (i, yL, yR);
    }
    dcBlockers[0] = { xL, yL, rL };
    dcBlockers[1] = { xR, yR, rR };
}

void OutputStage::restartOverflowedDcBlockers (juce::AudioBuffer<float>& buffer)
{
    // Only a wet signal near the largest float can overflow the filters; start them afresh then,
    // and pass silence for the samples that overflowed.
    bool overflowed = false;
    for (auto& blocker : dcBlockers)
    {
        if (isNonFinite (blocker.previousOutput) || isNonFinite (blocker.previousInput))
        {
            blocker.previousInput = blocker.previousOutput = 0.0f;
            overflowed = true;
        }
    }

    if (overflowed)
        for (int channel = 0; channel < numChannels; ++channel)
            silenceNonFinite (buffer.getWritePointer (channel), buffer.getNumSamples());
}

void OutputStage::blockDcAndMix (juce::AudioBuffer<float>& buffer, float outputDecibels, float mixPercent)
{
    outputGain.setTargetValue (decibelsToGain (finiteOr (outputDecibels, 0.0f)));
    mix.setTargetValue (finiteOr (mixPercent, 100.0f) * 0.01f);

    if (outputGain.isSmoothing() || mix.isSmoothing())
    {
        blockDc (buffer);
        mixRamped (buffer);
        return;
    }

    // Steady gain and mix: the crossfade weights hold for the whole block, and the mix rides
    // along with the DC blockers' dependent steps in one pass.
    const int n = buffer.getNumSamples();
    const float gain = outputGain.getNextValue();
    const float m = juce::jlimit (0.0f, 1.0f, mix.getNextValue());
    const float a = crossfadeGain ((float) ((double) m * halfPi));
    const float b = crossfadeGain ((float) ((1.0 - (double) m) * halfPi));

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);
    const float* dryLeft = dryBuffer.getReadPointer (0);
    const float* dryRight = dryBuffer.getReadPointer (1);
    runDcBlockers (left, right, n, [=] (int i, float yL, float yR)
    {
        left[i] = a * dryLeft[i] + b * (yL * gain);
        right[i] = a * dryRight[i] + b * (yR * gain);
    });

    // Gains up to +6 dB on signals near the largest float can still overflow.
    restartOverflowedDcBlockers (buffer);
    silenceNonFinite (left, n);
    silenceNonFinite (right, n);
}

void OutputStage::mixRamped (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();

    float* outputRamp = outputGainRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        outputRamp[i] = outputGain.getNextValue();

    float* mixValues = mixRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        mixValues[i] = juce::jlimit (0.0f, 1.0f, mix.getNextValue());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* wet = buffer.getWritePointer (channel);
        const float* dry = dryBuffer.getReadPointer (channel);
        juce::FloatVectorOperations::multiply (wet, outputRamp, n);

        for (int i = 0; i < n; ++i)
        {
            const float m = mixValues[i];
            const float a = crossfadeGain ((float) ((double) m * halfPi));
            const float b = crossfadeGain ((float) ((1.0 - (double) m) * halfPi));
            wet[i] = a * dry[i] + b * wet[i];
        }

        // Gains up to +6 dB on signals near the largest float can still overflow.
        silenceNonFinite (wet, n);
    }
}
} // namespace Torvelle
