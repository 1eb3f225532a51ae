/*
 * Checks the gain-and-balance kernel and the two peaking equaliser kernels by driving them through
 * runKernel with constant or per-sample X and Y. The gain tests read settled output values and the
 * rise after a reset. The equaliser tests measure band gain on sines, check that a 0 dB band
 * leaves only a tanh stage, and bound full-boost noise. A plain reference built from dsp::Smoother
 * and dsp::Biquad, with one filter and one smoother set per channel, pins both equalisers bit for
 * bit while their controls step and then hold.
 */
#include "KernelTestSupport.h"
#include "effects/kernels/PanAmpEqualisersKernels.h"

#include <gtest/gtest.h>

namespace
{
using namespace Torvelle;
using namespace Torvelle::kerneltests;

constexpr double rate = 44100.0;

TEST (PanAmpKernel, SteadyStateGainsFollowBalanceAndLevel)
{
    // x and y are the X and Y controls, and the gains are what each channel's constant input is
    // multiplied by once settled. At Y = 1, moving X off 0.5 lowers one side only: X = 0.75 halves
    // the left gain to 0.75 while the right stays at 1.5.
    struct Case { double x, y, leftGain, rightGain; };
    const Case cases[] = {
        { 0.5, 1.0, 1.5, 1.5 },
        { 1.0, 1.0, 0.0, 1.5 },
        { 0.0, 1.0, 1.5, 0.0 },
        { 0.75, 1.0, 0.75, 1.5 },
        { 0.25, 1.0, 1.5, 0.75 },
        { 0.5, 0.0, 0.0, 0.0 },
        { 0.5, 0.76314282, 1.0, 1.0 },   // 1.5 * Y^1.5 = 1
    };
    for (const auto& c : cases)
    {
        GainPanKernel kernel;
        kernel.reset (rate, 64);
        // Two seconds of constant input let the gain smoothing finish before the last sample is
        // read. The different left and right values would expose a swapped or shared channel.
        StereoSignal input (2 * 44100);
        std::fill (input.left.begin(), input.left.end(), 0.5);
        std::fill (input.right.begin(), input.right.end(), -0.25);
        const auto out = runKernel (kernel, input, c.x, c.y);
        EXPECT_NEAR (out.left.back(), 0.5 * c.leftGain, 1e-7) << c.x << ", " << c.y;
        EXPECT_NEAR (out.right.back(), -0.25 * c.rightGain, 1e-7) << c.x << ", " << c.y;
    }
}

TEST (PanAmpKernel, FadesInFromSilenceAfterReset)
{
    GainPanKernel kernel;
    kernel.reset (rate, 64);
    StereoSignal input (4410);
    std::fill (input.left.begin(), input.left.end(), 1.0);
    std::fill (input.right.begin(), input.right.end(), 1.0);
    const auto out = runKernel (kernel, input, 0.5, 1.0);
    // The first sample sits just above zero, so the gain ramps up from silence rather than
    // starting at its target. The loop below requires that ramp never to dip on constant input.
    EXPECT_GT (out.left[0], 0.0);
    EXPECT_LT (out.left[0], 1e-4);
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_GE (out.left[i], out.left[i - 1]);
}

template <typename Kernel>
double steadyStateSineGainDecibels (double x, double y, double frequency, double amplitude)
{
    Kernel kernel;
    kernel.reset (rate, 64);
    const auto out = runKernel (kernel, sine (44100, frequency, rate, amplitude), x, y);
    // Peak over the last 4410 samples, the final tenth of a second, once the filter has settled,
    // as a ratio to the input amplitude in decibels.
    return decibels (peak (out.left, 39690, 44100) / amplitude);
}

TEST (EqualiserKernels, BandGainAtTheSetFrequency)
{
    // X = 0.5 sets 4560 Hz, X = 0.25 sets 1200 Hz.
    EXPECT_NEAR (steadyStateSineGainDecibels<NotchEQKernel> (0.5, 0.0, 4560.0, 0.01), -24.0, 0.3);
    // Boost tests use amplitude 0.001, so even +24 dB, about 15.85 times, leaves the signal near
    // 0.016, where the output tanh is almost linear.
    EXPECT_NEAR (steadyStateSineGainDecibels<PeakEQKernel> (0.5, 1.0, 4560.0, 0.001), 24.0, 0.3);
    EXPECT_NEAR (steadyStateSineGainDecibels<PeakEQKernel> (0.25, 1.0, 1200.0, 0.001), 24.0, 0.3);
    EXPECT_NEAR (steadyStateSineGainDecibels<NotchEQKernel> (0.25, 0.0, 1200.0, 0.01), -24.0, 0.3);
    // With the band at 1200 Hz, a 4560 Hz tone lies well outside it, so most of the boost is gone.
    EXPECT_LT (steadyStateSineGainDecibels<PeakEQKernel> (0.25, 1.0, 4560.0, 0.001), 12.0);
}

template <typename Kernel>
void expectSoftClippedPassThrough (double y)
{
    Kernel kernel;
    kernel.reset (rate, 64);
    const auto input = noise (3 * 44100, 1.0, 3);
    const auto out = runKernel (kernel, input, 0.4, y);
    // Only samples from the third second on are compared, after the smoothed controls have had two
    // seconds to settle.
    for (std::size_t i = 2 * 44100; i < input.size(); ++i)
    {
        ASSERT_NEAR (out.left[i], std::tanh (input.left[i]), 1e-9) << i;
        ASSERT_NEAR (out.right[i], std::tanh (input.right[i]), 1e-9) << i;
    }
}

TEST (EqualiserKernels, UnityBandLeavesOnlyTheOutputSaturation)
{
    // The peak's band gain is 24·√Y dB, so Y = 0 gives 0 dB. The notch's is 24·√Y − 24 dB, so Y =
    // 1 gives 0 dB.
    expectSoftClippedPassThrough<PeakEQKernel> (0.0);
    expectSoftClippedPassThrough<NotchEQKernel> (1.0);
}

TEST (EqualiserKernels, FullBoostOfFullScaleNoiseStaysInsideUnity)
{
    PeakEQKernel kernel;
    kernel.reset (rate, 64);
    // X = 0.1 puts the band at 80 + 17920·0.01 = 259.2 Hz, and Y = 1 gives the full +24 dB boost.
    const auto out = runKernel (kernel, noise (22050, 1.0, 5), 0.1, 1.0);
    expectBoundedAndAudible (out, 0.99);
}
} // namespace

namespace
{
// The equalisers written out plainly, one coefficient set per channel and sample, to pin the
// kernels' results to the last bit.
template <EqualiserKind kind>
StereoSignal referenceEqualiser (const StereoSignal& input, const std::vector<double>& xs, const std::vector<double>& ys)
{
    using namespace Torvelle::dsp;
    Smoother frequency[2], quality[2], gain[2];
    Biquad filter[2];
    for (int c = 0; c < 2; ++c)
        for (auto* smoother : { &frequency[c], &quality[c], &gain[c] })
            smoother->reset (rate, 60.0);

    StereoSignal output (input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        const double x = xs[i], y = ys[i];
        const bool peak = kind == EqualiserKind::peak;
        // For the peak, Y = 1 gives q = 0.999 and Y = 0 gives 0.5. For the notch, Y = 0 gives 0.9
        // and Y = 1 gives 0.5.
        const double q = peak ? clampTo (0.5 + 0.499 * fixNaN (std::pow (y, 0.5)), 1e-5, 0.9999)
                              : clampTo (0.5 + 0.4 * fixNaN (std::pow (1.0 - y, 0.5)), 1e-5, 0.9999);
        const double db = peak ? clampTo (24.0 * fixNaN (std::pow (y, 0.5)), -24.0, 24.0)
                               : clampTo (24.0 * fixNaN (std::pow (y, 0.5)) - 24.0, -24.0, 24.0);
        // Decibels to linear gain: 24 dB gives 10^1.2 ≈ 15.85, and −24 dB about 0.063.
        const double g = std::pow (10.0, db * 0.05);
        // Worked values: X = 0.5 gives 80 + 17920·0.25 = 4560 Hz, and X = 0.25 gives 80 + 1120 =
        // 1200 Hz.
        const double f = clampTo (80.0 + 17920.0 * fixNaN (std::pow (x, 2.0)), 60.0, 18000.0);
        for (int c = 0; c < 2; ++c)
        {
            // The smoothers chase the raw frequency, quality and linear gain rather than the
            // controls, and the coefficients are rebuilt every sample from their current values.
            const auto coefficients = BiquadCoefficients::peaking (frequency[c].step (f), quality[c].step (q), gain[c].step (g), rate);
            const double in = c == 0 ? input.left[i] : input.right[i];
            (c == 0 ? output.left : output.right)[i] = std::tanh (filter[c].process (in, coefficients));
        }
    }
    return output;
}

template <typename Kernel, EqualiserKind kind>
void expectEqualiserMatchesReference()
{
    // Stepped controls, then held long enough (about 3 s) for the smoothers to come to rest.
    const auto input = noise (150000, 0.9, 17);
    std::vector<double> xs (input.size()), ys (input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        // Controls move only for the first 20000 samples. From then on t is held, leaving X on
        // step 13 % 7 = 6, i.e. 6/6, and Y on step 8 % 5 = 3, i.e. 3/4, before asControl.
        const std::size_t t = std::min<std::size_t> (i, 20000);
        xs[i] = asControl ((double) ((t / 1500) % 7) / 6.0);
        ys[i] = asControl ((double) ((t / 2300) % 5) / 4.0);
    }

    Kernel kernel;
    kernel.reset (rate, 256);
    StereoSignal output (input.size());
    // The kernel sees the same sample-aligned X and Y lanes as the reference, in blocks of 256.
    // Since 150000 = 585·256 + 240, the last block holds 240 samples.
    for (std::size_t start = 0; start < input.size(); start += 256)
    {
        const int n = (int) std::min<std::size_t> (256, input.size() - start);
        const double* inputs[] = { input.left.data() + start, input.right.data() + start, xs.data() + start, ys.data() + start };
        double* outputs[] = { output.left.data() + start, output.right.data() + start };
        kernel.run (inputs, outputs, n);
    }

    const auto expected = referenceEqualiser<kind> (input, xs, ys);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ (output.left[i], expected.left[i]) << i;
        ASSERT_EQ (output.right[i], expected.right[i]) << i;
    }
}

TEST (EqualiserKernels, MatchThePlainComputationBitForBitUnderSteppedAndHeldControls)
{
    expectEqualiserMatchesReference<PeakEQKernel, EqualiserKind::peak>();
    expectEqualiserMatchesReference<NotchEQKernel, EqualiserKind::notch>();
}
} // namespace
