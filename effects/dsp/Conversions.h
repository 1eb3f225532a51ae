#pragma once

#include "Numeric.h"

namespace Torvelle::dsp
{
inline double msToSamples (double sampleRate, double ms) noexcept
{
    return sampleRate * 0.001 * ms;
}

// The mono sum the kernels feed their lines and detectors with: the average of the two inputs.
inline double mono (double left, double right) noexcept
{
    return left + 0.5 * (right - left);
}

inline double noteToHz (double note) noexcept
{
    return 440.0 * std::exp ((note - 69.0) * 0.057762265);
}

// A filter frequency held to [lo, hi] and, at low sample rates, below 0.45 times the rate, where the
// filter sections stay stable. From 40 kHz up the rate never lowers the bounds.
inline double clampFrequency (double frequency, double lo, double hi, double sampleRate) noexcept
{
    const double ceiling = 0.45 * sampleRate;
    return clampTo (frequency, lo < ceiling ? lo : ceiling, hi < ceiling ? hi : ceiling);
}

// Length of one beat in milliseconds at the given tempo.
inline double beatMilliseconds (double tempo) noexcept
{
    return 60000.0 / clampTo (tempo, 1.0, 999.0);
}
} // namespace Torvelle::dsp
