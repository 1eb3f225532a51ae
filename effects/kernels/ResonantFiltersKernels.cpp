#include "ResonantFiltersKernels.h"

#include "../dsp/Conversions.h"

#include <cmath>

namespace Torvelle
{
using namespace dsp;

namespace
{
double cutoffTarget (double x) noexcept
{
    return 100.0 + 10900.0 * fixNaN (std::pow (x, 2.0));
}
} // namespace

SaturatingSectionCoefficients SaturatingSectionCoefficients::compute (double cutoff, double resonance, double sampleRate) noexcept
{
    // The resonance is held back below about 1607 Hz.
    const double r = clampTo (cutoff * 0.00056, 0.0, 0.9);
    const double quality = (0.5 + 5.5 * (resonance * resonance)) * (r + 0.1);
    SaturatingSectionCoefficients c;
    c.damping = safeDiv (1.0, 2.0 * quality);
    c.g = std::tan (6.2831853071796 * cutoff * 0.5 / sampleRate);
    c.d = safeDiv (1.0, 1.0 + 2.0 * c.damping * c.g + c.g * c.g);
    return c;
}

void SaturatingSection::reset() noexcept
{
    s1 = s2 = 0.0;
    k = 1.04;
}

SaturatingSectionOutputs SaturatingSection::step (double x, const SaturatingSectionCoefficients& c) noexcept
{
    // The integrators are deliberately not flushed: the tanh keeps them bounded.
    const double hp = (x - (2.0 * c.damping + c.g) * s1 - s2) * c.d;
    const double bp = std::tanh ((c.g * hp + s1) * k);
    s1 = c.g * hp + bp;
    const double lp = c.g * bp + s2;
    s2 = c.g * bp + lp;
    return { hp, bp, lp };
}

template <FilterResponse response>
ResonantFilterKernel<response>::ResonantFilterKernel()
{
    reset (44100.0, 64);
}

template <FilterResponse response>
void ResonantFilterKernel<response>::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    cutoff.reset (sampleRate, 120.0);
    resonance.reset (sampleRate, 120.0);
    for (auto& section : sections)
        section.reset();
}

template <FilterResponse response>
int ResonantFilterKernel<response>::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    for (int i = 0; i < numSamples; ++i)
    {
        const double fc = clampFrequency (cutoff.step (cutoffTarget (inputs[2][i])), 60.0, 18000.0, header.sampleRate);
        const double q = clampTo (resonance.step (fixNaN (inputs[3][i])), 0.0, 1.0);
        const auto coefficients = SaturatingSectionCoefficients::compute (fc, q, header.sampleRate);

        for (int c = 0; c < 2; ++c)
        {
            const auto out = sections[c].step (inputs[c][i], coefficients);
            if constexpr (response == FilterResponse::lowpass)
                outputs[c][i] = out.lp;
            else if constexpr (response == FilterResponse::highpass)
                outputs[c][i] = out.hp;
            else
                outputs[c][i] = out.bp;
        }
    }
    return header.errorCode;
}

template struct ResonantFilterKernel<FilterResponse::lowpass>;
template struct ResonantFilterKernel<FilterResponse::highpass>;
template struct ResonantFilterKernel<FilterResponse::bandpass>;

ScreamoKernel::ScreamoKernel()
{
    reset (44100.0, 64);
}

void ScreamoKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    cutoff.reset (sampleRate, 120.0);
    resonance.reset (sampleRate, 120.0);
    for (int c = 0; c < 2; ++c)
    {
        first[c].reset();
        second[c].reset();
    }
}

int ScreamoKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    for (int i = 0; i < numSamples; ++i)
    {
        const double y = inputs[3][i];
        const double fc = clampFrequency (cutoff.step (cutoffTarget (inputs[2][i])), 60.0, 18000.0, header.sampleRate);
        const double q = clampTo (resonance.step (0.8 * fixNaN (y)), 0.0, 1.0);
        const auto coefficients = SaturatingSectionCoefficients::compute (fc, q, header.sampleRate);
        const double drive = 3.0 * y + 1.0;

        for (int c = 0; c < 2; ++c)
        {
            const auto stage1 = first[c].step (std::tanh (drive * inputs[c][i]), coefficients);
            const auto stage2 = second[c].step (stage1.lp, coefficients);
            outputs[c][i] = std::tanh (stage2.lp + stage2.bp);
        }
    }
    return header.errorCode;
}
} // namespace Torvelle
