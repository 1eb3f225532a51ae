#include "effects/EffectFactory.h"
#include "effects/dsp/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
using namespace Torvelle;

constexpr double rate = 44100.0;
constexpr int ring = 17, ringTrasher = 4, phased = 18;

// Runs one effect with constant X and Y over a mono input given to both channels; returns the left output.
std::vector<float> run (int type, float x, float y, const std::vector<float>& input)
{
    constexpr int blockSize = 512;
    auto effect = createEffect (type);
    effect->prepare (rate, blockSize);
    juce::AudioBuffer<float> audio (2, blockSize), controls (2, blockSize);
    std::vector<float> output;
    for (size_t start = 0; start < input.size(); start += blockSize)
    {
        const int length = (int) std::min<size_t> (blockSize, input.size() - start);
        audio.setSize (2, length, false, false, true);
        controls.setSize (2, length, false, false, true);
        for (int i = 0; i < length; ++i)
        {
            audio.setSample (0, i, input[start + (size_t) i]);
            audio.setSample (1, i, input[start + (size_t) i]);
            controls.setSample (0, i, x);
            controls.setSample (1, i, y);
        }
        effect->process (audio, controls, nullptr);
        for (int i = 0; i < length; ++i)
            output.push_back (audio.getSample (0, i));
    }
    return output;
}

// Power of one frequency in a stretch of signal (a single DFT bin at any frequency).
double powerAt (const std::vector<float>& signal, size_t from, size_t to, double frequency)
{
    std::complex<double> sum;
    for (size_t n = from; n < to; ++n)
        sum += (double) signal[n] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequency * (double) n / rate);
    return std::norm (sum);
}

// The MIDI note, from 24 to 120, whose frequency carries the most power.
int loudestNote (const std::vector<float>& signal, size_t from, size_t to)
{
    int loudest = 0;
    double most = -1.0;
    for (int note = 24; note <= 120; ++note)
        if (const double power = powerAt (signal, from, to, dsp::noteToHz ((double) note)); power > most)
            most = power, loudest = note;
    return loudest;
}
} // namespace

// RING and RING TRASHER at X = 1 modulate with note 107 (3951 Hz).
TEST (FullXMapping, RingModulatorsReachNote107)
{
    const std::vector<float> constant ((size_t) rate, 0.05f);
    EXPECT_EQ (loudestNote (run (ring, 1.0f, 1.0f, constant), 22050, 44100), 107);
    EXPECT_EQ (loudestNote (run (ringTrasher, 1.0f, 1.0f, constant), 22050, 44100), 107);
}

// PHASED at X = 1: all six all-pass stages have a = 0.98, so without feedback the output
// 0.5 (x + y5) cancels a sine where the six stages turn its phase by exactly pi.
TEST (FullXMapping, PhaserNotchSitsWhereSixStagesOfPointNineEightTurnHalfACycle)
{
    const double a = 0.98;
    auto phaseOfSixStages = [a] (double omega)
    {
        const std::complex<double> z = std::polar (1.0, -omega);
        return 6.0 * std::arg ((z - a) / (1.0 - a * z));
    };
    // The first frequency at which the phase reaches -pi (it falls from 0 with frequency).
    double lo = 1.0, hi = 20000.0;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        const double turned = -phaseOfSixStages (2.0 * juce::MathConstants<double>::pi * mid / rate);
        (turned < 0.0 ? turned + 2.0 * juce::MathConstants<double>::pi : turned) < juce::MathConstants<double>::pi ? lo = mid : hi = mid;
    }
    const double notch = lo;

    auto level = [] (double frequency)
    {
        std::vector<float> sine ((size_t) rate);
        for (size_t n = 0; n < sine.size(); ++n)
            sine[n] = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (double) n / rate));
        const auto output = run (phased, 1.0f, 0.0f, sine);
        return std::sqrt (powerAt (output, 22050, 44100, frequency) / powerAt (sine, 22050, 44100, frequency));
    };
    EXPECT_LT (level (notch), 0.01) << "notch at " << notch << " Hz";
    EXPECT_GT (level (notch * 1.5), 0.3);
    EXPECT_GT (level (notch / 1.5), 0.3);
}
