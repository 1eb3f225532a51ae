#pragma once

#include <cstdint>
#include <vector>

namespace Torvelle::dsp
{
// Circular buffer of doubles. Storage is obtained by the first reset only, so a running
// kernel never allocates; later resets clear it and keep the first size.
class DelayLine
{
public:
    static constexpr std::int64_t maximumCapacity = std::int64_t { 1 } << 25;

    void reset (std::int64_t requestedLength);

    void write (double x) noexcept
    {
        lastWritten = position;
        buffer[static_cast<std::size_t> (position)] = x;
    }

    void advance() noexcept
    {
        if (++position == capacity)
            position = 0;
    }

    double readStep (double delay) const noexcept;
    double readLinear (double delay) const noexcept;
    double readCubic (double delay) const noexcept;

    std::int64_t getCapacity() const noexcept { return capacity; }
    std::int64_t getMaximumDelay() const noexcept { return maximumDelay; }

private:
    double minimumDelay() const noexcept { return position != lastWritten ? 1.0 : 0.0; }
    double at (std::int64_t index) const noexcept { return buffer[static_cast<std::size_t> (index & mask)]; }

    std::vector<double> buffer;
    std::int64_t capacity = 0;
    std::int64_t mask = 0;
    std::int64_t maximumDelay = 0;
    std::int64_t position = 0;
    std::int64_t lastWritten = 0;
};
} // namespace Torvelle::dsp
