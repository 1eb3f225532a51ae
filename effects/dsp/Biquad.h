/*
 * Builds normalised coefficients for peaking and band-pass second-order sections and runs them in
 * a direct-form-I section. Coefficient sets are plain values kept apart from the filter state, so
 * a caller recomputes them only when settings move and hands them to Biquad::process each sample.
 */
#pragma once

#include "Numeric.h"

namespace Torvelle::dsp
{
// Divided through by a0, so a0 is 1 and is not stored; the defaults pass the input through
// unchanged.
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    // Peaking section with linear gain g.
    static BiquadCoefficients peaking (double frequency, double quality, double gain, double sampleRate) noexcept
    {
        // Centre in radians per sample, 2πf over the rate: 1000 Hz at 48000 Hz gives about 0.1309,
        // and a zero rate gives 0.
        const double w0 = safeDiv (6.2831853071796 * frequency, sampleRate);
        const double alpha = alphaFor (w0, quality);
        // Amplitude factor as the square root of the linear gain: a gain of 4 gives a = 2.
        const double a = std::sqrt (gain);
        const double inverse = safeDiv (1.0, 1.0 + alpha * safeDiv (1.0, a));
        BiquadCoefficients c;
        c.b0 = (1.0 + alpha * a) * inverse;
        c.b1 = -2.0 * std::cos (w0) * inverse;
        c.b2 = (1.0 - alpha * a) * inverse;
        c.a1 = -2.0 * std::cos (w0) * inverse;
        c.a2 = (1.0 - alpha * safeDiv (1.0, a)) * inverse;
        return c;
    }

    // Band-pass section whose peak gain is 0 dB.
    static BiquadCoefficients bandPass (double frequency, double quality, double sampleRate) noexcept
    {
        const double w0 = safeDiv (6.2831853071796 * frequency, sampleRate);
        return bandPassAt (std::sin (w0), std::cos (w0), quality);
    }

    // The same from the sine and cosine of the centre in radians per sample, for a caller that
    // keeps them while only the quality moves.
    static BiquadCoefficients bandPassAt (double sine, double cosine, double quality) noexcept
    {
        const double alpha = alphaForSine (sine, quality);
        const double inverse = safeDiv (1.0, 1.0 + alpha);
        BiquadCoefficients c;
        c.b0 = alpha * inverse;
        c.b1 = 0.0;
        c.b2 = -alpha * inverse;
        c.a1 = -2.0 * cosine * inverse;
        c.a2 = (1.0 - alpha) * inverse;
        return c;
    }

private:
    static double alphaFor (double w0, double quality) noexcept
    {
        return alphaForSine (std::sin (w0), quality);
    }

    static double alphaForSine (double sine, double quality) noexcept
    {
        // sin(w0) / (2Q); a quality of 0 gives 0 instead of dividing by it.
        return quality == 0.0 ? 0.0 : sine * 0.5 / quality;
    }
};

// Direct-form-I second-order section.
struct Biquad
{
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0; }

    double process (double x, const BiquadCoefficients& c) noexcept
    {
        const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - (c.a1 * y1 + c.a2 * y2);
        // Older values shift first, so x1 and y1 reach x2 and y2 before they are overwritten.
        x2 = fixDenormal (x1);
        x1 = fixDenormal (x);
        y2 = fixDenormal (y1);
        y1 = fixDenormal (y);
        return y;
    }
};
} // namespace Torvelle::dsp
