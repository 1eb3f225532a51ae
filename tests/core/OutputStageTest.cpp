#include "core/engine/OutputStage.h"
#include "support/ReferenceDcBlocker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

juce::AudioBuffer<float> ramp (int numSamples, float offset)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, offset + 0.25f * std::sin (0.05f * (float) i));
        buffer.setSample (1, i, offset - 0.25f * std::cos (0.03f * (float) i));
    }
    return buffer;
}

// Both halves of the stage around a chain that leaves the signal as it is.
juce::AudioBuffer<float> run (Torvelle::OutputStage& stage, juce::AudioBuffer<float> buffer, float inputDb, float outputDb, float mixPercent)
{
    stage.applyInputGain (buffer, inputDb);
    stage.blockDcAndMix (buffer, outputDb, mixPercent);
    return buffer;
}
} // namespace

// At unity gains and full wet, the stage is the DC blocker plus the crossfade polynomial's small
// leak of the dry signal (its dry weight at full wet is not exactly zero).
TEST (OutputStage, FullWetAtUnityGainIsTheDcBlockerAndTheDryLeak)
{
    Torvelle::OutputStage stage;
    stage.prepare (sampleRate, blockSize);
    const auto input = ramp (blockSize, 0.5f);

    const auto output = run (stage, input, 0.0f, 0.0f, 100.0f);
    const auto blocked = TorvelleTest::dcBlocked (input, sampleRate);
    const float t = (float) 1.5707963267948966, t2 = t * t;
    const float dryLeak = 1.0f + t2 * (0.03705f * t2 - 0.4967f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (output.getSample (channel, i), dryLeak * input.getSample (channel, i) + blocked.getSample (channel, i)) << channel << ", " << i;
}

// A new gain glides over 60 ms, then holds.
TEST (OutputStage, GainChangesGlideForSixtyMilliseconds)
{
    Torvelle::OutputStage stage;
    stage.prepare (sampleRate, blockSize);
    run (stage, ramp (blockSize, 0.0f), 0.0f, 0.0f, 100.0f);
    EXPECT_FALSE (stage.isGliding());

    run (stage, ramp (blockSize, 0.0f), 0.0f, -12.0f, 100.0f);
    EXPECT_TRUE (stage.isGliding());

    const int glideSamples = (int) (0.06 * sampleRate);
    for (int done = blockSize; done < glideSamples; done += blockSize)
        run (stage, ramp (blockSize, 0.0f), 0.0f, -12.0f, 100.0f);
    EXPECT_FALSE (stage.isGliding());
}

// A restart forgets the DC blockers' memory: silence after a restart is silence, where without it
// the blockers would still ring out the offset they were removing.
TEST (OutputStage, RestartForgetsTheDcBlockersMemory)
{
    for (const bool restart : { false, true })
    {
        Torvelle::OutputStage stage;
        stage.prepare (sampleRate, blockSize);
        run (stage, ramp (blockSize, 0.8f), 0.0f, 0.0f, 100.0f);
        if (restart)
            stage.restart();

        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        const auto output = run (stage, silence, 0.0f, 0.0f, 100.0f);
        EXPECT_EQ (output.getMagnitude (0, blockSize) == 0.0f, restart) << "restart " << restart;
    }
}

// A wet signal the output gain lifts past the float range comes out as silence for the samples that
// overflowed, and the blockers start afresh instead of carrying infinity into the next block.
TEST (OutputStage, OverflowIsSilencedAndTheBlockersRestart)
{
    Torvelle::OutputStage stage;
    stage.prepare (sampleRate, blockSize);
    run (stage, ramp (blockSize, 0.0f), 6.0f, 6.0f, 100.0f);

    juce::AudioBuffer<float> huge (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            huge.setSample (channel, i, i % 2 == 0 ? 3.0e38f : -3.0e38f);
    const auto overflowed = run (stage, huge, 0.0f, 6.0f, 100.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_TRUE (std::isfinite (overflowed.getSample (channel, i))) << channel << ", " << i;

    const auto after = run (stage, ramp (blockSize, 0.0f), 0.0f, 6.0f, 100.0f);
    EXPECT_GT (after.getMagnitude (0, blockSize), 0.1f) << "the stage plays on after the overflow";
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_TRUE (std::isfinite (after.getSample (channel, i)));
}

// Fully dry, the output is the input as it came, before the input gain and the blockers, up to the
// crossfade's polynomial, whose wet weight at full dry is not exactly zero.
TEST (OutputStage, FullDryIsTheUntouchedInput)
{
    Torvelle::OutputStage stage;
    stage.prepare (sampleRate, blockSize);
    const auto input = ramp (blockSize, 0.5f);

    auto output = run (stage, input, -70.0f, 0.0f, 0.0f);
    for (int i = 0; i < (int) (0.06 * sampleRate) / blockSize + 1; ++i)
        output = run (stage, input, -70.0f, 0.0f, 0.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (output.getSample (channel, i), input.getSample (channel, i), 1.0e-6f) << channel << ", " << i;
}
