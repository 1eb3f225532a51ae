#include "ModulationFormantKernels.h"

#include "../dsp/Conversions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Torvelle
{
using namespace dsp;

//==============================================================================
ChoreKernel::ChoreKernel()
{
    left.reset (200000);
    right.reset (200000);
    reset (44100.0, 64);
}

void ChoreKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    feedback.reset (sampleRate, 30.0);
    lfo.reset (sampleRate);
    left.reset (200000);
    right.reset (200000);
    memoryLeft = memoryRight = 0.0;
    rateInputs.forget();
}

int ChoreKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    // The saturation is the costly part. Its input is read from the lines at least 11 ms back, so
    // over a stretch shorter than the delay every read lands before the stretch's first write: the
    // reads and the tanh calls then run in passes of their own, ahead of the feedback loop. A
    // stretch whose delay comes closer (very low rates) runs sample by sample. Either way every
    // value is the one the plain per-sample loop computes.
    constexpr int stretch = 32;
    assert (left.movesWith (right));
    const bool linesHoldAStretch = left.getMaximumDelay() + stretch + 4 < left.getCapacity();

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double feedbacks[stretch], delays[stretch];
        bool readAhead = linesHoldAStretch;

        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            feedbacks[k] = feedback.step (0.98 * fixNaN (y));
            if (rateInputs.changed (x))
                rate = 7.999 * fixNaN (std::pow (x, 2.5)) + 0.001;
            const double triangle = phaseShape (lfo.step (rate), 0.5);
            delays[k] = msToSamples (header.sampleRate, 19.0 * fixNaN (triangle) + 1.0 + 10.0);
            const double clamped = std::min (delays[k], static_cast<double> (left.getMaximumDelay()));
            if (! (clamped >= static_cast<double> (stretch + 4)))
                readAhead = false;
        }

        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;

        // The feedback loop of one sample, from what the lines gave and its saturation.
        const auto feedBack = [&] (int k, double delayedL, double delayedR, double saturatedL, double saturatedR)
        {
            const double l = inL[k], r = inR[k];
            outR[k] = r + (delayedR - r) * 0.5;
            const double drivenR = saturatedR * feedbacks[k];
            const double filteredR = drivenR + (memoryRight - drivenR) * 0.8;
            memoryRight = fixDenormal (filteredR);

            outL[k] = l + (delayedL - l) * 0.5;
            const double drivenL = saturatedL * feedbacks[k];
            const double filteredL = drivenL + (memoryLeft - drivenL) * 0.8;
            memoryLeft = fixDenormal (filteredL);

            // The lines take the unflushed feedback so the echo tail decays exactly as computed.
            left.write (filteredL + l);
            right.write (filteredR + r);
            left.advance();
            right.advance();
        };

        if (! readAhead)
        {
            for (int k = 0; k < n; ++k)
            {
                // The two lines are written and advanced together: one tap serves both.
                assert (left.movesWith (right));
                const auto tap = right.cubicTap (delays[k]);
                const double delayedR = right.readCubic (tap);
                const double delayedL = left.readCubic (tap);
                feedBack (k, delayedL, delayedR, std::tanh (delayedL), std::tanh (delayedR));
            }
            continue;
        }

        double delayedL[stretch], delayedR[stretch], saturatedL[stretch], saturatedR[stretch];
        for (int k = 0; k < n; ++k)
        {
            const auto tap = right.cubicTapAhead (delays[k], k);
            delayedR[k] = right.readCubic (tap);
            delayedL[k] = left.readCubic (tap);
        }
        for (int k = 0; k < n; ++k)
        {
            saturatedR[k] = std::tanh (delayedR[k]);
            saturatedL[k] = std::tanh (delayedL[k]);
        }
        for (int k = 0; k < n; ++k)
            feedBack (k, delayedL[k], delayedR[k], saturatedL[k], saturatedR[k]);
    }
    return header.errorCode;
}

//==============================================================================
PhasedKernel::PhasedKernel()
{
    reset (44100.0, 64);
}

void PhasedKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    coefficient.reset (sampleRate, 60.0);
    feedback.reset (sampleRate, 60.0);
    left = Channel {};
    right = Channel {};
    feedbackInputs.forget();
}

static double processPhasedChannel (PhasedKernel::Channel& channel, double x, double a, double w) noexcept
{
    std::array<double, 6> q;
    q[0] = x + w * std::tanh (channel.feedback) + a * channel.stages[0];
    double y = channel.stages[0] - a * q[0];
    for (std::size_t k = 1; k < q.size(); ++k)
    {
        q[k] = y + a * channel.stages[k];
        y = channel.stages[k] - a * q[k];
    }
    for (std::size_t k = 0; k < q.size(); ++k)
        channel.stages[k] = fixDenormal (q[k]);
    channel.feedback = fixDenormal (y);
    return x + (y - x) * 0.5;
}

int PhasedKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double a = 0.88 + 0.1 * clampTo (coefficient.step (x), 0.0, 1.0);
        if (feedbackInputs.changed (y))
            feedbackTarget = 0.97 * fixNaN (std::pow (y, 0.5));
        const double w = clampTo (feedback.step (feedbackTarget), 0.0, 1.0);

        outputs[0][i] = processPhasedChannel (left, inL, a, w);
        outputs[1][i] = processPhasedChannel (right, inR, a, w);
    }
    return header.errorCode;
}

//==============================================================================
RingKernel::RingKernel()
{
    reset (44100.0, 64);
}

void RingKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    mix.reset (sampleRate, 60.0);
    oscillator.reset (sampleRate);
}

int RingKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double amount = mix.step (y);
        const double frequency = noteToHz (71.0 * fixNaN (x) + 36.0);
        const double carrier = oscillator.next (table, frequency);

        outputs[0][i] = inL + (inL * carrier - inL) * amount;
        outputs[1][i] = inR + (inR * carrier - inR) * amount;
    }
    return header.errorCode;
}

//==============================================================================
VowelKernel::VowelKernel()
{
    reset (44100.0, 64);
}

void VowelKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    width.reset (sampleRate, 60.0);
    for (auto* bank : { &left, &right })
        for (auto& section : *bank)
            section.reset();
    formantInputs.forget();
}

int VowelKernel::vowelFor (double x) noexcept
{
    return static_cast<int> (clampTo (std::round (4.0 * fixNaN (x) + 1.0), 1.0, 5.0));
}

int VowelKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    if (! header.checkBuffers (inputs, outputs))
        return header.errorCode;

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double e = clampTo (width.step (y), 0.0, 1.0);
        const double quality = std::max (1e-6, 8.0 * fixNaN (e) + 2.0);
        const double gain = 2.0 * e + 1.0;

        if (formantInputs.changed (x, quality))
        {
            const double* vowel = formants[vowelFor (x) - 1];
            for (std::size_t k = 0; k < coefficients.size(); ++k)
                coefficients[k] = BiquadCoefficients::bandPass (vowel[k], quality, header.sampleRate);
        }
        const auto& c0 = coefficients[0];
        const auto& c1 = coefficients[1];
        const auto& c2 = coefficients[2];

        const double sumL = left[0].process (inL, c0) + left[1].process (inL, c1) + left[2].process (inL, c2);
        const double sumR = right[0].process (inR, c0) + right[1].process (inR, c1) + right[2].process (inR, c2);
        outputs[0][i] = sumL * gain;
        outputs[1][i] = sumR * gain;
    }

    // The saturation is a pure function of each sample: one pass of calls after the filters.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            outputs[c][i] = std::tanh (outputs[c][i]);
    return header.errorCode;
}
} // namespace Torvelle
