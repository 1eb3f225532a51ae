/*
 * Tests four kernels against values worked out independently of them. ChoreKernel's echoes are
 * located by findEcho, which gives the weight and the centre of the output that follows an
 * impulse. PhasedKernel's gain is compared with the closed-form response of six all-pass stages
 * averaged with the input. RingKernel's output is checked against a cosine carrier, and
 * VowelKernel is checked bit for bit against a reference chain of three band-pass biquads.
 */
#include "../../effects/kernels/ModulationFormantKernels.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <complex>
#include <memory>

namespace Torvelle
{
using namespace kerneltests;

namespace
{
constexpr double pi = 3.141592653589793;

// Mean delay (in samples after the impulse) of the echo found in output[impulse + 1, impulse + span].
struct Echo
{
    double sum = 0.0;
    double delay = 0.0;
};

Echo findEcho (const std::vector<double>& output, std::size_t impulse, std::size_t span)
{
    Echo echo;
    double moment = 0.0;
    for (std::size_t k = 1; k <= span; ++k)
    {
        echo.sum += output[impulse + k];
        moment += static_cast<double> (k) * output[impulse + k];
    }
    echo.delay = moment / echo.sum;
    return echo;
}
} // namespace

//==============================================================================
TEST (ChoreKernel, WithoutFeedbackEachImpulseGivesHalfDryAndOneHalfEcho)
{
    ChoreKernel kernel;
    auto input = silence (8000);
    input.left[1000] = input.right[1000] = 1.0;

    const auto output = runKernel (kernel, input, 0.0, 0.0);

    // With no feedback the dry impulse leaves at exactly half its level.
    EXPECT_EQ (output.left[1000], 0.5);
    // At X = 0 the sweep has barely left its 11 ms start: 485.1 samples, heard 484.1 samples later;
    // the slowly moving delay keeps the echo's weight only close to one half.
    const auto echo = findEcho (output.left, 1000, 1400);
    EXPECT_NEAR (echo.sum, 0.5, 1e-4);
    EXPECT_NEAR (echo.delay, 484.1, 0.5);
    for (std::size_t i = 1600; i < output.left.size(); ++i)
        ASSERT_EQ (output.left[i], 0.0) << "a second echo means the line was fed back at " << i;
    EXPECT_EQ (output.left, output.right);
}

TEST (ChoreKernel, FeedbackRepeatsTheEcho)
{
    ChoreKernel kernel;
    auto input = silence (30000);
    input.left[20000] = input.right[20000] = 1.0;

    const auto output = runKernel (kernel, input, 0.0, 1.0);

    // The first echo lands about 484 samples after the impulse, so a second pass through the line
    // lands near 968, inside this window of samples 601 to 1500 after the impulse.
    const auto secondEcho = findEcho (output.left, 20000 + 600, 900);
    EXPECT_GT (std::abs (secondEcho.sum), 0.05);
}

TEST (ChoreKernel, SlowestSweepTakesOneThousandSecondsPerTriangle)
{
    // At a 1 kHz rate the delay is 11 to 30 samples, so the echo shows where the triangle is.
    struct Case
    {
        double seconds;
        double expectedDelay;
    };
    // At a 1 kHz rate a 1000-second triangle spans 1000000 samples: 11 samples of delay at the
    // ends, 30 at the apex at 500 s, and 20.5 halfway along each slope. The input is 100 samples
    // longer so that the last 45-sample window still fits.
    const Case cases[] { { 0.0, 11.0 }, { 250.0, 20.5 }, { 500.0, 30.0 }, { 750.0, 20.5 }, { 1000.0, 11.0 } };

    ChoreKernel kernel;
    kernel.reset (1000.0, 64);
    auto input = silence (1000100);
    for (const auto& c : cases)
        input.left[static_cast<std::size_t> (c.seconds * 1000.0)] = 1.0;

    const auto output = runKernel (kernel, input, 0.0, 0.0, 512);

    for (const auto& c : cases)
    {
        const auto echo = findEcho (output.left, static_cast<std::size_t> (c.seconds * 1000.0), 45);
        EXPECT_NEAR (echo.sum, 0.5, 1e-4) << c.seconds;
        // One sample is taken off, as in the 485.1 against 484.1 of the first test: the echo is
        // heard one sample before the delay value.
        EXPECT_NEAR (echo.delay, c.expectedDelay - 1.0, 0.5) << c.seconds;
    }
}

//==============================================================================
namespace
{
// Gain of the phaser without feedback: the average of the input and six cascaded all-passes.
double phaserGain (double a, double omega)
{
    // One stage is (z^-1 - a) / (1 - a z^-1); the phaser sums the input and six such stages in
    // cascade and halves the total.
    const std::complex<double> z1 = std::polar (1.0, -omega);
    const std::complex<double> stage = (z1 - a) / (1.0 - a * z1);
    return std::abs (0.5 * (1.0 + std::pow (stage, 6)));
}

// Frequency (radians per sample) where one all-pass stage lags by the given phase.
double stageLagFrequency (double a, double lag)
{
    double lo = 0.0, hi = pi;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        // This is one stage's phase at mid; it falls as frequency rises, so the bisection keeps
        // the half in which it reaches -lag.
        const double phase = -mid - 2.0 * std::atan2 (a * std::sin (mid), 1.0 - a * std::cos (mid));
        (phase > -lag ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}
} // namespace

TEST (PhasedKernel, WithoutFeedbackNotchesWhereTheStagesLagByOddHalfTurns)
{
    constexpr double sampleRate = 44100.0;
    // The smoothed X is 0 when X is 0, so the coefficient is exactly 0.88.
    constexpr double a = 0.88;
    struct Case
    {
        const char* name;
        double stageLag;
    };
    // Six stages lagging by pi/6, pi/2 or 5pi/6 each turn by pi, 3pi or 5pi in total and cancel
    // the input. At pi/3 they turn by 2pi, so the gain is 1; at pi/4 they turn by 1.5pi and the
    // gain is |0.5 (1 + i)|, about 0.707.
    const Case cases[] { { "first notch", pi / 6.0 },
                         { "second notch", pi / 2.0 },
                         { "third notch", 5.0 * pi / 6.0 },
                         { "peak between notches", pi / 3.0 },
                         { "slope", pi / 4.0 } };

    for (const auto& c : cases)
    {
        const double frequency = stageLagFrequency (a, c.stageLag) * sampleRate / (2.0 * pi);
        PhasedKernel kernel;
        const auto output = runKernel (kernel, sine (66150, frequency, sampleRate, 0.5), 0.0, 0.0);
        // The fit covers the last half second, after one second of settling, and is divided by the
        // input amplitude of 0.5.
        const double gain = sineAmplitude (output.left, 44100, 22050, frequency, sampleRate) / 0.5;
        EXPECT_NEAR (gain, phaserGain (a, 2.0 * pi * frequency / sampleRate), 1e-6) << c.name << " at " << frequency << " Hz";
        if (c.stageLag == pi / 2.0)
        {
            EXPECT_LT (gain, 1e-6);
        }
        EXPECT_EQ (output.left, output.right);
    }
}

TEST (PhasedKernel, FeedbackChangesTheResponseAndStaysBounded)
{
    PhasedKernel withoutFeedback, withFeedback;
    const auto input = noise (44100, 1.0);
    // The same noise is run at X = 0.5 with Y = 0 and with Y = 1; the two outputs must differ.
    const auto dry = runKernel (withoutFeedback, input, 0.5, 0.0);
    const auto wet = runKernel (withFeedback, input, 0.5, 1.0);

    EXPECT_NE (dry.left, wet.left);
    for (double v : wet.left)
        ASSERT_TRUE (std::isfinite (v) && std::abs (v) < 100.0);
}

//==============================================================================
TEST (RingKernel, FullMixAtXZeroMultipliesByA65HzCosine)
{
    constexpr double sampleRate = 44100.0;
    // The frequency of MIDI note 36, C2.
    constexpr double noteC2 = 65.40639132514966;
    auto kernel = std::make_unique<RingKernel>();
    const auto input = monoSignal (66150, [] (std::size_t) { return 0.5; });

    const auto output = runKernel (*kernel, input, 0.0, 1.0);

    // The carrier starts at phase 0; the mix has settled after one second.
    for (std::size_t i = 44100; i < output.left.size(); ++i)
        ASSERT_NEAR (output.left[i], 0.5 * std::cos (2.0 * pi * noteC2 * static_cast<double> (i) / sampleRate), 1e-3) << i;
    EXPECT_EQ (output.left, output.right);
}

//==============================================================================
namespace
{
// Y = 0 is taken to mean quality 2 and gain 1: three band-pass biquads per side, each holding its
// own state, are summed and passed through tanh.
StereoSignal referenceVowel (const StereoSignal& input, const double (&frequencies)[3])
{
    // Y = 0 keeps the smoothed width at 0: quality 2 and gain 1.
    std::array<dsp::Biquad, 3> left, right;
    StereoSignal output { std::vector<double> (input.left.size()), std::vector<double> (input.left.size()) };
    for (std::size_t i = 0; i < input.left.size(); ++i)
    {
        double sumL = 0.0, sumR = 0.0;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const auto c = dsp::BiquadCoefficients::bandPass (frequencies[k], 2.0, 44100.0);
            sumL += left[k].process (input.left[i], c);
            sumR += right[k].process (input.right[i], c);
        }
        output.left[i] = std::tanh (sumL);
        output.right[i] = std::tanh (sumR);
    }
    return output;
}
} // namespace

TEST (VowelKernel, XSelectsTheVowelRoundingHalvesUp)
{
    struct Case
    {
        double x;
        double formants[3];
    };
    // The cases match rounding 4 * X half up over the five vowels, with X clamped to the range 0
    // to 1: 0.125 gives 0.5, which rounds up to vowel 1, while 0.124 stays at vowel 0, and -0.5
    // and 3.0 land on the end vowels.
    const Case cases[] { { -0.5, { 660.0, 1700.0, 2400.0 } }, { 0.0, { 660.0, 1700.0, 2400.0 } },
                         { 0.124, { 660.0, 1700.0, 2400.0 } }, { 0.125, { 530.0, 1850.0, 2500.0 } },
                         { 0.375, { 400.0, 2000.0, 2550.0 } }, { 0.5, { 400.0, 2000.0, 2550.0 } },
                         { 0.625, { 300.0, 870.0, 2250.0 } }, { 0.874, { 300.0, 870.0, 2250.0 } },
                         { 0.875, { 640.0, 1200.0, 2400.0 } }, { 1.0, { 640.0, 1200.0, 2400.0 } },
                         { 3.0, { 640.0, 1200.0, 2400.0 } } };

    const auto input = noise (2048, 0.8);
    for (const auto& c : cases)
    {
        VowelKernel kernel;
        const auto output = runKernel (kernel, input, c.x, 0.0);
        const auto expected = referenceVowel (input, c.formants);
        EXPECT_EQ (output.left, expected.left) << c.x;
        EXPECT_EQ (output.right, expected.right) << c.x;
    }
}

// The kernel keeps each formant's sine and cosine while the quality glides and builds its sections
// from them: every coefficient must be the one the band-pass design gives.
TEST (VowelKernel, SectionsFromTheKeptAngleMatchTheBandPassDesignBitForBit)
{
    // The qualities include 0, a tiny value, 2 and the next double above it, and the double
    // nearest 10/3, so a design that rounds differently shows up in some coefficient.
    const double qualities[] { 0.0, 1e-6, 2.0, 2.0000000000000004, 3.3333333333333335, 7.77, 10.0 };
    const auto coefficientsOf = [] (const dsp::BiquadCoefficients& c) { return std::array<double, 5> { c.b0, c.b1, c.b2, c.a1, c.a2 }; };
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
        for (const auto& vowel : VowelKernel::formants)
            for (double frequency : vowel)
                for (double quality : qualities)
                {
                    const auto expected = coefficientsOf (dsp::BiquadCoefficients::bandPass (frequency, quality, rate));
                    const auto angle = VowelKernel::angleOf (frequency, rate);
                    const auto actual = coefficientsOf (dsp::BiquadCoefficients::bandPassAt (angle.sine, angle.cosine, quality));
                    for (std::size_t k = 0; k < expected.size(); ++k)
                        EXPECT_TRUE (dsp::sameBits (actual[k], expected[k]))
                            << "rate " << rate << " frequency " << frequency << " quality " << quality << " coefficient " << k;
                }
}

TEST (VowelKernel, FullWidthOutputStaysWithinPlusMinusOne)
{
    for (double x : { 0.0, 0.5, 1.0 })
    {
        VowelKernel kernel;
        SCOPED_TRACE (x);
        // Noise at four times full scale with Y = 1 must still leave every sample within -1 to 1,
        // and each side must peak above 0.9.
        const auto output = runKernel (kernel, noise (44100, 4.0), x, 1.0);
        for (const auto* side : { &output.left, &output.right })
            for (double v : *side)
                ASSERT_TRUE (v >= -1.0 && v <= 1.0) << v;
        expectBoundedAndAudible (output, 0.9);
    }
}
} // namespace Torvelle
