#include "DelaysReverbKernels.h"

#include "../dsp/Conversions.h"
#include "../dsp/FeedbackLinePair.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Torvelle
{
using namespace dsp;

double delayNoteBeats (double x) noexcept
{
    static constexpr double beats[] = { 0.0, 0.015625, 0.03125, 0.0625, 0.125, 0.25, 0.375, 0.5, 0.75, 1.0, 2.0 };
    const double n = std::round (10.0 * fixNaN (x) + 1.0);
    if (n >= 11.0)
        return 4.0;
    if (n <= 0.0)
        return 0.0;
    return beats[static_cast<int> (n)];
}

//==============================================================================
PingPongKernel::PingPongKernel()
{
    reset (44100.0, 64);
}

void PingPongKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    tempo = 120.0;
    depth.reset (sampleRate, 60.0);
    delay.reset (sampleRate, 60.0);
    lineA.reset (400000);
    lineB.reset (400000);
    hA1 = hA2 = hB1 = hB2 = 0.0;
    delayInputs.forget();
}

void PingPongKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    const double beat = beatMilliseconds (tempo);
    // The filters' memories live in locals for the run, where the lines' writes cannot touch them.
    double a1 = hA1, a2 = hA2, b1 = hB1, b2 = hB2;
    for (int i = 0; i < numSamples; ++i)
    {
        const double l = inputs[0][i], r = inputs[1][i];
        const double f = depth.glide (inputs[3][i]);
        const double wet = 0.5 * f + 0.1;
        if (delayInputs.changed (inputs[2][i], beat))
            delayTarget = msToSamples (header.sampleRate, beat * delayNoteBeats (inputs[2][i]));
        const double d = delay.glide (delayTarget);
        const double fb = 0.3 + 0.68 * fixNaN (f);
        // The two lines are written and advanced together: one tap serves both.
        assert (lineA.movesWith (lineB));
        const auto tap = lineA.linearTap (d);
        const double a = lineA.readLinear (tap);
        const double b = lineB.readLinear (tap);
        outputs[0][i] = l + (a - l) * wet;
        outputs[1][i] = r + (b - r) * wet;

        const double r1 = a1 + (fb * b - a1) * 0.999;
        const double r2 = r1 + (a2 - r1) * 0.75;
        a1 = fixDenormal (r1);
        a2 = fixDenormal (r2);
        const double toA = fold (r2, -1.0, 1.0);
        const double r3 = b1 + (fb * a - b1) * 0.999;
        const double r4 = r3 + (b2 - r3) * 0.75;
        b1 = fixDenormal (r3);
        b2 = fixDenormal (r4);
        const double toB = fold (r4, -1.0, 1.0);

        // Only the left line takes the input; the echoes then alternate sides.
        lineA.write (toA + mono (l, r));
        lineB.write (toB);
        lineA.advance();
        lineB.advance();
    }
    hA1 = a1;
    hA2 = a2;
    hB1 = b1;
    hB2 = b2;
}

//==============================================================================
DampMetalKernel::DampMetalKernel()
{
    reset (44100.0, 64);
}

void DampMetalKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    damping.reset (sampleRate, 30.0);
    delay.reset (sampleRate, 30.0);
    left.reset (192000);
    right.reset (192000);
    wL = wR = 0.0;
    delayInputs.forget();
}

void DampMetalKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // The lines are read and saturated by FeedbackLinePair, ahead of the feedback loop where the
    // delay allows; the glide of the delay up from zero after a reset runs sample by sample.
    constexpr int stretch = FeedbackLinePair::stretch;
    // The damping filters' memories live in locals for the run, where the lines' writes cannot touch them.
    double memoryL = wL, memoryR = wR;

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double damps[stretch], drives[stretch], delays[stretch];
        bool readAhead = true;

        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            const double h = damping.glide (x);
            damps[k] = 0.25 * h + 0.3;
            drives[k] = 0.4 * y + 0.6;
            if (delayInputs.changed (x))
                delayTarget = msToSamples (header.sampleRate, 39.0 * fixNaN (std::pow (x, 2.0)) + 1.0);
            delays[k] = delay.glide (delayTarget);
            readAhead = readAhead && FeedbackLinePair::readsAheadAt (left, delays[k]);
        }

        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;

        // The feedback loop of one sample, from what the lines gave and its saturation.
        const auto feedBack = [&] (int k, double vL, double vR, double saturatedL, double saturatedR)
        {
            const double l = inL[k], r = inR[k];
            outL[k] = l + (vL - l) * 0.5;
            const double cL = memoryL + (saturatedL - memoryL) * damps[k];
            memoryL = fixDenormal (cL);

            outR[k] = r + (vR - r) * 0.5;
            const double cR = memoryR + (saturatedR - memoryR) * damps[k];
            memoryR = fixDenormal (cR);

            left.write (cL + l);
            right.write (cR + r);
            left.advance();
            right.advance();
        };

        FeedbackLinePair::run (left, right, delays, n, readAhead,
                               [&] (int k, double v) { return std::tanh (v * drives[k]); }, feedBack);
    }
    wL = memoryL;
    wR = memoryR;
}

//==============================================================================
BotDelayKernel::BotDelayKernel()
{
    reset (44100.0, 64);
}

void BotDelayKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    tempo = 120.0;
    delay.reset (sampleRate, 20.0);
    mainLine.reset (400000);
    pitchLine.reset (200000);
    shifter.reset (sampleRate);
    delayInputs.forget();
}

void BotDelayKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // The controls and the shifter's sweep do not depend on the audio, so they run in a pass of
    // their own over a stretch, and the shifter's two sin calls a sample in another, where nothing
    // else waits on them. When every main-line read of the stretch lands before the stretch's first
    // write, the reads, the pitch line and the tanh calls follow in passes of their own too;
    // otherwise the stretch runs sample by sample. Either way every value is the one the plain
    // per-sample loop computes, in the same order per channel.
    constexpr int stretch = 32;
    const bool linesHoldAStretch = mainLine.getMaximumDelay() + stretch + 4 < mainLine.getCapacity();
    const double longest = static_cast<double> (mainLine.getMaximumDelay());
    const double beat = beatMilliseconds (tempo);
    // Computed only when Y changes.
    dsp::ChangeDetector<1> feedbackInputs;
    double fb = 0.0, semitones = 0.0, window = 0.0, rateFactor = 0.0;

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double delays[stretch], feedbacks[stretch];
        PitchShiftTaps::Sweep sweeps[stretch];
        bool readAhead = linesHoldAStretch;

        // A run of samples with the same X and Y bits looks for changes of the controls only once.
        for (int k = 0; k < n;)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            int end = k + 1;
            while (end < n && sameBits (inputs[2][start + end], x) && sameBits (inputs[3][start + end], y))
                ++end;

            if (delayInputs.changed (x, beat))
                delayTarget = msToSamples (header.sampleRate, beat * delayNoteBeats (x));
            if (feedbackInputs.changed (y))
            {
                fb = 0.5 * fixNaN (std::pow (y, 1.2)) + 0.3;
                semitones = 24.0 * fixNaN (y);
                window = 140.0 * fixNaN (std::pow (1.0 - y, 1.5)) + 60.0;
                rateFactor = safeDiv (-3.795, window);
            }
            shifter.sweep (shifter.prepare (semitones, window, rateFactor), sweeps + k, end - k);
            delay.glide (delayTarget, delays + k, end - k);
            for (; k < end; ++k)
            {
                if (! (std::min (delays[k], longest) >= static_cast<double> (stretch + 4)))
                    readAhead = false;
                feedbacks[k] = fb;
            }
        }
        PitchShiftTaps::Taps taps[stretch];
        for (int k = 0; k < n; ++k)
            taps[k] = PitchShiftTaps::windowed (sweeps[k]);

        const double* inL = inputs[0] + start;
        const double* inR = inputs[1] + start;
        double* outL = outputs[0] + start;
        double* outR = outputs[1] + start;

        if (! readAhead)
        {
            for (int k = 0; k < n; ++k)
            {
                const double l = inL[k], r = inR[k];
                const auto delayed = mainLine.readCubic (mainLine.cubicTap (delays[k]));
                outL[k] = l + (delayed.left - l) * 0.5;
                outR[k] = r + (delayed.right - r) * 0.5;

                const auto shifted = PitchShiftTaps::readStereo (pitchLine, taps[k]);
                mainLine.write ({ std::tanh (shifted.left) + l, std::tanh (shifted.right) + r });
                pitchLine.write ({ feedbacks[k] * delayed.left, feedbacks[k] * delayed.right });
                mainLine.advance();
                pitchLine.advance();
            }
            continue;
        }

        StereoDelayLine::Frame delayed[stretch], shifted[stretch];
        for (int k = 0; k < n; ++k)
        {
            delayed[k] = mainLine.readCubic (mainLine.cubicTapAhead (delays[k], k));
            shifted[k] = PitchShiftTaps::readStereo (pitchLine, taps[k]);
            pitchLine.write ({ feedbacks[k] * delayed[k].left, feedbacks[k] * delayed[k].right });
            pitchLine.advance();
        }
        for (int k = 0; k < n; ++k)
            shifted[k] = { std::tanh (shifted[k].left), std::tanh (shifted[k].right) };
        // The input is read only here, so that an output written over it comes last.
        for (int k = 0; k < n; ++k)
        {
            const double l = inL[k], r = inR[k];
            outL[k] = l + (delayed[k].left - l) * 0.5;
            outR[k] = r + (delayed[k].right - r) * 0.5;
            mainLine.write ({ shifted[k].left + l, shifted[k].right + r });
            mainLine.advance();
        }
    }
}

//==============================================================================
namespace
{
constexpr std::int64_t diffuserLengths[VerbKernel::numDiffusers] = { 142, 107, 379, 277 };
constexpr double diffuserCoefficients[VerbKernel::numDiffusers] = { 0.75, 0.75, 0.625, 0.625 };
} // namespace

VerbKernel::VerbKernel()
{
    reset (44100.0, 64);
}

void VerbKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    // The first reset allocates: the pre-delay keeps the size it gets at 44100 Hz.
    preDelay.reset (static_cast<std::int64_t> (sampleRate * 0.1));
    for (int j = 0; j < numDiffusers; ++j)
        diffusers[j].reset (diffuserLengths[j]);
    a1.reset (688);
    a2.reset (4453);
    a3.reset (1800);
    a4.reset (3720);
    b1.reset (924);
    b2.reset (4217);
    b3.reset (2656);
    b4.reset (3163);
    mix.reset (sampleRate, 60.0);
    decay.reset (sampleRate, 60.0);
    bandwidthMemory = dampingA = dampingB = 0.0;
    lfoA.reset (sampleRate);
    lfoB.reset (sampleRate);
    decayInputs.forget();
}

void VerbKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // Every read of the plate lands at least its delay back, and the shortest delay is the
    // pre-delay (10 ms) or 107 samples. Over a stretch shorter than that, no read sees a write
    // of the same stretch: the lines are read for the whole stretch first and written after,
    // and each part of the sample's computation runs as a pass of its own. Only the smoothers,
    // the oscillators and the three one-pole filters carry a value from sample to sample, and
    // they still step in sample order. Every value is the one a sample-by-sample loop computes.
    constexpr int longestStretch = 64;
    const double preDelaySamples = msToSamples (header.sampleRate, 10.0);
    const int stretch = preDelaySamples >= longestStretch + 4.0 ? longestStretch
                                                                : std::max (1, static_cast<int> (preDelaySamples) - 4);

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double mixes[longestStretch], decays[longestStretch], lfosA[longestStretch], lfosB[longestStretch];
        double inputMono[longestStretch];
        for (int k = 0; k < n; ++k)
        {
            const int i = start + k;
            mixes[k] = mix.step (inputs[3][i]);
            if (decayInputs.changed (inputs[2][i]))
                decayTarget = 0.87 * fixNaN (std::pow (inputs[2][i], 2.0)) + 0.01;
            decays[k] = clampTo (decay.step (decayTarget), 0.0, 1.0);
            lfosA[k] = lfoA.next (table, 0.1);
            lfosB[k] = lfoB.next (table, 0.07);
            inputMono[k] = mono (inputs[0][i], inputs[1][i]);
        }

        // Band-width filter, then the four input diffusers in series.
        double diffused[longestStretch];
        for (int k = 0; k < n; ++k)
        {
            const double pre = preDelay.readLinear (preDelay.linearTapAhead (preDelaySamples, k));
            const double bw = bandwidthMemory + (pre - bandwidthMemory) * 0.5;
            bandwidthMemory = fixDenormal (bw);
            diffused[k] = bw;
        }
        double diffuserInputs[numDiffusers][longestStretch];
        for (int j = 0; j < numDiffusers; ++j)
        {
            for (int k = 0; k < n; ++k)
            {
                const double z = diffusers[j].readStepWholeAhead (diffuserLengths[j], k);
                const double v = diffused[k] - diffuserCoefficients[j] * z;
                diffuserInputs[j][k] = v;
                diffused[k] = z + diffuserCoefficients[j] * v;
            }
        }

        // The tank's two branches.
        double vA[longestStretch], yA[longestStretch], wA[longestStretch], xA[longestStretch];
        double vB[longestStretch], yB[longestStretch], wB[longestStretch], xB[longestStretch];
        for (int k = 0; k < n; ++k)
        {
            const double e = diffused[k], g = decays[k];
            const double tA = a1.readLinear (a1.linearTapAhead (672.0 + 16.0 * lfosA[k], k));
            vA[k] = e + g * b4.readStepWholeAhead (3163, k) + 0.7 * tA;
            yA[k] = tA - 0.7 * vA[k];
            const double zA = a2.readStepWholeAhead (4453, k);
            const double dA = zA + (dampingA - zA) * 0.5;
            dampingA = fixDenormal (dA);
            const double qA = a3.readStepWholeAhead (1800, k);
            wA[k] = dA * g - 0.5 * qA;
            xA[k] = qA + 0.5 * wA[k];

            const double tB = b1.readLinear (b1.linearTapAhead (908.0 + 16.0 * lfosB[k], k));
            vB[k] = e + g * a4.readStepWholeAhead (3720, k) + 0.7 * tB;
            yB[k] = tB - 0.7 * vB[k];
            const double zB = b2.readStepWholeAhead (4217, k);
            const double dB = zB + (dampingB - zB) * 0.5;
            dampingB = fixDenormal (dB);
            const double qB = b3.readStepWholeAhead (2656, k);
            wB[k] = dB * g - 0.5 * qB;
            xB[k] = qB + 0.5 * wB[k];
        }

        for (int k = 0; k < n; ++k)
        {
            const int i = start + k;
            const double l = inputs[0][i], r = inputs[1][i];
            const double wetL = 0.6 * (b2.readStepWholeAhead (266, k) + b2.readStepWholeAhead (2974, k) + b4.readStepWholeAhead (1996, k)
                                       - b3.readStepWholeAhead (1913, k) - a4.readStepWholeAhead (1066, k) - a3.readStepWholeAhead (187, k)
                                       - a2.readStepWholeAhead (1990, k));
            const double wetR = 0.6 * (a2.readStepWholeAhead (353, k) + a2.readStepWholeAhead (3627, k) + a4.readStepWholeAhead (2673, k)
                                       - b2.readStepWholeAhead (2111, k) - b3.readStepWholeAhead (335, k) - b4.readStepWholeAhead (121, k)
                                       - a3.readStepWholeAhead (1228, k));
            outputs[0][i] = l + (wetL - l) * mixes[k];
            outputs[1][i] = r + (wetR - r) * mixes[k];
        }

        const auto writeStretch = [n] (dsp::DelayLine& line, const double* values)
        {
            for (int k = 0; k < n; ++k)
            {
                line.write (values[k]);
                line.advance();
            }
        };
        writeStretch (preDelay, inputMono);
        for (int j = 0; j < numDiffusers; ++j)
            writeStretch (diffusers[j], diffuserInputs[j]);
        writeStretch (a1, vA);
        writeStretch (a2, yA);
        writeStretch (a3, wA);
        writeStretch (a4, xA);
        writeStretch (b1, vB);
        writeStretch (b2, yB);
        writeStretch (b3, wB);
        writeStretch (b4, xB);
    }
}
} // namespace Torvelle
