#include "DistortionKernels.h"

#include "../dsp/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Torvelle
{
using namespace dsp;

namespace
{
// t times the sign of v (1, -1 or 0), as the multiplication gives it: t, -t or t * 0. The choice is
// made with bit masks rather than a branch: the sign of audio is a coin toss that a branch
// mispredicts half the time.
double timesSignOf (double t, double v) noexcept
{
    const auto bitsOf = [] (double d) { std::uint64_t b; std::memcpy (&b, &d, sizeof b); return b; };
    const std::uint64_t positive = std::uint64_t { 0 } - static_cast<std::uint64_t> (v > 0.0);
    const std::uint64_t negative = std::uint64_t { 0 } - static_cast<std::uint64_t> (v < 0.0);
    const std::uint64_t chosen = (bitsOf (t) & positive) | (bitsOf (-t) & negative) | (bitsOf (t * 0.0) & ~(positive | negative));
    double result;
    std::memcpy (&result, &chosen, sizeof result);
    return result;
}

// SATURATE and FOLD: the driven magnitude of the mono sum through a shaping function, given the
// sum's sign back and mixed with the dry sides. A stretch at a time, in three passes: the
// smoothers and the drive, the shaping calls alone, then the sign and the mix. The shaping is a
// pure function of each sample, and a loop that does little besides the call lets the processor
// run several calls at once.
template <typename Kernel, typename DriveTarget, typename Shape>
void shapeMonoSum (Kernel& kernel, const double* const* inputs, double* const* outputs, int numSamples,
                   DriveTarget driveTargetFor, Shape shape) noexcept
{
    constexpr int stretch = 64;
    Smoother mixNow = kernel.mix, driveNow = kernel.drive;
    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double amounts[stretch], shaped[stretch];
        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];

            amounts[k] = mixNow.step (y);
            if (kernel.driveInputs.changed (x))
                kernel.driveTarget = driveTargetFor (x);
            const double gain = driveNow.step (kernel.driveTarget);
            shaped[k] = gain * std::abs (mono (inL[k], inR[k]));
        }

        for (int k = 0; k < n; ++k)
            shaped[k] = shape (shaped[k]);

        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;
        for (int k = 0; k < n; ++k)
        {
            const double l = inL[k], r = inR[k];
            const double wet = timesSignOf (shaped[k], mono (l, r));
            outL[k] = l + (wet - l) * amounts[k];
            outR[k] = r + (wet - r) * amounts[k];
        }
    }
    kernel.mix = mixNow;
    kernel.drive = driveNow;
}
} // namespace

//==============================================================================
SaturateKernel::SaturateKernel()
{
    reset (44100.0, 64);
}

void SaturateKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    mix.reset (sampleRate, 30.0);
    drive.reset (sampleRate, 30.0);
    driveInputs.forget();
}

void SaturateKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    shapeMonoSum (*this, inputs, outputs, numSamples,
                  [] (double x) { return 19.0 * fixNaN (std::pow (x, 1.5)) + 1.0; },
                  [] (double v) { return std::tanh (v); });
}

//==============================================================================
FoldKernel::FoldKernel()
{
    reset (44100.0, 64);
}

void FoldKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    mix.reset (sampleRate, 60.0);
    drive.reset (sampleRate, 120.0);
    driveInputs.forget();
}

void FoldKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    shapeMonoSum (*this, inputs, outputs, numSamples,
                  [] (double x) { return 39.0 * fixNaN (std::pow (x, 2.0)) + 1.0; },
                  [] (double v) { return std::sin (v); });
}

//==============================================================================
RingTrasherKernel::RingTrasherKernel()
{
    reset (44100.0, 64);
}

void RingTrasherKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    mix.reset (sampleRate, 60.0);
    shape.reset (sampleRate, 60.0);
    phasor.reset (sampleRate);
    frequencyInputs.forget();
}

void RingTrasherKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // A stretch at a time, in three passes: the carrier and the mix, with the smoothers and the
    // phase in locals; the sin calls of the fold alone, a pure function of each input sample; then
    // the products and the mix.
    constexpr int stretch = 64;
    Smoother mixNow = mix, shapeNow = shape;
    Phasor phasorNow = phasor;
    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double carriers[stretch], amounts[stretch];
        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];

            amounts[k] = mixNow.step (y);
            if (frequencyInputs.changed (x))
                frequency = noteToHz (71.0 * fixNaN (x) + 36.0);
            const double p = phasorNow.step (frequency);
            // The shape point glides from 0 to its fixed 0.98 after every reset.
            const double shapePoint = shapeNow.step (0.98);
            carriers[k] = table.readAtPhase (phaseShape (p, shapePoint));
        }

        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double foldedL[stretch], foldedR[stretch];
        for (int k = 0; k < n; ++k)
        {
            foldedL[k] = std::sin (20.0 * inL[k]);
            foldedR[k] = std::sin (20.0 * inR[k]);
        }

        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;
        for (int k = 0; k < n; ++k)
        {
            const double l = inL[k], r = inR[k];
            outL[k] = l + (foldedL[k] * carriers[k] - l) * amounts[k];
            outR[k] = r + (foldedR[k] * carriers[k] - r) * amounts[k];
        }
    }
    mix = mixNow;
    shape = shapeNow;
    phasor = phasorNow;
}

//==============================================================================
LofiKernel::LofiKernel()
{
    reset (44100.0, 64);
}

void LofiKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    left = Channel {};
    right = Channel {};
    stepInputs.forget();
    periodInputs.forget();
}

namespace
{
// Average of an upward rounding and a half-step-shifted rounding to steps of 1 / e.
double quantise (double x, double e) noexcept
{
    return (safeDiv (std::ceil (e * x), e) + safeDiv (std::floor (e * x + 0.5) - 0.5, e)) * 0.5;
}

double holdSample (LofiKernel::Channel& channel, double x, double period, double steps) noexcept
{
    channel.counter = fixDenormal (channel.counter + 1.0);
    if (period > 0.0 && channel.counter >= period)
    {
        channel.counter = channel.counter - std::trunc (channel.counter / period) * period;
        channel.held = quantise (x, steps);
    }
    return channel.held;
}
} // namespace

void LofiKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        if (stepInputs.changed (y))
            steps = 15.0 * fixNaN (std::pow (y, 2.0)) + 1.0;
        if (periodInputs.changed (x))
            period = 63.0 * fixNaN (std::pow (1.0 - x, 1.5)) + 1.0;

        outputs[0][i] = holdSample (left, inL, period, steps);
        outputs[1][i] = holdSample (right, inR, period, steps);
    }
}
} // namespace Torvelle
