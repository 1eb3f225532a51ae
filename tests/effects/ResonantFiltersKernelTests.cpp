/*
 * Tests the saturating resonant lowpass, highpass and bandpass kernels, the ScreamoKernel, and the
 * section coefficient calculation. It checks the quality the coefficients give at chosen cutoffs
 * and resonances, and what the top cutoff passes. It also checks which cutoffs self-oscillate at
 * full resonance, how long the cutoff takes to glide, that block size never changes the output,
 * and that Screamo stays bounded.
 */
#include "KernelTestSupport.h"
#include "effects/kernels/ResonantFiltersKernels.h"

#include <gtest/gtest.h>

namespace
{
using namespace Torvelle;
using namespace Torvelle::kerneltests;

constexpr double rate = 44100.0;

// Inverts the cutoff mapping 100 + 10900·X² Hz that the glide test checks at X = 0 and 1. For
// example, 1000 Hz needs X = √(900/10900) ≈ 0.287.
double xForCutoff (double hertz)
{
    return std::sqrt ((hertz - 100.0) / 10900.0);
}

TEST (ResonantFilterKernels, SectionQualityFallsBelowAbout1607Hz)
{
    struct Case { double cutoff, resonance, quality; };
    const Case cases[] = {
        { 2000.0, 1.0, 6.0 },
        { 18000.0, 1.0, 6.0 },
        { 100.0, 1.0, 0.936 },
        { 1000.0, 0.0, 0.33 },
        { 2000.0, 0.0, 0.5 },
    };
    for (const auto& c : cases)
    {
        const auto coefficients = SaturatingSectionCoefficients::compute (c.cutoff, c.resonance, rate);
        // Quality is read back from damping as 1/(2·damping). At resonance 1 it is 6 at 2000 Hz
        // and 18000 Hz, but only 0.936 at 100 Hz.
        EXPECT_NEAR (1.0 / (2.0 * coefficients.damping), c.quality, 1e-12) << c.cutoff << " Hz, resonance " << c.resonance;
    }
}

TEST (ResonantFilterKernels, TopCutoffPassesOrRemovesA100HzSine)
{
    const auto input = sine (2 * 44100, 100.0, rate, 0.1);
    LowpassKernel lowpass;
    lowpass.reset (rate, 64);
    HighpassKernel highpass;
    highpass.reset (rate, 64);
    // X = 1 puts the cutoff at 11000 Hz. The last half second, from sample 66150 on, is measured
    // after the glide.
    EXPECT_NEAR (peak (runKernel (lowpass, input, 1.0, 0.0).left, 66150, input.size()), 0.1, 0.0005);
    EXPECT_LT (peak (runKernel (highpass, input, 1.0, 0.0).left, 66150, input.size()), 0.0001);
}

// Settles the controls on silence, feeds one tiny impulse and returns the level long after it.
template <typename Kernel>
double levelLongAfterImpulse (double cutoff, double y)
{
    Kernel kernel;
    kernel.reset (rate, 64);
    StereoSignal input (3 * 22050);
    // The kick lands half a second in, once the controls have settled on silence. The last 11025
    // samples are measured.
    input.left[22050] = input.right[22050] = 1e-6;
    const auto out = runKernel (kernel, input, xForCutoff (cutoff), y);
    return std::max (peak (out.left, input.size() - 11025, input.size()), peak (out.right, input.size() - 11025, input.size()));
}

TEST (ResonantFilterKernels, FullResonanceSelfOscillatesAtLowCutoffsAndRingsDownAtHighOnes)
{
    struct Case { double cutoff, y; bool sustains; };
    const Case cases[] = {
        { 1000.0, 1.0, true },
        { 500.0, 1.0, true },
        { 150.0, 1.0, true },
        { 3000.0, 1.0, false },
        { 8000.0, 1.0, false },
        { 1000.0, 0.0, false },
        { 150.0, 0.0, false },
    };
    for (const auto& c : cases)
    {
        for (const double level : { levelLongAfterImpulse<LowpassKernel> (c.cutoff, c.y),
                                    levelLongAfterImpulse<BandpassKernel> (c.cutoff, c.y),
                                    levelLongAfterImpulse<HighpassKernel> (c.cutoff, c.y) })
        {
            if (c.sustains)
            {
                // A 1e-6 kick that grows past 0.05 yet stays under 2 shows self-sustained
                // oscillation with a bounded amplitude.
                EXPECT_GT (level, 0.05) << c.cutoff << " Hz, Y " << c.y;
                EXPECT_LT (level, 2.0) << c.cutoff << " Hz, Y " << c.y;
            }
            else
            {
                EXPECT_LT (level, 1e-12) << c.cutoff << " Hz, Y " << c.y;
            }
        }
    }
}

TEST (ResonantFilterKernels, CutoffGlidesOverAbout120Milliseconds)
{
    LowpassKernel kernel;
    kernel.reset (rate, 64);
    runKernel (kernel, StereoSignal (2 * 44100), 0.0, 0.0);
    EXPECT_NEAR (kernel.cutoff.y, 100.0, 1e-3);

    runKernel (kernel, StereoSignal (1), 1.0, 0.0);
    EXPECT_LT (kernel.cutoff.y, 105.0);
    runKernel (kernel, StereoSignal (5291), 1.0, 0.0);   // 120 ms in all
    // One time constant of 5292 samples, 120 ms, covers 1 − 1/e ≈ 63.2 % of the 10900 Hz move,
    // giving about 6990 Hz.
    EXPECT_NEAR (kernel.cutoff.y, 100.0 + 10900.0 * (1.0 - std::exp (-1.0)), 10.0);
}

// The filters' output must not depend on how the host cuts the audio into blocks, also once the
// smoothers have come to rest (where work skipped within a block would show).
template <typename Kernel>
void expectSameOutputInLongAndSingleSampleBlocks (double x, double y)
{
    const auto input = noise (300000, 0.9, 23);   // long enough for the smoothers to rest
    Kernel whole, single;
    whole.reset (rate, 256);
    single.reset (rate, 256);
    // The fifth argument is the block size: every sample alone is compared exactly against
    // 256-sample blocks.
    const auto expected = runKernel (single, input, x, y, 1);
    const auto output = runKernel (whole, input, x, y, 256);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ (output.left[i], expected.left[i]) << i;
        ASSERT_EQ (output.right[i], expected.right[i]) << i;
    }
}

TEST (ResonantFilterKernels, SameOutputWhetherSmoothersAreSteppedEverySampleOrRest)
{
    expectSameOutputInLongAndSingleSampleBlocks<LowpassKernel> (0.3, 0.7);
    expectSameOutputInLongAndSingleSampleBlocks<HighpassKernel> (0.6, 0.2);
    expectSameOutputInLongAndSingleSampleBlocks<BandpassKernel> (0.45, 1.0);
}

TEST (ScreamoKernel, OutputStaysInsideUnityHoweverLoudTheInput)
{
    for (const double y : { 0.0, 0.5, 1.0 })
    {
        ScreamoKernel kernel;
        kernel.reset (rate, 64);
        const auto out = runKernel (kernel, noise (22050, 10.0, 11), 0.3, y);
        SCOPED_TRACE (y);
        expectBoundedAndAudible (out, 0.2);
    }
}

TEST (ScreamoKernel, ZeroResonanceStillSoftClips)
{
    // A loud low sine well below the cutoff comes out squashed, but still clearly present.
    ScreamoKernel kernel;
    kernel.reset (rate, 64);
    // X = 1 puts the cutoff far above the 100 Hz tone, so the level reflects only the soft
    // clipping of an amplitude-4 sine.
    const auto out = runKernel (kernel, sine (2 * 44100, 100.0, rate, 4.0), 1.0, 0.0);
    const double level = peak (out.left, 66150, out.size());
    EXPECT_GT (level, 0.5);
    EXPECT_LT (level, 1.0);
}
} // namespace
