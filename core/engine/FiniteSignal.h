#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Guards that keep NaN and infinity out of the chain: one such value caught in a filter's or a
// delay's memory would otherwise silence, or poison, every later block.
namespace Torvelle
{
inline bool isNonFinite (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

inline bool allFinite (const float* samples, int numSamples) noexcept
{
    // An all-ones exponent carries into the sign bit when one more exponent step is added; the
    // loop is plain integer arithmetic so that the compiler can run it over several samples at once.
    std::uint32_t carries = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof bits);
        carries |= (bits & 0x7f800000u) + 0x00800000u;
    }
    return (carries & 0x80000000u) == 0;
}

// Replaces every sample that is not a finite number by silence; returns whether there was one.
inline bool silenceNonFinite (float* samples, int numSamples) noexcept
{
    if (allFinite (samples, numSamples))
        return false;
    for (int i = 0; i < numSamples; ++i)
        if (isNonFinite (samples[i]))
            samples[i] = 0.0f;
    return true;
}

inline float finiteOr (float value, float fallback) noexcept
{
    return isNonFinite (value) ? fallback : value;
}
} // namespace Torvelle
