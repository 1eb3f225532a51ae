#pragma once

#include "../dsp/ChangeDetector.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/Smoother.h"

namespace Torvelle
{
// Coefficients of a saturating state-variable section for one cutoff and resonance.
struct SaturatingSectionCoefficients
{
    double damping = 0.0;   // R
    double g = 0.0;
    double d = 0.0;

    static SaturatingSectionCoefficients compute (double cutoff, double resonance, double sampleRate) noexcept;
};

struct SaturatingSectionOutputs
{
    double hp, bp, lp;
};

// The smoothers' targets and the section coefficients of a filter kernel, each computed again
// only when what it is computed from has changed since the last sample.
struct FilterControls
{
    dsp::ChangeDetector<2> controlInputs;
    double cutoffTarget = 0.0;
    double resonanceTarget = 0.0;
    dsp::ChangeDetector<2> coefficientInputs;
    SaturatingSectionCoefficients coefficients;

    void forget() noexcept
    {
        controlInputs.forget();
        coefficientInputs.forget();
    }

    const SaturatingSectionCoefficients& coefficientsFor (double cutoff, double resonance, double sampleRate) noexcept
    {
        if (coefficientInputs.changed (cutoff, resonance))
            coefficients = SaturatingSectionCoefficients::compute (cutoff, resonance, sampleRate);
        return coefficients;
    }
};

// Trapezoidal state-variable section whose band-pass integrator saturates through tanh.
struct SaturatingSection
{
    double s1 = 0.0;   // band-pass integrator memory
    double s2 = 0.0;   // low-pass integrator memory
    double k = 1.04;   // pre-saturation gain

    void reset() noexcept;
    SaturatingSectionOutputs step (double x, const SaturatingSectionCoefficients& c) noexcept;
};

enum class FilterResponse
{
    lowpass,
    highpass,
    bandpass
};

// One saturating section per channel; cutoff on X, resonance on Y.
template <FilterResponse response>
struct ResonantFilterKernel
{
    dsp::KernelHeader header;
    dsp::Smoother cutoff;
    dsp::Smoother resonance;
    FilterControls controls;
    SaturatingSection sections[2];

    ResonantFilterKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

using LowpassKernel = ResonantFilterKernel<FilterResponse::lowpass>;
using HighpassKernel = ResonantFilterKernel<FilterResponse::highpass>;
using BandpassKernel = ResonantFilterKernel<FilterResponse::bandpass>;

// Driven input, two saturating sections in series per channel, saturated low-pass plus band-pass out.
struct ScreamoKernel
{
    dsp::KernelHeader header;
    dsp::Smoother cutoff;
    dsp::Smoother resonance;
    FilterControls controls;
    SaturatingSection first[2];
    SaturatingSection second[2];

    ScreamoKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};
} // namespace Torvelle
