#pragma once

#include "ChangeDetector.h"
#include "Conversions.h"
#include "DelayLine.h"
#include "Phasor.h"
#include "Smoother.h"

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

    // Steps the phasor and the window glide by one sample.
    Taps advance (double semitones, double windowMs, double rateFactor) noexcept
    {
        const double s = clampTo (semitones, -48.0, 48.0);
        if (rateInputs.changed (s, rateFactor))
            rate = (440.0 * std::exp (((s * 100.0 + 6000.0) * 0.01 - 69.0) * 0.057762265) - 261.625977) * rateFactor;
        const double p1 = phasor.step (rate);
        const double g1 = std::sin (p1 * 3.1415926535898);
        double p2 = wrap (p1 + 0.5, 0.0, 1.0);
        const double g2 = std::sin (p2 * 3.1415926535898);
        if (s == 0.0)
            p2 = p1;
        const double wn = window.glide (msToSamples (sampleRate, windowMs));
        return { wn * p1, g1, wn * p2, g2 };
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

    // The caller writes its input into the line and advances it after this read.
    double process (const DelayLine& line, double semitones, double windowMs, double rateFactor) noexcept
    {
        return read (line, advance (semitones, windowMs, rateFactor));
    }
};
} // namespace Torvelle::dsp
