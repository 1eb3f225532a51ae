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
    bool anyNonFinite = false;
    for (int i = 0; i < numSamples; ++i)
        anyNonFinite |= isNonFinite (samples[i]);
    return ! anyNonFinite;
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
