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
    int run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Tempo-synchronised stutter: each group of chunks plays its first chunk, then replays it.
struct DrillaKernel
{
    static constexpr const dsp::KernelParameterDescriptor* parameterDescriptors[] { &dsp::tempoParameterDescriptor };

    dsp::KernelHeader header;
    double tempo = 120.0;
    dsp::Smoother mix;
    dsp::DelayLine left, right;
    double sampleCounter = 0.0;
    double restart = 0.0;
    double chunkCounter = 0.0;

    DrillaKernel();
    void reset (double sampleRate, int blockSize);
    int run (const double* const* inputs, double* const* outputs, int numSamples);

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

    TransientKernel();
    void reset (double sampleRate, int blockSize);
    int run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Sixteen resonators on the first eight harmonics of a fundamental, harmonic h fed from h delay units.
struct ResynthKernel
{
    static constexpr int numHarmonics = 8;

    // The terms of one harmonic's resonator equation, shared by its two resonators.
    struct ResonatorCoefficients
    {
        double r = 0.0;
        double twoRCosOmega = 0.0;   // 2 r cos(omega)
        double rSquared = 0.0;
        double oneMinusR = 0.0;
    };

    struct Resonator
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

        double process (double input, const ResonatorCoefficients& c) noexcept;
    };

    dsp::KernelHeader header;
    dsp::Smoother smoothedX, fundamental, delayUnit;
    dsp::DelayLine line;
    std::array<Resonator, 2 * numHarmonics> resonators {};
    // Values computed only when what they depend on changes: the smoothers' targets from X and Y,
    // the resonator terms from the fundamental and the quality.
    dsp::ChangeDetector<2> targetInputs;
    double fundamentalTarget = 0.0, delayUnitTarget = 0.0;
    dsp::ChangeDetector<2> resonanceInputs;
    std::array<ResonatorCoefficients, numHarmonics> coefficients {};

    ResynthKernel();
    void reset (double sampleRate, int blockSize);
    int run (const double* const* inputs, double* const* outputs, int numSamples);
};
} // namespace Torvelle
