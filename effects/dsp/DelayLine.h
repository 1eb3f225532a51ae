#pragma once

#include "DelayLineCursor.h"
#include "Interpolation.h"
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
    static constexpr std::int64_t maximumCapacity = DelayLineCursor::maximumCapacity;

    void reset (std::int64_t requestedLength);

    void write (double x) noexcept { samples[cursor.markWritten()] = x; }
    void advance() noexcept { cursor.advance(); }

    // The reads are defined here, in the header, so that kernels inline them.
    double readStep (double delay) const noexcept { return at (cursor.stepIndex (delay)); }

    // readStep for a whole-number delay from 1 to the maximum delay, where the clamps never bite
    // and the rounding is exact: the sample written `delay` samples ago, by index arithmetic alone.
    double readStepWhole (std::int64_t delay) const noexcept { return at (cursor.wholeStepIndex (delay, 0)); }
    // readStepWhole as this line will give it `ahead` samples later, once written and advanced that
    // many times, for a delay longer than `ahead`: the read lands before the first of those writes.
    double readStepWholeAhead (std::int64_t delay, int ahead) const noexcept { return at (cursor.wholeStepIndex (delay, ahead)); }
    double readLinear (double delay) const noexcept { return readLinear (linearTap (delay)); }
    double readCubic (double delay) const noexcept { return readCubic (cubicTap (delay)); }

    // Where a read lands. Lines of the same length that are written and advanced together share
    // their taps, so two channels read at one delay need the position arithmetic only once.
    using Tap = DelayLineCursor::Tap;

    Tap linearTap (double delay) const noexcept { return cursor.linearTap (delay); }
    Tap cubicTap (double delay) const noexcept { return cursor.cubicTap (delay); }
    // The cubic tap this line will give `ahead` samples later, once it has been written and
    // advanced that many times: reads that land before the first of those writes can be taken early.
    Tap cubicTapAhead (double delay, int ahead) const noexcept { return cursor.cubicTapAhead (delay, ahead); }
    // The same for the linear tap.
    Tap linearTapAhead (double delay, int ahead) const noexcept { return cursor.linearTapAhead (delay, ahead); }

    double readLinear (const Tap& tap) const noexcept
    {
        const double y0 = at (tap.index);
        const double y1 = at (tap.index + 1);
        return interpolateLinear (y0, y1, tap.fraction);
    }

    double readCubic (const Tap& tap) const noexcept
    {
        const double w0 = at (tap.index);
        const double x1 = at (tap.index + 1);
        const double y2 = at (tap.index + 2);
        const double z3 = at (tap.index + 3);
        return interpolateCubic (w0, x1, y2, z3, tap.fraction);
    }

    bool movesWith (const DelayLine& other) const noexcept { return cursor.movesWith (other.cursor); }

    std::int64_t getCapacity() const noexcept { return cursor.getCapacity(); }
    std::int64_t getMaximumDelay() const noexcept { return cursor.getMaximumDelay(); }

private:
    double at (std::int64_t index) const noexcept { return samples[cursor.wrap (index)]; }

    ZeroPageBlock buffer;
    double* samples = nullptr;
    DelayLineCursor cursor;
};
} // namespace Torvelle::dsp
