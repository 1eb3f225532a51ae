#include "ModulationFormantKernels.h"

#include "../dsp/Conversions.h"
#include "../dsp/FeedbackLinePair.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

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

void ChoreKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // The lines are read at least 11 ms back and saturated by FeedbackLinePair, ahead of the
    // feedback loop; only at very low rates does a stretch run sample by sample.
    constexpr int stretch = FeedbackLinePair::stretch;
    // The feedback filters' memories live in locals for the run, where the lines' writes cannot touch them.
    double memoryL = memoryLeft, memoryR = memoryRight;

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double feedbacks[stretch], delays[stretch];
        bool readAhead = true;

        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            feedbacks[k] = feedback.step (0.98 * fixNaN (y));
            if (rateInputs.changed (x))
                rate = 7.999 * fixNaN (std::pow (x, 2.5)) + 0.001;
            const double triangle = phaseShape (lfo.step (rate), 0.5);
            delays[k] = msToSamples (header.sampleRate, 19.0 * fixNaN (triangle) + 1.0 + 10.0);
            readAhead = readAhead && FeedbackLinePair::readsAheadAt (left, delays[k]);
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
            const double filteredR = drivenR + (memoryR - drivenR) * 0.8;
            memoryR = fixDenormal (filteredR);

            outL[k] = l + (delayedL - l) * 0.5;
            const double drivenL = saturatedL * feedbacks[k];
            const double filteredL = drivenL + (memoryL - drivenL) * 0.8;
            memoryL = fixDenormal (filteredL);

            // The lines take the unflushed feedback so the echo tail decays exactly as computed.
            left.write (filteredL + l);
            right.write (filteredR + r);
            left.advance();
            right.advance();
        };

        FeedbackLinePair::run (left, right, delays, n, readAhead, [] (int, double v) { return std::tanh (v); }, feedBack);
    }
    memoryLeft = memoryL;
    memoryRight = memoryR;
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

namespace
{
// One side's six all-pass stages and feedback, held in locals for the length of a run: the
// feedback's tanh sits inside the recurrence, so the run is bound by the latency of one sample's
// chain, and stores and reloads of the stages through the kernel would lengthen it.
struct PhasedState
{
    double s0, s1, s2, s3, s4, s5, feedback;

    explicit PhasedState (const PhasedKernel::Channel& channel) noexcept
        : s0 (channel.stages[0]), s1 (channel.stages[1]), s2 (channel.stages[2]), s3 (channel.stages[3]),
          s4 (channel.stages[4]), s5 (channel.stages[5]), feedback (channel.feedback)
    {
    }

    void store (PhasedKernel::Channel& channel) const noexcept
    {
        channel.stages = { s0, s1, s2, s3, s4, s5 };
        channel.feedback = feedback;
    }

    // One sample through the stages, given the saturated feedback of the last one.
    double process (double x, double a, double w, double saturated) noexcept
    {
        const double q0 = x + w * saturated + a * s0;
        const double y0 = s0 - a * q0;
        const double q1 = y0 + a * s1;
        const double y1 = s1 - a * q1;
        const double q2 = y1 + a * s2;
        const double y2 = s2 - a * q2;
        const double q3 = y2 + a * s3;
        const double y3 = s3 - a * q3;
        const double q4 = y3 + a * s4;
        const double y4 = s4 - a * q4;
        const double q5 = y4 + a * s5;
        const double y5 = s5 - a * q5;
        s0 = fixDenormal (q0);
        s1 = fixDenormal (q1);
        s2 = fixDenormal (q2);
        s3 = fixDenormal (q3);
        s4 = fixDenormal (q4);
        s5 = fixDenormal (q5);
        feedback = fixDenormal (y5);
        return x + (y5 - x) * 0.5;
    }
};
} // namespace

void PhasedKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    PhasedState stateL (left), stateR (right);
    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double a = 0.88 + 0.1 * clampTo (coefficient.step (x), 0.0, 1.0);
        if (feedbackInputs.changed (y))
            feedbackTarget = 0.97 * fixNaN (std::pow (y, 0.5));
        const double w = clampTo (feedback.step (feedbackTarget), 0.0, 1.0);

        outputs[0][i] = stateL.process (inL, a, w, std::tanh (stateL.feedback));
        outputs[1][i] = stateR.process (inR, a, w, std::tanh (stateR.feedback));
    }
    stateL.store (left);
    stateR.store (right);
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
    frequencyInputs.forget();
}

void RingKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double amount = mix.step (y);
        if (frequencyInputs.changed (x))
            frequency = noteToHz (71.0 * fixNaN (x) + 36.0);
        const double carrier = oscillator.next (table, frequency);

        outputs[0][i] = inL + (inL * carrier - inL) * amount;
        outputs[1][i] = inR + (inR * carrier - inR) * amount;
    }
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
    left = Side {};
    right = Side {};
    vowelInputs.forget();
    formantInputs.forget();
}

int VowelKernel::vowelFor (double x) noexcept
{
    return static_cast<int> (clampTo (std::round (4.0 * fixNaN (x) + 1.0), 1.0, 5.0));
}

VowelKernel::FormantAngle VowelKernel::angleOf (double frequency, double sampleRate) noexcept
{
    const double w0 = safeDiv (6.2831853071796 * frequency, sampleRate);
    return { std::sin (w0), std::cos (w0) };
}

namespace
{
// Left and right in the two lanes of one value. Each operation acts on each lane exactly as the
// scalar operation does, so both sides get their own results to the bit for the work of one.
using Pair = double __attribute__ ((vector_size (16)));
using PairBits = std::int64_t __attribute__ ((vector_size (16)));

Pair pairOf (double v) noexcept
{
    return Pair { v, v };
}

// fixDenormal on both lanes: magnitudes below 2^-1021 (an exponent field of 0 or 1) become 0.
Pair flushed (Pair v) noexcept
{
    const PairBits bits = reinterpret_cast<PairBits> (v);
    const PairBits magnitude = bits & PairBits { 0x7fffffffffffffff, 0x7fffffffffffffff };
    const PairBits tiny = reinterpret_cast<Pair> (magnitude) < pairOf (0x1p-1021);
    return reinterpret_cast<Pair> (bits & ~tiny);
}
} // namespace

void VowelKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // The direct-form-I sections of both sides, run as pairs. The input history is kept flushed,
    // so passing it on needs no second flush, and likewise for the outputs' history.
    Pair x1 { left.x1, right.x1 }, x2 { left.x2, right.x2 };
    Pair y1[3], y2[3];
    for (std::size_t k = 0; k < 3; ++k)
    {
        y1[k] = Pair { left.y1[k], right.y1[k] };
        y2[k] = Pair { left.y2[k], right.y2[k] };
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = inputs[2][i], y = inputs[3][i];

        const double e = clampTo (width.step (y), 0.0, 1.0);
        const double quality = std::max (1e-6, 8.0 * fixNaN (e) + 2.0);
        const double gain = 2.0 * e + 1.0;

        if (vowelInputs.changed (x))
        {
            const double* vowel = formants[vowelFor (x) - 1];
            for (std::size_t k = 0; k < angles.size(); ++k)
                angles[k] = angleOf (vowel[k], header.sampleRate);
        }
        if (formantInputs.changed (x, quality))
            for (std::size_t k = 0; k < coefficients.size(); ++k)
                coefficients[k] = BiquadCoefficients::bandPassAt (angles[k].sine, angles[k].cosine, quality);

        const Pair in { inputs[0][i], inputs[1][i] };
        Pair sections[3];
        for (std::size_t k = 0; k < 3; ++k)
        {
            const auto& c = coefficients[k];
            const Pair out = pairOf (c.b0) * in + pairOf (c.b1) * x1 + pairOf (c.b2) * x2
                           - (pairOf (c.a1) * y1[k] + pairOf (c.a2) * y2[k]);
            y2[k] = y1[k];
            y1[k] = flushed (out);
            sections[k] = out;
        }
        x2 = x1;
        x1 = flushed (in);

        const Pair sum = sections[0] + sections[1] + sections[2];
        const Pair out = sum * pairOf (gain);
        outputs[0][i] = out[0];
        outputs[1][i] = out[1];
    }

    left.x1 = x1[0];
    right.x1 = x1[1];
    left.x2 = x2[0];
    right.x2 = x2[1];
    for (std::size_t k = 0; k < 3; ++k)
    {
        left.y1[k] = y1[k][0];
        right.y1[k] = y1[k][1];
        left.y2[k] = y2[k][0];
        right.y2[k] = y2[k][1];
    }

    // The saturation is a pure function of each sample: one pass of calls after the filters.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            outputs[c][i] = std::tanh (outputs[c][i]);
}
} // namespace Torvelle
