/*
 * Exercises four kernels: PITCHA pitch shifting, DRILLA tempo-synced chunk replay, the transient
 * gate and the harmonic resonator. Most tests run fresh heap-allocated kernels through runKernel
 * with constant X and Y. Several read kernel internals, such as the tap phasor, the mix smoother
 * and the tempo field, to recover quantities the audio alone hides. DRILLA is driven one sample at
 * a time with its tempo set before each run, and a slow input ramp turns each output sample into
 * the delay it was read at.
 */
#include "../../effects/kernels/PitchLoopTransientSpectralKernels.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Torvelle
{
using namespace kerneltests;

namespace
{
template <typename Kernel>
StereoSignal runFresh (const StereoSignal& input, double x, double y)
{
    auto kernel = std::make_unique<Kernel>();
    return runKernel (*kernel, input, x, y);
}

// Counts sign changes between neighbours in [start, start + count), treating zero as positive, so
// a sine gives two per cycle.
std::size_t zeroCrossings (const std::vector<double>& signal, std::size_t start, std::size_t count)
{
    std::size_t crossings = 0;
    for (std::size_t i = start + 1; i < start + count; ++i)
        if ((signal[i - 1] < 0.0) != (signal[i] < 0.0))
            ++crossings;
    return crossings;
}
} // namespace

//==============================================================================
//==============================================================================
TEST (PitchaKernel, NoShiftIsTheInputOneSampleLateDriftingOverHours)
{
    const auto input = noise (2 * 44100);
    auto kernel = std::make_unique<PitchaKernel>();
    const auto output = runKernel (*kernel, input, 0.5, 1.0);

    // Once the mix has settled the taps still sit at the one-sample minimum delay.
    for (std::size_t i = 44100; i < output.left.size(); ++i)
    {
        // X = 0.5 with Y = 1 leaves no shift, so the output tracks the input one sample late. The
        // 1e-3 slack allows for the very slow tap drift.
        ASSERT_NEAR (output.left[i], input.left[i - 1], 1e-3) << i;
        ASSERT_NEAR (output.right[i], input.right[i - 1], 1e-3) << i;
    }

    const double cyclesPerSecond = kernel->tapsLeft.phasor.p / 2.0;
    EXPECT_NEAR (1.0 / cyclesPerSecond / 3600.0, 7.1, 0.2) << "hours per window cycle";
    EXPECT_EQ (kernel->tapsLeft.phasor.p, kernel->tapsRight.phasor.p);
}

TEST (PitchaKernel, XSweepsAnOctaveEachWay)
{
    struct Case
    {
        double x;
        double ratio;
    };
    // X = 0 is expected to drop the tone an octave, and X = 1 to raise it an octave.
    const Case cases[] { { 0.0, 0.5 }, { 1.0, 2.0 } };

    // At 300 Hz the two taps, half a 40 ms window apart, are a whole number of cycles apart.
    const auto input = sine (3 * 44100, 300.0, 44100.0);
    for (const auto& c : cases)
    {
        const auto output = runFresh<PitchaKernel> (input, c.x, 1.0);
        // Crossings over seconds 1 to 3 skip the start. Two seconds at two crossings per cycle
        // means dividing by 4: for example, 2400 crossings gives 600 Hz, a ratio of 2.
        const double frequency = static_cast<double> (zeroCrossings (output.left, 44100, 2 * 44100)) / 4.0;
        EXPECT_NEAR (frequency / 300.0, c.ratio, 0.01 * c.ratio) << c.x;
        // Both sides carry the same sine and share the settings, so the shifted outputs must be
        // identical.
        EXPECT_EQ (output.left, output.right);
    }
}

//==============================================================================
namespace
{
// Runs DRILLA on a slow ramp at full mix; ramp minus output recovers the read delay of each sample.
std::vector<double> drillaDelays (double tempo, double x, std::size_t n)
{
    // With input i·slope, a read delay of d samples returns (i − d)·slope, so (input −
    // looped)/slope is d. The small slope keeps the ramp near 0.35 even after 352800 samples.
    constexpr double slope = 1e-6;
    auto kernel = std::make_unique<DrillaKernel>();
    const auto input = monoSignal (n, [] (std::size_t i) { return static_cast<double> (i) * slope; });
    std::vector<double> delays (n);
    StereoSignal output { std::vector<double> (n), std::vector<double> (n) };
    const std::vector<double> xs (n, asControl (x)), ys (n, 1.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The tempo is set before every run, as the effect does from the play head.
        kernel->tempo = tempo;
        const double* inputs[4] { &input.left[i], &input.right[i], &xs[i], &ys[i] };
        double* outputs[2] { &output.left[i], &output.right[i] };
        // One sample per run, so the tempo is set, and mix.y read, for every sample.
        kernel->run (inputs, outputs, 1);
        // Undoes the dry/wet blend, taking output = input + mix.y·(looped − input), to get the
        // looped signal alone.
        const double looped = input.left[i] + (output.left[i] - input.left[i]) / kernel->mix.y;
        delays[i] = (input.left[i] - looped) / slope;
    }
    return delays;
}
} // namespace

TEST (DrillaKernel, HalfSecondChunksComeInGroupsOfFourAt120Bpm)
{
    const auto delays = drillaDelays (120.0, 1.0, 4 * 88200);
    // Chunk 0 plays the input at the minimum delay of one sample; chunks 1 to 3 replay it.
    // The first pulse comes when the counter reaches 22050, on sample 22049.
    for (std::size_t i = 1; i < delays.size(); ++i)
    {
        // The chunk index is 0 before the first pulse, then advances every 22050 samples and wraps
        // after 4. Sample 22049 starts chunk 1, 44099 chunk 2, 66149 chunk 3, and 88199 chunk 0
        // again.
        const std::size_t chunk = i < 22049 ? 0 : ((i - 22049) / 22050 + 1) % 4;
        // Chunk k replays audio k chunks back, so its delay is k·22050. Chunk 0 is the live input
        // at one sample.
        const double expected = chunk == 0 ? 1.0 : 22050.0 * static_cast<double> (chunk);
        if (expected <= static_cast<double> (i)) // earlier reads find the line's initial zeros
        {
            ASSERT_NEAR (delays[i], expected, 1e-4) << i;
        }
    }
}

TEST (DrillaKernel, ChunkLengthFollowsTempoAndXGroupSizeFollowsX)
{
    struct Case
    {
        double tempo;
        double x;
        double chunkSamples;
        int groupSize;
    };
    // At X = 1 a chunk is one beat, 22050 samples at 120 bpm. X = 0.75, 0.5, 0.25 and 0 cut it to
    // 1/2, 1/8, 1/16 and 1/64 of a beat, while the group grows by 3 per step from 4 to 16. The 999
    // bpm case expects the same formula with no clamp.
    const Case cases[] { { 120.0, 1.0, 22050.0, 4 },   { 60.0, 1.0, 44100.0, 4 },   { 120.0, 0.75, 11025.0, 7 },
                         { 120.0, 0.5, 2756.25, 10 },  { 180.0, 0.25, 918.75, 13 }, { 120.0, 0.0, 344.53125, 16 },
                         { 999.0, 0.0, 44100.0 * 60.0 / 999.0 / 64.0, 16 } };

    for (const auto& c : cases)
    {
        const double groupSamples = c.chunkSamples * c.groupSize;
        const auto delays = drillaDelays (c.tempo, c.x, static_cast<std::size_t> (groupSamples * 3.0));
        // After the first group, collect the runs of equal delay: each is one chunk, numbered by its delay in chunk lengths.
        std::vector<int> chunkNumbers;
        std::vector<std::size_t> chunkStarts;
        // Scanning starts after one full group, so the zeros read before the line filled are
        // skipped.
        for (auto i = static_cast<std::size_t> (groupSamples); i < delays.size(); ++i)
        {
            // Delays at or below one sample, plus slack, are the live chunk 0. All others must be
            // whole multiples of the chunk length.
            const double number = delays[i] <= 1.0 + 1e-6 ? 0.0 : delays[i] / c.chunkSamples;
            ASSERT_NEAR (number, std::round (number), 1e-6) << "tempo " << c.tempo << " X " << c.x << " at " << i;
            if (chunkNumbers.empty() || static_cast<int> (std::round (number)) != chunkNumbers.back())
            {
                chunkNumbers.push_back (static_cast<int> (std::round (number)));
                chunkStarts.push_back (i);
            }
        }

        ASSERT_GE (chunkNumbers.size(), static_cast<std::size_t> (c.groupSize + 2)) << c.tempo << " " << c.x;
        for (std::size_t k = 1; k < chunkNumbers.size(); ++k)
            EXPECT_EQ (chunkNumbers[k], (chunkNumbers[k - 1] + 1) % c.groupSize) << "tempo " << c.tempo << " X " << c.x << " chunk " << k;
        // k starts at 2 because the first run begins where scanning began, mid-chunk. The 1-sample
        // slack covers fractional lengths such as 2756.25.
        for (std::size_t k = 2; k < chunkStarts.size(); ++k)
            EXPECT_NEAR (static_cast<double> (chunkStarts[k] - chunkStarts[k - 1]), c.chunkSamples, 1.0) << "tempo " << c.tempo << " X " << c.x << " chunk " << k;
    }
}

//==============================================================================
TEST (TransientKernel, SilenceStaysSilent)
{
    for (double x : { 0.0, 1.0 })
        for (double y : { 0.0, 1.0 })
        {
            const auto output = runFresh<TransientKernel> (silence (10000), x, y);
            for (double v : output.left)
                ASSERT_EQ (v, 0.0);
        }
}

TEST (TransientKernel, ClickMutesItselfThenOpensAlongAQuadraticDecay)
{
    struct Case
    {
        double x;
        std::size_t length;
    };
    // X = 0 sets an 882-sample decay, 20 ms, and X = 1 an 11025-sample one, 250 ms.
    const Case cases[] { { 0.0, 882 }, { 1.0, 11025 } };

    // A quiet tone, far below any threshold, makes the gate audible after a click.
    constexpr std::size_t click = 1000;
    auto input = sine (20000, 441.0, 44100.0, 0.001);
    input.left[click] = input.right[click] = 1.0;

    for (const auto& c : cases)
    {
        const auto output = runFresh<TransientKernel> (input, c.x, 0.0);
        // Before the click the quiet tone stays below every threshold, so it is gated to exact
        // zero, and the click sample itself is muted too.
        for (std::size_t i = 0; i <= click; ++i)
            ASSERT_EQ (output.left[i], 0.0) << i;
        for (std::size_t n = 0; n < c.length; ++n)
        {
            // Gain is (1 − n/L)²: for example, L = 882 and n = 441 give 0.25.
            const double expectedGain = (1.0 - static_cast<double> (n) / static_cast<double> (c.length)) * (1.0 - static_cast<double> (n) / static_cast<double> (c.length));
            ASSERT_NEAR (output.left[click + 1 + n], input.left[click + 1 + n] * expectedGain, 1e-15) << n;
        }
        EXPECT_EQ (output.left[click + 1], input.left[click + 1]) << "the decay starts at gain 1";
        for (std::size_t i = click + 1 + c.length; i < output.left.size(); ++i)
            ASSERT_EQ (output.left[i], 0.0) << i;
    }
}

TEST (TransientKernel, HigherYDetectsSmallerAttacks)
{
    struct Case
    {
        double step;
        double y;
        bool opens;
    };
    // Y = 1 detects rises above -34 dB (0.02), Y = 0 only those above -6 dB (0.5).
    const Case cases[] { { 0.01, 1.0, false }, { 0.1, 1.0, true }, { 0.1, 0.0, false },
                         { 0.45, 0.0, false }, { 0.6, 0.0, true }, { 0.6, 1.0, true } };

    for (const auto& c : cases)
    {
        // A step from 0 to c.step at sample 500. The attack sample stays muted and, if detected,
        // the next sample passes at gain 1. A step of 0.45 at Y = 0 stays below the 0.5 threshold.
        const auto input = monoSignal (2000, [&] (std::size_t i) { return i < 500 ? 0.0 : c.step; });
        const auto output = runFresh<TransientKernel> (input, 0.0, c.y);
        EXPECT_EQ (output.left[500], 0.0);
        EXPECT_EQ (output.left[501], c.opens ? c.step : 0.0) << "step " << c.step << " Y " << c.y;
    }
}

TEST (TransientKernel, NewAttackDuringADecayRestartsIt)
{
    // The 0.1 step at 500 opens the gate, and its decay is under way by 799. The 0.5 step at 800
    // is a new attack: muted on its own sample and passed at full gain on the next.
    const auto input = monoSignal (3000, [] (std::size_t i) { return i < 500 ? 0.0 : (i < 800 ? 0.1 : 0.5); });
    const auto output = runFresh<TransientKernel> (input, 0.0, 1.0);
    EXPECT_EQ (output.left[501], 0.1);
    EXPECT_LT (output.left[799], 0.1);
    EXPECT_EQ (output.left[800], 0.0);
    EXPECT_EQ (output.left[801], 0.5);
}

//==============================================================================
TEST (ResynthKernel, BothOutputsAreAlwaysIdentical)
{
    // One kernel serves all nine X and Y pairs without being rebuilt, so each run starts from the
    // state the previous one left.
    auto kernel = std::make_unique<ResynthKernel>();
    const auto input = noise (8192);
    for (double x : { 0.0, 0.3, 1.0 })
        for (double y : { 0.0, 0.6, 1.0 })
        {
            const auto output = runKernel (*kernel, input, x, y);
            EXPECT_EQ (output.left, output.right) << x << " " << y;
            EXPECT_GT (peak (output.left, 0, output.size()), 0.05) << "a silent SPECTRE has two equal sides too; X " << x << ", Y " << y;
        }
}

TEST (ResynthKernel, ResonatesOnTheHarmonicsOfTheFundamental)
{
    constexpr double sampleRate = 44100.0;
    // C2 in Hz. Whole multiples are expected to ring, while 1.5 and 4.5 times are not.
    constexpr double noteC2 = 65.40639132514966;
    constexpr double amplitude = 0.001;
    struct Case
    {
        double frequency;
        bool harmonic;
    };
    const Case cases[] { { noteC2, true }, { 2.0 * noteC2, true }, { 5.0 * noteC2, true },
                         { 1.5 * noteC2, false }, { 4.5 * noteC2, false } };

    for (const auto& c : cases)
    {
        const auto output = runFresh<ResynthKernel> (sine (4 * 44100, c.frequency, sampleRate, amplitude), 0.0, 0.0);
        // Amplitude at the test frequency over the fourth second, after the resonators have built
        // up.
        const double gain = sineAmplitude (output.left, 3 * 44100, 44100, c.frequency, sampleRate) / amplitude;
        // On a harmonic the resonator pair passes the input at unit gain into the output gain of 10.
        if (c.harmonic)
            EXPECT_NEAR (gain, 10.0, 0.5) << c.frequency;
        else
            EXPECT_LT (gain, 0.1) << c.frequency;
    }
}

TEST (ResynthKernel, FirstHarmonicHearsTheInputOneDelayUnitLate)
{
    struct Case
    {
        double y;
        std::size_t unitSamples;
    };
    // Y sets the delay unit: 44 samples at Y = 0, 4443 at 0.5, and 17640 (0.4 s) at 1.
    const Case cases[] { { 0.0, 44 }, { 0.5, 4443 }, { 1.0, 17640 } };

    constexpr std::size_t impulse = 44100;
    for (const auto& c : cases)
    {
        auto input = silence (impulse + c.unitSamples + 100);
        input.left[impulse] = 2.0;
        const auto output = runFresh<ResynthKernel> (input, 0.0, c.y);
        std::size_t onset = 0;
        // The first left sample whose magnitude reaches 1e-12 marks where the delayed impulse
        // arrives.
        while (std::abs (output.left[onset]) < 1e-12)
            ++onset;
        EXPECT_EQ (onset - impulse, c.unitSamples) << c.y;
    }
}
} // namespace Torvelle
