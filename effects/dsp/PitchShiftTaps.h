#pragma once

#include "ChangeDetector.h"
#include "Conversions.h"
#include "DelayLine.h"
#include "Phasor.h"
#include "Smoother.h"
#include "StereoDelayLine.h"

#include <cassert>

#include <utility>

namespace Torvelle::dsp
{
// Two taps sweeping a delay line half a window apart, crossfaded with sine windows.
struct PitchShiftTaps
{
    // Where the two taps read this sample and how loud each one is.
    struct Taps
    {
        double delay1, gain1, delay2, gain2;
    };

    Phasor phasor;
    Smoother window;
    double sampleRate = 44100.0;
    // The phasor's rate depends only on the shift and the rate factor.
    ChangeDetector<2> rateInputs;
    double rate = 0.0;

    void reset (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        phasor.reset (newSampleRate);
        window.reset (newSampleRate, 30.0);
        rateInputs.forget();
    }

    // Where the two taps read this sample and the phases whose sines make their gains.
    struct Sweep
    {
        double phase1, phase2, delay1, delay2;
    };

    // The settings of a run of samples, taken once for the run: within it every sample finds the
    // rate where the first one left it.
    struct Setting
    {
        double shift, windowSamples;
    };

    Setting prepare (double semitones, double windowMs, double rateFactor) noexcept
    {
        const double s = clampTo (semitones, -48.0, 48.0);
        if (rateInputs.changed (s, rateFactor))
            rate = (440.0 * std::exp (((s * 100.0 + 6000.0) * 0.01 - 69.0) * 0.057762265) - 261.625977) * rateFactor;
        return { s, msToSamples (sampleRate, windowMs) };
    }

    // Steps the phasor and the window glide by one sample.
    Sweep sweep (const Setting& setting) noexcept
    {
        const double p1 = phasor.step (rate);
        return sweepAt (p1, window.glide (setting.windowSamples), setting.shift);
    }

    // sweep for `count` samples of one setting. Once the window rests at the setting's length it
    // stays there, and only the phasor steps, in registers.
    void sweep (const Setting& setting, Sweep* sweeps, int count) noexcept
    {
        int k = 0;
        for (; k < count && ! window.restsAt (setting.windowSamples); ++k)
            sweeps[k] = sweep (setting);
        Phasor stepping = phasor;
        const double wn = window.y;
        for (; k < count; ++k)
            sweeps[k] = sweepAt (stepping.step (rate), wn, setting.shift);
        phasor = stepping;
    }

    // The taps' places for a phase p1 in [0, 1] and a window of wn samples.
    static Sweep sweepAt (double p1, double wn, double shift) noexcept
    {
        // Here this is wrap (p1 + 0.5, 0.0, 1.0) to the bit, without its division.
        const double p2 = p1 + 0.5 < 1.0 ? p1 + 0.5 : p1 + 0.5 - 1.0;
        // Without a shift both taps read where the first one does.
        return { p1, p2, wn * p1, wn * (shift == 0.0 ? p1 : p2) };
    }

    // A sweep's taps with their sine windows: the costly part, which a caller may run over many
    // samples in a pass of its own.
    static Taps windowed (const Sweep& sweep) noexcept
    {
        return { sweep.delay1, std::sin (sweep.phase1 * 3.1415926535898), sweep.delay2, std::sin (sweep.phase2 * 3.1415926535898) };
    }

    Taps advance (double semitones, double windowMs, double rateFactor) noexcept
    {
        return windowed (sweep (prepare (semitones, windowMs, rateFactor)));
    }

    static double read (const DelayLine& line, const Taps& taps) noexcept
    {
        return line.readLinear (taps.delay1) * taps.gain1 + line.readLinear (taps.delay2) * taps.gain2;
    }

    // Reads two lines that are written and advanced together with one set of taps.
    static std::pair<double, double> readBoth (const DelayLine& a, const DelayLine& b, const Taps& taps) noexcept
    {
        assert (a.movesWith (b));
        const auto first = a.linearTap (taps.delay1);
        const auto second = a.linearTap (taps.delay2);
        return { a.readLinear (first) * taps.gain1 + a.readLinear (second) * taps.gain2,
                 b.readLinear (first) * taps.gain1 + b.readLinear (second) * taps.gain2 };
    }

    // Reads both channels of a stereo line with one set of taps.
    static StereoDelayLine::Frame readStereo (const StereoDelayLine& line, const Taps& taps) noexcept
    {
        const auto first = line.readLinear (line.linearTap (taps.delay1));
        const auto second = line.readLinear (line.linearTap (taps.delay2));
        return { first.left * taps.gain1 + second.left * taps.gain2, first.right * taps.gain1 + second.right * taps.gain2 };
    }

    // The caller writes its input into the line and advances it after this read.
    double process (const DelayLine& line, double semitones, double windowMs, double rateFactor) noexcept
    {
        return read (line, advance (semitones, windowMs, rateFactor));
    }
};
} // namespace Torvelle::dsp
