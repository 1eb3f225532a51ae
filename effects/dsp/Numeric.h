#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Torvelle::dsp
{
inline std::uint32_t exponentField (double x) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return static_cast<std::uint32_t> ((bits >> 52) & 0x7ffu);
}

// Zero, subnormals and the smallest normals become 0 so feedback paths never slow down on denormals.
inline double fixDenormal (double x) noexcept
{
    return exponentField (x) <= 1 ? 0.0 : x;
}

// Infinities, NaNs and values of magnitude 2^1023 or more become 0 before they can poison a state.
inline double fixNaN (double x) noexcept
{
    return exponentField (x) >= 0x7fe ? 0.0 : x;
}

inline double safeDiv (double a, double b) noexcept
{
    return b == 0.0 ? 0.0 : a / b;
}

template <typename T>
inline T clampTo (T v, T lo, T hi) noexcept
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline double wrap (double v, double lo, double hi) noexcept
{
    if (hi < lo)
        std::swap (lo, hi);
    if (lo == hi)
        return lo;
    if (lo <= v && v < hi)
        return v;
    const double r = hi - lo;
    if (r <= 1e-9)
        return lo;
    return v - r * (std::trunc ((v - lo) / r) - (v < lo ? 1.0 : 0.0));
}

// Mirrors v at the bounds as often as needed (a triangle wave over [lo, hi]).
inline double fold (double v, double lo, double hi) noexcept
{
    if (hi < lo)
        std::swap (lo, hi);
    if (lo == hi)
        return lo;
    if (lo <= v && v < hi)
        return v;
    const double r = hi - lo;
    const double u = (v - lo) / r;
    const double twoK = 2.0 * std::floor (u * 0.5);
    return lo + r * (u < twoK + 1.0 ? u - twoK : twoK + 2.0 - u);
}

// Brings a phase into [0, 1) the way the phasor does.
inline double wrapPhase (double p) noexcept
{
    return (p >= 0.0 && p < 1.0) ? p : p - std::floor (p);
}

// Two-slope phase distortion: rises 0 -> 1 while p runs to k, falls back to 0 from k to 1.
inline double phaseShape (double p, double k) noexcept
{
    p = wrapPhase (p);
    k = clampTo (k, 0.0, 1.0);
    if (p < k)
        return safeDiv (p, k);
    if (k != 1.0)
        return 1.0 - (p - k) / (1.0 - k);
    return p;
}
} // namespace Torvelle::dsp
