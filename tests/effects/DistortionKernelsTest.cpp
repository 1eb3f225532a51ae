/*
 * Tests the distortion kernels. It checks that the saturate and fold kernels shape only the mono
 * sum and give both sides the same signal. It also checks the shape of the ring trasher's carrier
 * and the lofi kernel's quantising and sample-and-hold timing. Every run uses runFresh, which
 * builds a new kernel for each case, so no state carries over from one case to the next.
 */
#include "../../effects/kernels/DistortionKernels.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Torvelle
{
using namespace kerneltests;

namespace
{
constexpr double pi = 3.141592653589793;

template <typename Kernel>
StereoSignal runFresh (const StereoSignal& input, double x, double y)
{
    auto kernel = std::make_unique<Kernel>();
    return runKernel (*kernel, input, x, y);
}
} // namespace

//==============================================================================
template <typename Kernel>
class MonoSumDistortion : public ::testing::Test {};

using MonoSumKernels = ::testing::Types<SaturateKernel, FoldKernel>;
// The typed suite runs each test once for SaturateKernel and once for FoldKernel.
TYPED_TEST_SUITE (MonoSumDistortion, MonoSumKernels);

TYPED_TEST (MonoSumDistortion, FullMixGivesBothSidesTheSameWetSignal)
{
    const auto input = noise (3 * 44100);
    const auto output = runFresh<TypeParam> (input, 0.7, 1.0);
    // The mix glides toward 1 and stops a few ulps short of it, so the sides agree to that.
    for (std::size_t i = 2 * 44100; i < input.left.size(); ++i)
        ASSERT_NEAR (output.left[i], output.right[i], 1e-9) << i;
}

//==============================================================================
TEST (SaturateAndFoldKernels, SettledWetSignalShapesTheMonoSum)
{
    struct Case
    {
        const char* name;
        // A function pointer lets one table hold cases for both kernels.
        StereoSignal (*run) (const StereoSignal&, double, double);
        double x;
        double monoSum;
        double expected;
    };
    // Saturate goes from gain 1 at X = 0 to gain 20 at X = 1 before its tanh, so sums of 0.5 and 1
    // give tanh(0.5) and tanh(20). Fold uses a sine, and both kernels are odd, so a negated sum
    // gives a negated result.
    const Case cases[] {
        { "saturate, hard clip", runFresh<SaturateKernel>, 1.0, 1.0, std::tanh (20.0) },
        { "saturate, hard clip of a negative sum", runFresh<SaturateKernel>, 1.0, -1.0, -std::tanh (20.0) },
        { "saturate, gentle", runFresh<SaturateKernel>, 0.0, 0.5, std::tanh (0.5) },
        { "fold, sign reversed", runFresh<FoldKernel>, 1.0, 0.25, -0.5440211108893698 },
        { "fold, negative sum", runFresh<FoldKernel>, 1.0, -0.25, 0.5440211108893698 },
        { "fold, gentle", runFresh<FoldKernel>, 0.0, 0.5, std::sin (0.5) },
        { "fold, silence", runFresh<FoldKernel>, 1.0, 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        // Different sides with the same mono sum: the wet signal follows only the sum.
        StereoSignal input { std::vector<double> (3 * 44100, c.monoSum + 0.1), std::vector<double> (3 * 44100, c.monoSum - 0.1) };
        const auto output = c.run (input, c.x, 1.0);
        EXPECT_NEAR (output.left.back(), c.expected, 1e-6) << c.name;
        EXPECT_NEAR (output.right.back(), c.expected, 1e-6) << c.name;
    }
}

//==============================================================================
TEST (RingTrasherKernel, ShapedPhaseOfOneReadsTheTableAtZero)
{
    const dsp::CosineTable table;
    // A phase of 1.0 wraps to index 0 of the table, where the cosine is 1.
    EXPECT_EQ (table.readAtPhase (1.0), table.read (0));
    EXPECT_EQ (table.readAtPhase (1.0), 1.0);
    EXPECT_EQ (dsp::phaseShape (0.98, 0.98), 1.0);
}

TEST (RingTrasherKernel, SettledCarrierRisesSlowlyAndRacesBack)
{
    constexpr double sampleRate = 44100.0;
    constexpr double noteC2 = 65.40639132514966;
    // A constant 0.05 folds to sin(1) on both sides, so the output is sin(1) times the carrier.
    const auto input = monoSignal (3 * 44100, [] (std::size_t) { return 0.05; });
    const auto output = runFresh<RingTrasherKernel> (input, 0.0, 1.0);

    for (std::size_t i = 2 * 44100; i < output.left.size(); ++i)
    {
        // The phase is taken at sample i + 1, so the carrier advances before it is read.
        const double phase = std::fmod (noteC2 * static_cast<double> (i + 1) / sampleRate, 1.0);
        // The shaped phase rises linearly over the first 98 % of each cycle and falls back over
        // the last 2 %.
        const double shaped = phase < 0.98 ? phase / 0.98 : 1.0 - (phase - 0.98) / 0.02;
        ASSERT_NEAR (output.left[i] / std::sin (1.0), std::cos (2.0 * pi * shaped), 2e-3) << i;
    }
    // The carrier is applied identically to both sides.
    EXPECT_EQ (output.left, output.right);
}

//==============================================================================
TEST (LofiKernel, FullRateQuantisesEverySample)
{
    // At Y = 1 there are 16 steps per unit, so a step is 1/16. Silence lands a quarter step below
    // zero at -0.015625, and 0.5 lands at 0.5 - 0.015625 = 0.484375.
    struct Case
    {
        double y;
        double input;
        double expected;
    };
    // One step per unit at Y = 0: the averaged roundings land on quarter values.
    const Case cases[] { { 0.0, 0.0, -0.25 },   { 0.0, 0.3, 0.25 },    { 0.0, 0.6, 0.75 },   { 0.0, 0.99, 0.75 },
                         { 0.0, -0.3, -0.25 },  { 0.0, -0.6, -0.75 },  { 0.0, -0.99, -0.75 }, { 1.0, 0.0, -0.015625 },
                         { 1.0, 0.5, 0.484375 }, { 1.0, -0.5, -0.515625 } };

    for (const auto& c : cases)
    {
        // X = 1 latches every sample, so even sample 0 already holds the quantised value.
        const auto output = runFresh<LofiKernel> (monoSignal (16, [&] (std::size_t) { return c.input; }), 1.0, c.y);
        for (std::size_t i = 0; i < 16; ++i)
            ASSERT_EQ (output.left[i], c.expected) << "Y " << c.y << " input " << c.input << " sample " << i;
    }
}

// At X = 0 the hold period is 64 samples: the first latch is at index 63, and the output stays 0
// before it.
TEST (LofiKernel, SilenceBecomesASmallNegativeConstantOnceLatched)
{
    const auto output = runFresh<LofiKernel> (silence (1000), 0.0, 1.0);
    for (std::size_t i = 0; i < 63; ++i)
        ASSERT_EQ (output.left[i], 0.0) << i;
    for (std::size_t i = 63; i < output.left.size(); ++i)
        ASSERT_EQ (output.left[i], -0.015625) << i;
}

namespace
{
// Records every index whose value differs from the one before. It starts from 0, so the first
// non-zero output counts as a latch.
std::vector<std::size_t> latchPositions (const std::vector<double>& output)
{
    std::vector<std::size_t> positions;
    double previous = 0.0;
    for (std::size_t i = 0; i < output.size(); ++i)
    {
        if (output[i] != previous)
            positions.push_back (i);
        previous = output[i];
    }
    return positions;
}
} // namespace

TEST (LofiKernel, HoldPeriodFollowsTheCounterWhetherWholeOrNot)
{
    // A ramp rising by more than one quantisation step per sample changes value at every latch.
    StereoSignal input = monoSignal (20000, [] (std::size_t i) { return static_cast<double> (i) * 0.1; });
    for (auto& v : input.right)
        v = -v;

    for (double x : { 0.0, 0.3, 0.6, 0.9, 0.92, 1.0 })
    {
        // For example, X = 0.3 gives 63 · 0.7^1.5 + 1 ≈ 37.9. The first latch is then at 37, and
        // holds alternate between 37 and 38 samples.
        const double period = 63.0 * std::pow (1.0 - asControl (x), 1.5) + 1.0;
        const auto output = runFresh<LofiKernel> (input, x, 1.0);
        const auto latches = latchPositions (output.left);

        ASSERT_GT (latches.size(), 100u) << x;
        EXPECT_EQ (latches.front(), static_cast<std::size_t> (std::ceil (period)) - 1) << x;
        for (std::size_t k = 1; k < latches.size(); ++k)
        {
            const auto hold = static_cast<double> (latches[k] - latches[k - 1]);
            ASSERT_TRUE (hold == std::floor (period) || hold == std::ceil (period)) << "X " << x << " hold " << hold;
        }
        const double meanHold = static_cast<double> (latches.back() - latches.front()) / static_cast<double> (latches.size() - 1);
        EXPECT_NEAR (meanHold, period, 0.02) << x;
        // The right side is the negated ramp, so its values differ from the left; the latch
        // positions must still match.
        EXPECT_EQ (latchPositions (output.right), latches) << "both sides latch together";
    }
}

TEST (LofiKernel, SlowestRateHoldsEachQuantisedValueForSixtyFourSamples)
{
    const auto input = noise (64 * 20, 0.9);
    const auto held = runFresh<LofiKernel> (input, 0.0, 1.0);
    const auto everySample = runFresh<LofiKernel> (input, 1.0, 1.0);
    for (std::size_t i = 63; i < held.left.size(); ++i)
    {
        // The latest latch at or before i is 63 + 64k. The held output there must equal the
        // full-rate output at that index.
        const std::size_t latch = 63 + ((i - 63) / 64) * 64;
        ASSERT_EQ (held.left[i], everySample.left[latch]) << i;
        ASSERT_EQ (held.right[i], everySample.right[latch]) << i;
    }
}
} // namespace Torvelle
