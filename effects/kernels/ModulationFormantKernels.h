#pragma once

#include "../dsp/Biquad.h"
#include "../dsp/ChangeDetector.h"
#include "../dsp/CosineTable.h"
#include "../dsp/DelayLine.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/Phasor.h"
#include "../dsp/Smoother.h"

#include <array>

namespace Torvelle
{
// Chorus: a triangle-swept 11 to 30 ms delay per side with low-passed tanh feedback.
struct ChoreKernel
{
    dsp::KernelHeader header;
    dsp::Smoother feedback;
    dsp::Phasor lfo;
    dsp::DelayLine left, right;
    double memoryLeft = 0.0, memoryRight = 0.0;
    // The LFO rate, computed only when X changes.
    dsp::ChangeDetector<1> rateInputs;
    double rate = 0.0;

    ChoreKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Six first-order all-pass stages per side sharing one coefficient set by X, with tanh feedback.
struct PhasedKernel
{
    struct Channel
    {
        std::array<double, 6> stages {};
        double feedback = 0.0;
    };

    dsp::KernelHeader header;
    dsp::Smoother coefficient, feedback;
    Channel left, right;
    // The feedback target, computed only when Y changes.
    dsp::ChangeDetector<1> feedbackInputs;
    double feedbackTarget = 0.0;

    PhasedKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Ring modulator with a table cosine carrier from 65.4 Hz to 3951 Hz.
struct RingKernel
{
    dsp::KernelHeader header;
    dsp::Smoother mix;
    dsp::CosineTable table;
    dsp::CosineOscillator oscillator;
    // The carrier frequency, computed only when X changes.
    dsp::ChangeDetector<1> frequencyInputs;
    double frequency = 0.0;

    RingKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Three parallel band-pass formants of one of five vowels, saturated by tanh.
struct VowelKernel
{
    static constexpr int numVowels = 5;
    static constexpr double formants[numVowels][3] { { 660.0, 1700.0, 2400.0 },
                                                     { 530.0, 1850.0, 2500.0 },
                                                     { 400.0, 2000.0, 2550.0 },
                                                     { 300.0, 870.0, 2250.0 },
                                                     { 640.0, 1200.0, 2400.0 } };

    // One side's three band-pass sections. They all take the side's input, so they share its history.
    struct Side
    {
        double x1 = 0.0, x2 = 0.0;
        std::array<double, 3> y1 {}, y2 {};
    };

    // The sine and cosine of a formant's centre in radians per sample: all that its band-pass
    // section takes from the frequency. They change only with the vowel, while the quality glides.
    struct FormantAngle
    {
        double sine = 0.0, cosine = 1.0;
    };

    dsp::KernelHeader header;
    dsp::Smoother width;
    Side left, right;
    // The formants' angles, computed only when X changes; the sections' coefficients, only when X
    // or the quality changes.
    dsp::ChangeDetector<1> vowelInputs;
    std::array<FormantAngle, 3> angles;
    dsp::ChangeDetector<2> formantInputs;
    std::array<dsp::BiquadCoefficients, 3> coefficients;

    VowelKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);

    // Vowel 1 to 5 for the raw X.
    static int vowelFor (double x) noexcept;

    static FormantAngle angleOf (double frequency, double sampleRate) noexcept;
};
} // namespace Torvelle
