#pragma once

#include "../dsp/ChangeDetector.h"
#include "../dsp/DelayLine.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/PitchShiftTaps.h"
#include "../dsp/Smoother.h"

#include <array>

namespace Torvelle
{
// Pitch shifter of -12 to +12 semitones, one two-tap shifter per side.
struct PitchaKernel
{
    dsp::KernelHeader header;
    dsp::Smoother mix;
    dsp::DelayLine left, right;
    dsp::PitchShiftTaps tapsLeft, tapsRight;

    PitchaKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Tempo-synchronised stutter: each group of chunks plays its first chunk, then replays it.
struct DrillaKernel
{
    dsp::KernelHeader header;
    double tempo = 120.0;
    dsp::Smoother mix;
    dsp::DelayLine left, right;
    double sampleCounter = 0.0;
    double restart = 0.0;
    double chunkCounter = 0.0;
    // The chunk length in samples, computed only when X or the beat length changes.
    dsp::ChangeDetector<2> chunkInputs;
    double chunk = 0.0;

    DrillaKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);

    // Chunk length in beats for the rounded X step n.
    static double chunkBeats (double n) noexcept;
};

// Gate that opens on detected attacks and closes along a quadratic decay.
struct TransientKernel
{
    dsp::KernelHeader header;
    double envelope = 0.0;
    double unflushedEnvelope = 0.0;
    bool previousDetection = false;
    bool previousTrigger = false;
    bool decaying = false;
    double decayPosition = 0.0;
    // The detection threshold from Y and the decay length from X, computed only when they change.
    dsp::ChangeDetector<1> thresholdInputs, lengthInputs;
    double threshold = 0.0, length = 0.0;

    TransientKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Sixteen resonators on the first eight harmonics of a fundamental, harmonic h fed from h delay units.
struct ResynthKernel
{
    static constexpr int numHarmonics = 8;

    // The terms of each harmonic's resonator equation, shared by its two resonators, one array per
    // term so that all harmonics of a sample run as a few packed operations.
    struct alignas (16) ResonatorTerms
    {
        std::array<double, numHarmonics> r {};
        std::array<double, numHarmonics> twoRCosOmega {};   // 2 r cos(omega)
        std::array<double, numHarmonics> rSquared {};
        std::array<double, numHarmonics> oneMinusR {};
    };

    // One resonator per harmonic, its state laid out like the terms.
    struct alignas (16) ResonatorBank
    {
        std::array<double, numHarmonics> x1 {}, x2 {}, y1 {}, y2 {};

        // y = 2 r cos(omega) y1 - r^2 y2 + (1 - r) (input - r x2), with the products of r taken as computed once.
        double process (std::size_t h, double input, const ResonatorTerms& c) noexcept
        {
            const double y = c.twoRCosOmega[h] * y1[h] - c.rSquared[h] * y2[h] + c.oneMinusR[h] * (input - c.r[h] * x2[h]);
            x2[h] = x1[h];
            x1[h] = input;
            y2[h] = y1[h];
            y1[h] = y;
            return y;
        }
    };

    dsp::KernelHeader header;
    dsp::Smoother smoothedX, fundamental, delayUnit;
    dsp::DelayLine line;
    // Each harmonic runs through a resonator of the first bank, then one of the second.
    ResonatorBank first, second;
    // Values computed only when what they depend on changes: the smoothers' targets from X and Y,
    // the resonator terms from the fundamental and the quality.
    dsp::ChangeDetector<2> targetInputs;
    double fundamentalTarget = 0.0, delayUnitTarget = 0.0;
    dsp::ChangeDetector<2> resonanceInputs;
    ResonatorTerms terms;

    ResynthKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};
} // namespace Torvelle
