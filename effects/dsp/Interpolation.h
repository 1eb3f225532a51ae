#pragma once

namespace Torvelle::dsp
{
// Interpolation between neighbouring samples of a delay line, `a` of the way from x1 onwards
// (from y0 for the linear one).
inline double interpolateLinear (double y0, double y1, double a) noexcept
{
    return y0 + (y1 - y0) * a;
}

inline double interpolateCubic (double w0, double x1, double y2, double z3, double a) noexcept
{
    const double f0 = z3 - y2 - w0 + x1;
    const double f1 = w0 - x1 - f0;
    const double f2 = y2 - w0;
    return f0 * (a * a * a) + f1 * (a * a) + f2 * a + x1;
}
} // namespace Torvelle::dsp
