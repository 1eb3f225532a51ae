#pragma once

#include "ZeroPageBlock.h"

#include <algorithm>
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

    // The reads are defined below, in the header, so that kernels inline them.
    double readStep (double delay) const noexcept;

    // readStep for a whole-number delay from 1 to the maximum delay, where the clamps never bite
    // and the rounding is exact: the sample written `delay` samples ago, by index arithmetic alone.
    double readStepWhole (std::int64_t delay) const noexcept { return at (position + capacity - delay); }
    // readStepWhole as this line will give it `ahead` samples later, once written and advanced that
    // many times, for a delay longer than `ahead`: the read lands before the first of those writes.
    double readStepWholeAhead (std::int64_t delay, int ahead) const noexcept { return at (position + ahead + capacity - delay); }
    double readLinear (double delay) const noexcept { return readLinear (linearTap (delay)); }
    double readCubic (double delay) const noexcept { return readCubic (cubicTap (delay)); }

    // Where a read lands: the slot index and the fraction towards the next slot. Lines of the same
    // length that are written and advanced together share their taps, so two channels read at one
    // delay need the position arithmetic only once.
    struct Tap
    {
        std::int64_t index;
        double fraction;
    };

    Tap linearTap (double delay) const noexcept;
    Tap cubicTap (double delay) const noexcept;
    // The cubic tap this line will give `ahead` samples later, once it has been written and
    // advanced that many times: reads that land before the first of those writes can be taken early.
    Tap cubicTapAhead (double delay, int ahead) const noexcept;
    // The same for the linear tap.
    Tap linearTapAhead (double delay, int ahead) const noexcept;
    double readLinear (const Tap& tap) const noexcept;
    double readCubic (const Tap& tap) const noexcept;

    bool movesWith (const DelayLine& other) const noexcept
    {
        return capacity == other.capacity && maximumDelay == other.maximumDelay
            && position == other.position && lastWritten == other.lastWritten;
    }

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

inline double DelayLine::readStep (double delay) const noexcept
{
    const double c = std::min (std::max (delay - 0.5, minimumDelay()), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    return at (static_cast<std::int64_t> (r));
}

inline DelayLine::Tap DelayLine::linearTap (double delay) const noexcept
{
    const double c = std::min (std::max (delay, minimumDelay()), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    return { i, r - static_cast<double> (i) };
}

inline DelayLine::Tap DelayLine::linearTapAhead (double delay, int ahead) const noexcept
{
    const double least = ahead > 0 ? 1.0 : minimumDelay();
    const double c = std::min (std::max (delay, least), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (((position + ahead) & mask) + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    return { i, r - static_cast<double> (i) };
}

inline double DelayLine::readLinear (const Tap& tap) const noexcept
{
    const double y0 = at (tap.index);
    const double y1 = at (tap.index + 1);
    return y0 + (y1 - y0) * tap.fraction;
}

inline DelayLine::Tap DelayLine::cubicTap (double delay) const noexcept
{
    const double c = std::min (std::max (delay, minimumDelay() + 1.0), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    return { i, r - static_cast<double> (i) };
}

inline DelayLine::Tap DelayLine::cubicTapAhead (double delay, int ahead) const noexcept
{
    const double least = ahead > 0 ? 1.0 : minimumDelay();
    const double c = std::min (std::max (delay, least + 1.0), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (((position + ahead) & mask) + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    return { i, r - static_cast<double> (i) };
}

inline double DelayLine::readCubic (const Tap& tap) const noexcept
{
    const double a = tap.fraction;
    const double w0 = at (tap.index);
    const double x1 = at (tap.index + 1);
    const double y2 = at (tap.index + 2);
    const double z3 = at (tap.index + 3);
    const double f0 = z3 - y2 - w0 + x1;
    const double f1 = w0 - x1 - f0;
    const double f2 = y2 - w0;
    return f0 * (a * a * a) + f1 * (a * a) + f2 * a + x1;
}
} // namespace Torvelle::dsp
