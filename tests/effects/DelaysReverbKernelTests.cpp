/*
 * Tests the delay and reverb kernels: how X picks a note length, where ping-pong echoes land and
 * how loud they are, a short damped comb, a delay whose repeats can shift pitch, the reverb's
 * pre-delay and decay, and how tempo changes glide. Each test resets a kernel at 44.1 kHz with
 * block size 64. It then runs the kernel through runKernel with constant X and Y and checks the
 * output or public members such as delay.y. Impulses come after two seconds of silence, so every
 * smoother has settled before the event being measured.
 */
#include "KernelTestSupport.h"
#include "effects/kernels/DelaysReverbKernels.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Torvelle;
using namespace Torvelle::kerneltests;

constexpr double rate = 44100.0;
constexpr std::size_t settle = 88200;   // two seconds of silence: every smoother has arrived

// The table checks the note lengths at both ends and their limits: an X above 1 gives the longest
// note (4 beats), a negative X gives 0 beats, and NaN gives the shortest (1/64 beat).
TEST (DelayNoteLengths, XSelectsTheNoteRoundingHalvesAwayFromZero)
{
    struct Case { double x, beats; };
    const Case cases[] = {
        { 0.0, 0.015625 },
        { 0.05, 0.03125 },
        { 0.25, 0.125 },
        { 0.75, 1.0 },        // 8.5 rounds up to note 9
        { 0.45, 0.375 },      // 5.5 rounds up to note 6 ...
        { asControl (0.45), 0.25 },   // ... but the float value 0.449999988 gives note 5
        { 0.5, 0.375 },
        { 0.9, 2.0 },
        { 1.0, 4.0 },
        { 7.0, 4.0 },
        { -0.15, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 0.015625 },
    };
    // Streaming c.x into the failure message names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ (delayNoteBeats (c.x), c.beats) << c.x;
}

// Builds settle + tail silent samples with a single left-side impulse at index settle; the right
// side stays silent.
StereoSignal leftImpulseAfterSettling (std::size_t tail, double amplitude = 1.0)
{
    StereoSignal input (settle + tail);
    input.left[settle] = amplitude;
    return input;
}

TEST (PingPongKernel, EchoesAlternateSidesAtTheNoteDistance)
{
    PingPongKernel kernel;
    kernel.reset (rate, 64);
    const auto out = runKernel (kernel, leftImpulseAfterSettling (26000), 0.5, 0.5);
    // X = 0.5 selects 3/8 beat, and at the default 120 beats per minute that is 0.1875 s, or
    // 8268.75 samples.
    EXPECT_NEAR (kernel.delay.y, 8268.75, 1e-6);

    // The fractional 8268.75-sample delay puts the first echo's peak on the left at 8269 samples,
    // and nothing reaches the right before it.
    EXPECT_EQ (indexOfPeak (out.left, settle + 1, settle + 12000), settle + 8269);
    EXPECT_LT (peak (out.right, 0, settle + 8268), 1e-12);
    const std::size_t secondEcho = indexOfPeak (out.right, settle + 1, settle + 20000);
    // Later echoes alternate sides at multiples of the delay; the tolerance widens with each pass
    // through the fractional read.
    EXPECT_NEAR (static_cast<double> (secondEcho), settle + 2 * 8269.0, 3.0);
    const std::size_t thirdEcho = indexOfPeak (out.left, settle + 12000, settle + 26000);
    EXPECT_NEAR (static_cast<double> (thirdEcho), settle + 3 * 8269.0, 6.0);
}

TEST (PingPongKernel, DepthEndsSetWetAndFeedback)
{
    struct Case { double y, wet, feedback; };
    // Y = 0 gives wet 0.1 and feedback 0.3; Y = 1 gives wet 0.6 and feedback 0.98.
    const Case cases[] = { { 0.0, 0.1, 0.3 }, { 1.0, 0.6, 0.98 } };
    for (const auto& c : cases)
    {
        PingPongKernel kernel;
        kernel.reset (rate, 64);
        const auto out = runKernel (kernel, leftImpulseAfterSettling (18000), 0.5, c.y);
        // The line takes the mono sum, so a left-only impulse enters at half its size.
        EXPECT_NEAR (out.left[settle], 1.0 - c.wet, 1e-9);
        EXPECT_NEAR (sum (out.left, settle + 8000, settle + 9000), 0.5 * c.wet, 1e-9);
        // The second echo, on the right, is the first echo's energy scaled once more by the
        // feedback.
        EXPECT_NEAR (sum (out.right, settle + 16000, settle + 18000), 0.5 * c.wet * c.feedback, 1e-9);
    }
}

TEST (PingPongKernel, FeedbackIsFoldedIntoUnityHoweverLoudTheEchoes)
{
    PingPongKernel kernel;
    kernel.reset (rate, 64);
    auto input = noise (44100, 1.0, 17);
    for (auto& v : input.left)
        v = std::abs (v);   // one-signed input makes the echoes pile up
    input.right = input.left;
    // X = 0 picks the shortest note and Y = 1 the strongest feedback, so the echoes pile up
    // fastest.
    const auto out = runKernel (kernel, input, 0.0, 1.0);
    EXPECT_GT (peak (out.left, 0, out.size()), 1.0);
    double loudest = 0.0;
    for (int d = 1; d <= 4000; ++d)
        loudest = std::max (loudest, std::abs (kernel.lineB.readStep (d)));
    EXPECT_LE (loudest, 1.0);
    EXPECT_GT (loudest, 0.5);
}

// Bisects on [0, 10] for 200 halvings; when mid - tanh(g·mid) - input is positive, the root lies
// below mid, so hi moves down. This assumes the root lies inside that range.
double solveCombSteadyState (double g, double input)
{
    // v = tanh (g v) + input, by bisection.
    double lo = 0.0, hi = 10.0;
    for (int k = 0; k < 200; ++k)
    {
        const double mid = 0.5 * (lo + hi);
        (mid - std::tanh (g * mid) - input > 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST (DampMetalKernel, OneMillisecondCombWithOnlyTheDampingLoss)
{
    DampMetalKernel kernel;
    kernel.reset (rate, 64);
    const auto out = runKernel (kernel, leftImpulseAfterSettling (200), 0.0, 1.0);
    // The cubic read lands one sample short of the 44.1-sample delay.
    EXPECT_EQ (indexOfPeak (out.left, settle + 1, settle + 80), settle + 43);

    struct Case { double y, g; };
    // Y = 1 gives a loop gain of 1 and Y = 0 gives 0.6.
    for (const Case c : { Case { 1.0, 1.0 }, Case { 0.0, 0.6 } })
    {
        // The reset stops the impulse run from leaking into the constant-input run.
        kernel.reset (rate, 64);
        StereoSignal dc (settle);
        std::fill (dc.left.begin(), dc.left.end(), 0.1);
        std::fill (dc.right.begin(), dc.right.end(), 0.1);
        const auto steady = runKernel (kernel, dc, 0.0, c.y);
        const double v = solveCombSteadyState (c.g, 0.1);
        // The expected value is an even blend of the dry 0.1 and the comb's steady value v,
        // because 0.5·0.1 + 0.5·v = 0.1 + 0.5·(v - 0.1).
        EXPECT_NEAR (steady.left.back(), 0.1 + (v - 0.1) * 0.5, 1e-9) << "Y " << c.y;
        EXPECT_NEAR (steady.right.back(), 0.1 + (v - 0.1) * 0.5, 1e-9) << "Y " << c.y;
    }
}

// Counts sign changes between neighbouring samples in [from, to); zero counts as non-negative.
int zeroCrossings (const std::vector<double>& v, std::size_t from, std::size_t to)
{
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        n += (v[i - 1] < 0.0) != (v[i] < 0.0);
    return n;
}

TEST (BotDelayKernel, RepeatsKeepTheirPitchAtZeroDepth)
{
    // 100 ms of a 1 kHz sine, then silence: the repeats arrive 8268 samples apart.
    constexpr std::size_t burst = 4410, echo = 8268;
    StereoSignal input (settle + 3 * echo);
    const auto tone = sine (burst, 1000.0, rate, 0.5);
    std::copy (tone.left.begin(), tone.left.end(), input.left.begin() + settle);
    std::copy (tone.right.begin(), tone.right.end(), input.right.begin() + settle);

    struct Case { double y; int crossingsIn50ms; double secondLevel; };
    const Case cases[] = {
        { 0.0, 100, 0.5 * std::tanh (0.3 * 0.5) },
        { 1.0, 400, -1.0 },   // two octaves up; the crossfaded taps make its level vary
    };
    for (const auto& c : cases)
    {
        BotDelayKernel kernel;
        kernel.reset (rate, 64);
        const auto out = runKernel (kernel, input, 0.5, c.y);
        // The second repeat starts one sample later, because two passes of 8268.75 samples add up
        // to 16537.5.
        const std::size_t first = settle + echo, second = settle + 2 * echo + 1;
        EXPECT_NEAR (peak (out.left, first + 100, first + burst - 100), 0.25, 0.003);
        // The window from 1000 to 3205 samples is 2205 samples, or 50 ms, and a 1 kHz tone crosses
        // zero 100 times in it.
        EXPECT_NEAR (zeroCrossings (out.left, first + 1000, first + 3205), 100, 2);
        // At Y = 1 the second repeat crosses zero four times as often; the tolerance is 4 % of the
        // expected count.
        EXPECT_NEAR (zeroCrossings (out.left, second + 1000, second + 3205), c.crossingsIn50ms, c.crossingsIn50ms / 25);
        // A secondLevel of -1 turns off the level check for the pitched-up case.
        if (c.secondLevel > 0.0)
        {
            EXPECT_NEAR (peak (out.left, second + 100, second + burst - 100), c.secondLevel, 0.002);
        }
    }
}

TEST (VerbKernel, FullMixIsOnlyTheReverbAfterItsPreDelay)
{
    VerbKernel kernel;
    kernel.reset (rate, 64);
    const auto out = runKernel (kernel, leftImpulseAfterSettling (4000), 0.5, 1.0);
    // 441 samples is the first 10 ms; at full mix nothing may sound there.
    EXPECT_LT (std::max (peak (out.left, settle, settle + 441), peak (out.right, settle, settle + 441)), 1e-9);
    EXPECT_GT (peak (out.left, settle + 441, settle + 4000), 0.01);
    EXPECT_GT (peak (out.right, settle + 441, settle + 4000), 0.01);
}

TEST (VerbKernel, XSetsTheDecayFromShortAmbienceToLongTail)
{
    double lateLevel[2];
    const double expectedDecay[2] = { 0.01, 0.88 };
    for (int end = 0; end < 2; ++end)
    {
        VerbKernel kernel;
        kernel.reset (rate, 64);
        // The loop variable end passes X = 0 and X = 1, the two ends of the decay range.
        const auto out = runKernel (kernel, leftImpulseAfterSettling (44100), end, 1.0);
        EXPECT_NEAR (kernel.decay.y, expectedDecay[end], 1e-9);
        // Takes the peak level of the last quarter of the first second.
        lateLevel[end] = peak (out.left, settle + 33075, settle + 44100);
    }
    EXPECT_GT (lateLevel[1], 1000.0 * lateLevel[0]);
    EXPECT_GT (lateLevel[1], 1e-4);
}

// Works with any kernel that has a public tempo and a smoothed delay with a y value. After the
// tempo halves, the target doubles to 16537.5 samples. After glideMs the delay must have covered 1
// - 1/e of the step, the result expected from a one-pole smoother whose time constant is glideMs.
template <typename Kernel>
void expectTempoChangeGlides (double glideMs)
{
    Kernel kernel;
    kernel.reset (rate, 64);
    runKernel (kernel, StereoSignal (settle), 0.5, 0.0);
    EXPECT_NEAR (kernel.delay.y, 8268.75, 1e-6);   // 3/8 beat at 120 beats per minute

    kernel.tempo = 60.0;
    // glideMs · 44.1 converts milliseconds to samples at 44.1 kHz.
    runKernel (kernel, StereoSignal (static_cast<std::size_t> (glideMs * 44.1)), 0.5, 0.0);
    EXPECT_NEAR (kernel.delay.y, 16537.5 - 8268.75 * std::exp (-1.0), 20.0);
    runKernel (kernel, StereoSignal (settle), 0.5, 0.0);
    EXPECT_NEAR (kernel.delay.y, 16537.5, 1e-6);
}

TEST (TempoSynchronisedDelays, TempoChangeMovesTheEchoOverTheDelayGlide)
{
    expectTempoChangeGlides<PingPongKernel> (60.0);
    expectTempoChangeGlides<BotDelayKernel> (20.0);
}
} // namespace
