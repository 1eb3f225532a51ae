#pragma once

#include "../dsp/Biquad.h"
#include "../dsp/ChangeDetector.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/Smoother.h"

namespace Torvelle
{
// Balance on X, level on Y.
struct GainPanKernel
{
    dsp::KernelHeader header;
    dsp::Smoother pan;
    dsp::Smoother level;

    // The level from the smoothed Y, computed only when that changes.
    dsp::ChangeDetector<1> levelInputs;
    double gain = 0.0;

    GainPanKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

enum class EqualiserKind
{
    peak,   // boosts up to +24 dB as Y rises
    notch   // cuts down to -24 dB as Y falls
};

// One peaking band per channel; frequency on X, gain and quality on Y, soft-clipped output.
template <EqualiserKind kind>
struct EqualiserKernel
{
    struct Channel
    {
        dsp::Smoother frequency;
        dsp::Smoother quality;
        dsp::Smoother gain;
        dsp::Biquad filter;
    };

    dsp::KernelHeader header;
    Channel channels[2];
    // The smoothers' targets and the filter coefficients, computed only when their inputs change.
    dsp::ChangeDetector<2> targetInputs;
    double frequencyTarget = 0.0, qualityTarget = 0.0, gainTarget = 0.0;
    dsp::ChangeDetector<3> coefficientInputs;
    dsp::BiquadCoefficients coefficients;

    EqualiserKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

using PeakEQKernel = EqualiserKernel<EqualiserKind::peak>;
using NotchEQKernel = EqualiserKernel<EqualiserKind::notch>;
} // namespace Torvelle
