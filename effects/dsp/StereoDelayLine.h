#pragma once

#include "DelayLineCursor.h"
#include "Interpolation.h"
#include "ZeroPageBlock.h"

#include <cstdint>

namespace Torvelle::dsp
{
// Two DelayLines of one length that are always written and advanced together, with the samples of
// both channels side by side: one tap serves both, one load fetches a slot of both, and each read
// interpolates both channels at once with exactly DelayLine's arithmetic per channel.
class StereoDelayLine
{
public:
    struct Frame
    {
        double left, right;
    };

    using Tap = DelayLineCursor::Tap;

    void reset (std::int64_t requestedLength);

    void write (Frame frame) noexcept
    {
        double* slot = samples + 2 * cursor.markWritten();
        slot[0] = frame.left;
        slot[1] = frame.right;
    }

    void advance() noexcept { cursor.advance(); }

    Tap linearTap (double delay) const noexcept { return cursor.linearTap (delay); }
    Tap cubicTap (double delay) const noexcept { return cursor.cubicTap (delay); }
    // The cubic tap this line will give `ahead` samples later, once it has been written and
    // advanced that many times: reads that land before the first of those writes can be taken early.
    Tap cubicTapAhead (double delay, int ahead) const noexcept { return cursor.cubicTapAhead (delay, ahead); }

    Frame readLinear (const Tap& tap) const noexcept
    {
        const Frame y0 = at (tap.index), y1 = at (tap.index + 1);
        return { interpolateLinear (y0.left, y1.left, tap.fraction), interpolateLinear (y0.right, y1.right, tap.fraction) };
    }

    Frame readCubic (const Tap& tap) const noexcept
    {
        const Frame w0 = at (tap.index), x1 = at (tap.index + 1), y2 = at (tap.index + 2), z3 = at (tap.index + 3);
        return { interpolateCubic (w0.left, x1.left, y2.left, z3.left, tap.fraction),
                 interpolateCubic (w0.right, x1.right, y2.right, z3.right, tap.fraction) };
    }

    std::int64_t getCapacity() const noexcept { return cursor.getCapacity(); }
    std::int64_t getMaximumDelay() const noexcept { return cursor.getMaximumDelay(); }

private:
    Frame at (std::int64_t index) const noexcept
    {
        const double* slot = samples + 2 * cursor.wrap (index);
        return { slot[0], slot[1] };
    }

    ZeroPageBlock buffer;
    double* samples = nullptr;
    DelayLineCursor cursor;
};
} // namespace Torvelle::dsp
