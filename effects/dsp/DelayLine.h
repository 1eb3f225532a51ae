#pragma once

#include "ZeroPageBlock.h"

#include <cstdint>

namespace Torvelle::dsp
{
// Circular buffer of doubles. Storage is obtained by the first reset only, so a running
// kernel never allocates; later resets clear it and keep the first size. The storage is
// zero pages from the system: a line costs resident memory only once it is played.
class DelayLine
{
public:
    static constexpr std::int64_t maximumCapacity = std::int64_t { 1 } << 25;

    void reset (std::int64_t requestedLength);

    void write (double x) noexcept
    {
        lastWritten = position;
        samples[position] = x;
    }

    void advance() noexcept
    {
        if (++position == capacity)
            position = 0;
    }

    double readStep (double delay) const noexcept;

    // readStep for a whole-number delay from 1 to the maximum delay, where the clamps never bite
    // and the rounding is exact: the sample written `delay` samples ago, by index arithmetic alone.
    double readStepWhole (std::int64_t delay) const noexcept { return at (position + capacity - delay); }
    double readLinear (double delay) const noexcept;
    double readCubic (double delay) const noexcept;

    std::int64_t getCapacity() const noexcept { return capacity; }
    std::int64_t getMaximumDelay() const noexcept { return maximumDelay; }

private:
    double minimumDelay() const noexcept { return position != lastWritten ? 1.0 : 0.0; }
    double at (std::int64_t index) const noexcept { return samples[index & mask]; }

    ZeroPageBlock buffer;
    double* samples = nullptr;
    std::int64_t capacity = 0;
    std::int64_t mask = 0;
    std::int64_t maximumDelay = 0;
    std::int64_t position = 0;
    std::int64_t lastWritten = 0;
};
} // namespace Torvelle::dsp
