/*
 * Two kinds of filter kernel share one saturating state-variable section here.
 * ResonantFilterKernel runs one section per channel and picks its low-pass, high-pass or band-pass
 * output at compile time. ScreamoKernel drives its input through tanh, chains two sections per
 * channel and saturates their low-pass plus band-pass sum. Both read cutoff from X and resonance
 * from Y, smooth them, and ask FilterControls for coefficients, which are recomputed only when the
 * smoothed pair changes. Both channels share one coefficient set per sample.
 */
#include "ResonantFiltersKernels.h"

#include "../dsp/Conversions.h"

#include <algorithm>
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
    // Quality grows with resonance squared and with r. At 1000 Hz r is 0.56, so zero resonance
    // gives 0.5 * 0.66 = 0.33, and full resonance at r = 0.9 gives 6 * 1.0 = 6.
    const double quality = (0.5 + 5.5 * (resonance * resonance)) * (r + 0.1);
    SaturatingSectionCoefficients c;
    c.damping = safeDiv (1.0, 2.0 * quality);
    // Prewarped integrator gain, tan(pi * fc / fs).
    c.g = std::tan (6.2831853071796 * cutoff * 0.5 / sampleRate);
    // Normaliser for the implicit solve of the high-pass output in step.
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

// Resetting in the constructor leaves the kernel usable at 44.1 kHz before the host calls reset.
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
    // Forgetting the change detectors makes the next sample recompute targets and coefficients
    // even if X and Y have not moved.
    controls.forget();
    for (auto& section : sections)
        section.reset();
}

template <FilterResponse response>
void ResonantFilterKernel<response>::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Channels 0 and 1 carry audio; channels 2 and 3 carry the X and Y control signals, one
        // value per sample.
        const double x = inputs[2][i], y = inputs[3][i];
        if (controls.controlInputs.changed (x, y))
        {
            controls.cutoffTarget = cutoffTarget (x);
            controls.resonanceTarget = fixNaN (y);
        }
        const double fc = clampFrequency (cutoff.step (controls.cutoffTarget), 60.0, 18000.0, header.sampleRate);
        const double q = clampTo (resonance.step (controls.resonanceTarget), 0.0, 1.0);
        const auto& coefficients = controls.coefficientsFor (fc, q, header.sampleRate);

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
}

// The member definitions live in this file, so each of the three responses must be instantiated
// here for the aliases in the header to link.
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
    controls.forget();
    for (int c = 0; c < 2; ++c)
    {
        first[c].reset();
        second[c].reset();
    }
}

void ScreamoKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // Only the sections form a chain from sample to sample; the input drive and the output
    // saturation are pure functions of their sample. They are computed in passes of their own
    // over a stretch of samples, so the calls run back to back instead of around the sections'
    // state. The order of every stateful step is that of the plain per-sample loop.
    constexpr int stretch = 64;
    for (int start = 0; start < numSamples; start += stretch)
    {
        // With 150 samples the stretches hold 64, 64 and 22 samples.
        const int n = std::min (stretch, numSamples - start);
        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;
        // Coefficients are kept per sample because the smoothers can move them within a stretch.
        SaturatingSectionCoefficients coefficients[stretch];
        double drivenL[stretch], drivenR[stretch];

        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            if (controls.controlInputs.changed (x, y))
            {
                controls.cutoffTarget = cutoffTarget (x);
                // Scaling the target by 0.8 caps Screamo's resonance below the plain filters' for
                // Y up to 1.
                controls.resonanceTarget = 0.8 * fixNaN (y);
            }
            const double fc = clampFrequency (cutoff.step (controls.cutoffTarget), 60.0, 18000.0, header.sampleRate);
            const double q = clampTo (resonance.step (controls.resonanceTarget), 0.0, 1.0);
            coefficients[k] = controls.coefficientsFor (fc, q, header.sampleRate);
            // The drive reads Y directly, unsmoothed: Y = 0 leaves the input as it is and Y = 1
            // multiplies it by 4.
            const double drive = 3.0 * y + 1.0;
            drivenL[k] = drive * inL[k];
            drivenR[k] = drive * inR[k];
        }

        for (int k = 0; k < n; ++k)
        {
            drivenL[k] = std::tanh (drivenL[k]);
            drivenR[k] = std::tanh (drivenR[k]);
        }

        for (int k = 0; k < n; ++k)
        {
            const auto& c = coefficients[k];
            const auto firstL = first[0].step (drivenL[k], c);
            const auto firstR = first[1].step (drivenR[k], c);
            const auto secondL = second[0].step (firstL.lp, c);
            const auto secondR = second[1].step (firstR.lp, c);
            // The second section's low-pass plus band-pass output keeps a resonant peak above the
            // low-pass roll-off.
            outL[k] = secondL.lp + secondL.bp;
            outR[k] = secondR.lp + secondR.bp;
        }

        for (int k = 0; k < n; ++k)
        {
            outL[k] = std::tanh (outL[k]);
            outR[k] = std::tanh (outR[k]);
        }
    }
}
} // namespace Torvelle
