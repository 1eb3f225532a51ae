/*
 * Four stereo kernels that take audio on inputs 0 and 1 and the X and Y controls, per sample, on
 * inputs 2 and 3. They are a pitch shifter mixed with the dry signal, a tempo-synced repeater that
 * replays its lines a whole number of chunks back, a gate that opens a squared decay on each new
 * rise of the mono envelope, and a resonator bank driven by harmonically spaced reads of a mono
 * line. Each constructor sizes its lines and then calls reset at 44100 Hz and 64 samples, so a
 * kernel runs before the host resets it. Costly derived values are recomputed only when a
 * ChangeDetector sees their inputs change, and reset forgets those detectors so the next run
 * recomputes them.
 */
#include "PitchLoopTransientSpectralKernels.h"

#include "../dsp/Conversions.h"

#include <algorithm>
#include <cmath>

namespace Torvelle
{
using namespace dsp;

//==============================================================================
PitchaKernel::PitchaKernel()
{
    left.reset (200000);
    right.reset (200000);
    reset (44100.0, 64);
}

void PitchaKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    mix.reset (sampleRate, 60.0);
    left.reset (200000);
    right.reset (200000);
    // Both tap generators restart together here, which is what lets run copy the left one into the
    // right.
    tapsLeft.reset (sampleRate);
    tapsRight.reset (sampleRate);
}

void PitchaKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // A stretch at a time: first the mix and the shifter's taps with their sin windows, which do
    // not depend on the lines; then the reads and writes of the lines.
    constexpr int stretch = 64;
    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double amounts[stretch];
        PitchShiftTaps::Taps taps[stretch];
        // X from 0 to 1 maps to a shift of -12 to +12 semitones; for example, x = 0.75 gives 24 *
        // 0.75 - 12 = +6.
        for (int k = 0; k < n; ++k)
        {
            const double x = inputs[2][start + k], y = inputs[3][start + k];
            amounts[k] = mix.step (y);
            // Both sides start from the same phase and get the same settings every sample, so
            // their shifters are always in the same state: the right one takes the left one's step.
            taps[k] = tapsLeft.advance (24.0 * fixNaN (x) - 12.0, 40.0, -0.094875);
        }
        // The copy follows the loop because the taps the second loop reads all came from tapsLeft;
        // tapsRight itself is never advanced.
        tapsRight = tapsLeft;

        for (int k = 0; k < n; ++k)
        {
            const double inL = inputs[0][start + k], inR = inputs[1][start + k];
            const auto [shiftedL, shiftedR] = PitchShiftTaps::readBoth (left, right, taps[k]);
            // The smoothed Y crossfades dry into shifted: with an amount of 0.25 the output is 75%
            // dry and 25% shifted.
            outputs[0][start + k] = inL + (shiftedL - inL) * amounts[k];
            outputs[1][start + k] = inR + (shiftedR - inR) * amounts[k];

            left.write (inL);
            right.write (inR);
            left.advance();
            right.advance();
        }
    }
}

//==============================================================================
DrillaKernel::DrillaKernel()
{
    left.reset (800000);
    right.reset (800000);
    reset (44100.0, 64);
}

void DrillaKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    // The tempo returns to 120 on every reset.
    tempo = 120.0;
    mix.reset (sampleRate, 60.0);
    left.reset (800000);
    right.reset (800000);
    sampleCounter = 0.0;
    restart = 0.0;
    chunkCounter = 0.0;
    chunkInputs.forget();
}

// Takes the rounded 6x + 1, which is 1 to 7 for X in 0 to 1, and halves the chunk per step below 7
// beats' worth; anything under 1 gives 0, which stops the counter from wrapping.
double DrillaKernel::chunkBeats (double n) noexcept
{
    if (n >= 7.0) return 1.0;
    if (n >= 6.0) return 0.5;
    if (n >= 5.0) return 0.25;
    if (n >= 4.0) return 0.125;
    if (n >= 3.0) return 0.0625;
    if (n >= 2.0) return 0.03125;
    if (n >= 1.0) return 0.015625;
    return 0.0;
}

void DrillaKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // The tempo is read once per block, so a change to it applies from the next run.
    const double beat = beatMilliseconds (tempo);

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double amount = mix.step (y);
        // The beat is a detector input too, so a tempo change recomputes the chunk length even
        // when X stays put.
        if (chunkInputs.changed (x, beat))
            chunk = msToSamples (header.sampleRate, beat * chunkBeats (std::round (6.0 * fixNaN (x) + 1.0)));

        double pulse = 0.0;
        if (restart == 0.0)
        {
            sampleCounter = fixDenormal (sampleCounter + 1.0);
            if (chunk > 0.0 && sampleCounter >= chunk)
            {
                // The remainder carries the fraction over: with chunk = 100.5 the counter reaches
                // 101, wraps to 0.5 and pulses, so the chunks average 100.5 samples.
                sampleCounter = sampleCounter - std::trunc (sampleCounter / chunk) * chunk;
                pulse = 1.0;
            }
        }
        else
        {
            sampleCounter = 0.0;
        }
        // Restart is set when the counter is past the chunk without having wrapped. With chunk 0
        // the counter reaches 1, restart is set, and the next sample zeroes the counter.
        restart = chunk < std::trunc (sampleCounter) ? 1.0 : 0.0;

        chunkCounter = fixDenormal (chunkCounter + pulse);
        const double group = 12.0 * fixNaN (1.0 - x) + 4.0;
        // The group spans from 16 chunks at x = 0 down to 4 at x = 1, and the chunk counter counts
        // pulses modulo the group.
        if (group > 0.0 && chunkCounter >= group)
            chunkCounter = chunkCounter - std::trunc (chunkCounter / group) * group;

        // The read lies a whole number of chunks back: with chunk 100.5 and a chunk counter of 3
        // it reads 301.5 samples back by interpolation.
        const double delay = std::trunc (chunkCounter) * chunk;
        const double loopedL = left.readLinear (delay);
        const double loopedR = right.readLinear (delay);

        left.write (inL);
        right.write (inR);
        left.advance();
        right.advance();

        outputs[0][i] = inL + (loopedL - inL) * amount;
        outputs[1][i] = inR + (loopedR - inR) * amount;
    }
}

//==============================================================================
TransientKernel::TransientKernel()
{
    reset (44100.0, 64);
}

void TransientKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    envelope = 0.0;
    unflushedEnvelope = 0.0;
    previousDetection = false;
    previousTrigger = false;
    decaying = false;
    decayPosition = 0.0;
    thresholdInputs.forget();
    lengthInputs.forget();
}

void TransientKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    // A release of 1 / (250 ms in samples), 1/11025 at 44100 Hz; the max keeps the divisor at
    // least 1 at very low rates.
    const double release = safeDiv (1.0, std::max (1.0, header.sampleRate * 0.001 * 250.0));

    for (int i = 0; i < numSamples; ++i)
    {
        const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

        const double level = std::abs (mono (inL, inR));
        // The attack is instant, while the release falls a fixed fraction of the gap each sample.
        const double next = envelope < level ? level : envelope + (level - envelope) * release;
        // The rise is measured on the unflushed envelope, so it never jumps when the stored one is flushed.
        const double rise = next - unflushedEnvelope;
        unflushedEnvelope = next;
        envelope = fixDenormal (next);

        // The threshold in dB is 28 (1 - y)^2 - 34, so from -6 dB at y = 0 to -34 dB at y = 1,
        // then taken as an amplitude.
        if (thresholdInputs.changed (y))
            threshold = std::pow (10.0, (28.0 * fixNaN (std::pow (1.0 - y, 2.0)) - 34.0) * 0.05);
        const bool detection = threshold < rise;
        // A trigger is only the first sample of a run of detections, so a long rise fires once.
        const bool trigger = detection && ! previousDetection;
        previousDetection = detection;

        if (lengthInputs.changed (x))
            length = msToSamples (header.sampleRate, 230.0 * fixNaN (std::pow (x, 1.5)) + 20.0);

        double gain = 0.0;
        // A trigger gives gain 0 on its own sample and restarts the decay even mid-way. After it,
        // the gain is (1 - p / length)^2: with a length of 100 it runs 1, 0.9801, and so on down
        // to 0.0001, and outside a decay the output is silent.
        if (trigger && ! previousTrigger)
        {
            decayPosition = 0.0;
            decaying = true;
        }
        else if (decaying)
        {
            const double remaining = 1.0 - safeDiv (decayPosition, length);
            gain = remaining * remaining;
            decayPosition = decayPosition + 1.0;
            if (decayPosition >= length)
            {
                decaying = false;
                decayPosition = 0.0;
            }
        }
        previousTrigger = trigger;

        outputs[0][i] = inL * gain;
        outputs[1][i] = inR * gain;
    }
}

//==============================================================================
ResynthKernel::ResynthKernel()
{
    line.reset (400000);
    reset (44100.0, 64);
}

void ResynthKernel::reset (double sampleRate, int blockSize)
{
    header.reset (sampleRate, blockSize);
    smoothedX.reset (sampleRate, 20.0);
    fundamental.reset (sampleRate, 20.0);
    delayUnit.reset (sampleRate, 20.0);
    line.reset (400000);
    first = ResonatorBank {};
    second = ResonatorBank {};
    targetInputs.forget();
    resonanceInputs.forget();
}

void ResynthKernel::run (const double* const* inputs, double* const* outputs, int numSamples)
{
    const double radiansPerHz = safeDiv (6.2831853071796, header.sampleRate);

    // A stretch at a time: first the controls and the excitations, read from the line and written
    // to it sample by sample as ever; then the resonators, which take the excitations as pairs of
    // harmonics. Stored long before they are loaded, the pairs never wait for the stores that made them.
    constexpr int stretch = 64;
    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        double qualities[stretch], gains[stretch], fundamentals[stretch];
        alignas (16) double excitations[stretch][numHarmonics];

        for (int k = 0; k < n; ++k)
        {
            const int i = start + k;
            const double inL = inputs[0][i], inR = inputs[1][i], x = inputs[2][i], y = inputs[3][i];

            if (targetInputs.changed (x, y))
            {
                // X picks a note from 36 to 59, and Y^2 sets the spacing of the line reads from 1
                // to 400 ms.
                fundamentalTarget = noteToHz (23.0 * fixNaN (x) + 36.0);
                delayUnitTarget = msToSamples (header.sampleRate, 399.0 * fixNaN (std::pow (y, 2.0)) + 1.0);
            }
            // Inverting the smoothed X makes quality run from 99 down to 10 and gain from 10 down
            // to 2 as X rises.
            const double e = fixNaN (1.0 - smoothedX.step (x));
            qualities[k] = 89.0 * e + 10.0;
            gains[k] = 8.0 * e + 2.0;
            fundamentals[k] = fundamental.step (fundamentalTarget);
            const double unit = clampTo (delayUnit.step (delayUnitTarget), 1.0, 50000.0);

            for (int h = 1; h <= numHarmonics; ++h)
                excitations[k][h - 1] = line.readLinear (static_cast<double> (h) * unit);

            line.write ((inL + inR) * 0.5);
            line.advance();
        }

        // The resonators run in sample order in this second loop, so the detector still sees each
        // sample's pitch and quality in turn.
        for (int k = 0; k < n; ++k)
        {
            const double f0 = fundamentals[k], quality = qualities[k];
            if (resonanceInputs.changed (f0, quality))
            {
                for (int h = 1; h <= numHarmonics; ++h)
                {
                    const double frequency = static_cast<double> (h) * f0;
                    // The pole radius follows from the bandwidth f / Q: at 440 Hz, Q 10 and 44100
                    // Hz it is exp(-0.006269), about 0.99375.
                    const double r = std::exp (-safeDiv (frequency, quality) * radiansPerHz);
                    const double cosOmega = std::cos (frequency * radiansPerHz);
                    const auto j = static_cast<std::size_t> (h - 1);
                    terms.r[j] = r;
                    terms.twoRCosOmega[j] = 2.0 * r * cosOmega;
                    terms.rSquared[j] = r * r;
                    terms.oneMinusR[j] = 1.0 - r;
                }
            }

            // The harmonics are independent of each other: this loop runs them two at a time.
            double harmonics[numHarmonics];
            for (std::size_t h = 0; h < numHarmonics; ++h)
                harmonics[h] = second.process (h, first.process (h, excitations[k][h], terms), terms);

            double sum = 0.0;
            for (double harmonic : harmonics)
                sum += harmonic;
            // Only the left output is written here; the final pass copies the saturated sum to
            // both sides, so the output is mono.
            outputs[0][start + k] = gains[k] * sum;
        }
    }

    // The saturation is a pure function of each sample: one pass of calls after the resonators.
    for (int i = 0; i < numSamples; ++i)
    {
        const double wet = std::tanh (outputs[0][i]);
        outputs[0][i] = wet;
        outputs[1][i] = wet;
    }
}
} // namespace Torvelle
