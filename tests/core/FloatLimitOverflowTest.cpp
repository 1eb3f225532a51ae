#include "support/ProcessorHarness.h"
#include "support/ReferenceDcBlocker.h"

#include <gtest/gtest.h>

#include <cmath>

// Non-finite input never reaches the chain, but a finite signal near the largest float can still
// overflow inside an effect or in the output stage. These tests reach the guards that catch it.
namespace
{
constexpr float nearTheLimit = 3.0e38f;

float rms (const juce::AudioBuffer<float>& buffer, int from, int length)
{
    double sum = 0.0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = from; i < from + length; ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return (float) std::sqrt (sum / (2.0 * length));
}

// Every frame alternates between the largest sign-swapped values a float can nearly hold.
juce::AudioBuffer<float> alternatingNearTheLimit (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, i % 2 == 0 ? nearTheLimit : -nearTheLimit);
    return buffer;
}
} // namespace

// PAN AMP's level of 1.5 lifts a finite input past the float range: the slot passes the block on
// as silence and starts the effect afresh, so its level glides up from nothing again.
TEST (FloatLimitOverflow, AnEffectThatOverflowsIsSilencedAndStartedAfresh)
{
    TorvelleTest::ProcessorHarness host;
    host.set ("fx_type_ctl_0", 1.0f);
    host.set ("x_ctl_0", 0.5f);
    host.set ("y_ctl_0", 1.0f);
    host.process (TorvelleTest::noise (22050, 0.5f, 1));

    const auto overflowed = host.process (TorvelleTest::constant (512, nearTheLimit));
    for (int i = 0; i < 512; ++i)
    {
        // Only the dry signal's leak at full wet is left: the wet signal is silence, not a silenced output.
        const float leak = overflowed.getSample (0, i) / nearTheLimit;
        ASSERT_TRUE (leak > 1.0e-7f && leak < 1.0e-4f) << "frame " << i << ": " << overflowed.getSample (0, i);
    }

    const auto after = host.process (TorvelleTest::noise (16384, 0.5f, 2));
    EXPECT_LT (rms (after, 0, 128), 0.1f * rms (after, 8192, 8192)) << "the restarted level starts from nothing";
    EXPECT_GT (rms (after, 8192, 8192), 0.2f);
}

// Steps of twice the largest float overflow the output stage's DC blockers: they start afresh,
// the overflowed frames are silence, and the next block plays as from a fresh processor.
TEST (FloatLimitOverflow, OverflowedDcBlockersRestart)
{
    TorvelleTest::ProcessorHarness host;
    host.process (TorvelleTest::noise (4096, 0.5f, 1));

    const auto overflowed = host.process (alternatingNearTheLimit (512));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (overflowed.getSample (channel, i)));

    const auto input = TorvelleTest::noise (4096, 0.5f, 2);
    const auto after = host.process (input);
    const auto expected = TorvelleTest::dcBlocked (input, 44100.0);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (after.getSample (channel, i), expected.getSample (channel, i), 1e-5f) << channel << ":" << i;
}
