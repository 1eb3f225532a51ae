#include "PanAmpEqualisersKernels.h"

#include "../dsp/Conversions.h"

#include <cmath>

namespace Torvelle
{
using namespace dsp;

GainPanKernel::GainPanKernel()
{
    reset (44100.0, 64);
}

void GainPanKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    pan.reset (sampleRate, 60.0);
    level.reset (sampleRate, 60.0);
    levelInputs.forget();
}

void GainPanKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const double p = pan.step (inputs[2][i]);
        const double a = level.step (inputs[3][i]);
        const double leftGain = p > 0.5 ? 2.0 * (1.0 - p) : 1.0;
        const double rightGain = p > 0.5 ? 1.0 : 2.0 * p;
        if (levelInputs.changed (a))
            gain = 1.5 * fixNaN (std::pow (a, 1.5));
        outputs[0][i] = inputs[0][i] * leftGain * gain;
        outputs[1][i] = inputs[1][i] * rightGain * gain;
    }
}

template <EqualiserKind kind>
EqualiserKernel<kind>::EqualiserKernel()
{
    reset (44100.0, 64);
}

template <EqualiserKind kind>
void EqualiserKernel<kind>::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    for (auto& channel : channels)
    {
        channel.frequency.reset (sampleRate, 60.0);
        channel.quality.reset (sampleRate, 60.0);
        channel.gain.reset (sampleRate, 60.0);
        channel.filter.reset();
    }
    targetInputs.forget();
    coefficientInputs.forget();
}

template <EqualiserKind kind>
void EqualiserKernel<kind>::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // A smoother step is a pure function of its value and its target: once a step leaves every
    // smoother where it was and the targets stay, all later steps do too, and the coefficients
    // stay as they are. Until X or Y moves again only the filters run.
    bool settled = false;
    for (int i = 0; i < numSamples; ++i)
    {
        const double x = inputs[2][i];
        const double y = inputs[3][i];

        if (targetInputs.changed (x, y))
        {
            settled = false;
            double decibels;
            if constexpr (kind == EqualiserKind::peak)
            {
                const double s = fixNaN (std::pow (y, 0.5));
                qualityTarget = clampTo (0.5 + 0.499 * s, 1e-5, 0.9999);
                decibels = clampTo (24.0 * s, -24.0, 24.0);
            }
            else
            {
                decibels = clampTo (24.0 * fixNaN (std::pow (y, 0.5)) - 24.0, -24.0, 24.0);
                qualityTarget = clampTo (0.5 + 0.4 * fixNaN (std::pow (1.0 - y, 0.5)), 1e-5, 0.9999);
            }
            gainTarget = std::pow (10.0, decibels * 0.05);
            frequencyTarget = clampFrequency (80.0 + 17920.0 * fixNaN (std::pow (x, 2.0)), 60.0, 18000.0, header.sampleRate);
        }

        // Both channels' smoothers follow the same targets, so their values (and coefficients)
        // normally agree, and once they have settled the coefficients stay as they are.
        if (settled)
        {
            for (int c = 0; c < 2; ++c)
                outputs[c][i] = channels[c].filter.process (inputs[c][i], coefficients);
            continue;
        }

        // Settled also needs both channels on the same values, so that one set of coefficients
        // is what each channel's own would be.
        bool unmoved = true;
        for (int c = 0; c < 2; ++c)
        {
            Channel& channel = channels[c];
            const double f0 = channel.frequency.y, q0 = channel.quality.y, g0 = channel.gain.y;
            const double f = channel.frequency.step (frequencyTarget);
            const double q = channel.quality.step (qualityTarget);
            const double g = channel.gain.step (gainTarget);
            unmoved = unmoved && sameBits (f, f0) && sameBits (q, q0) && sameBits (g, g0)
                   && sameBits (f, channels[0].frequency.y) && sameBits (q, channels[0].quality.y)
                   && sameBits (g, channels[0].gain.y);
            if (coefficientInputs.changed (f, q, g))
                coefficients = BiquadCoefficients::peaking (f, q, g, header.sampleRate);
            outputs[c][i] = channel.filter.process (inputs[c][i], coefficients);
        }
        settled = unmoved;
    }

    // The output saturation is a pure function of each filtered sample: one pass of calls
    // after the filters, rather than calls in between their steps.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            outputs[c][i] = std::tanh (outputs[c][i]);
}

template struct EqualiserKernel<EqualiserKind::peak>;
template struct EqualiserKernel<EqualiserKind::notch>;
} // namespace Torvelle
