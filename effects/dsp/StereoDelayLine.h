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

    // Away from the end of the storage a read's slots follow one another, with no wrapping of
    // their indices; the slots of a read that runs past the end continue from its start.
    Frame readLinear (const Tap& tap) const noexcept
    {
        const std::int64_t first = cursor.wrap (tap.index);
        if (first + 2 <= cursor.getCapacity())
            return linear (samples + 2 * first, samples + 2 * first + 2, tap.fraction);
        return linear (slot (tap.index), slot (tap.index + 1), tap.fraction);
    }

    Frame readCubic (const Tap& tap) const noexcept
    {
        const std::int64_t first = cursor.wrap (tap.index);
        if (first + 4 <= cursor.getCapacity())
            return cubic (samples + 2 * first, samples + 2 * first + 2, samples + 2 * first + 4, samples + 2 * first + 6, tap.fraction);
        return cubic (slot (tap.index), slot (tap.index + 1), slot (tap.index + 2), slot (tap.index + 3), tap.fraction);
    }

    std::int64_t getCapacity() const noexcept { return cursor.getCapacity(); }
    std::int64_t getMaximumDelay() const noexcept { return cursor.getMaximumDelay(); }

private:
    const double* slot (std::int64_t index) const noexcept { return samples + 2 * cursor.wrap (index); }

    static Frame linear (const double* y0, const double* y1, double a) noexcept
    {
        return { interpolateLinear (y0[0], y1[0], a), interpolateLinear (y0[1], y1[1], a) };
    }

    static Frame cubic (const double* w0, const double* x1, const double* y2, const double* z3, double a) noexcept
    {
        return { interpolateCubic (w0[0], x1[0], y2[0], z3[0], a), interpolateCubic (w0[1], x1[1], y2[1], z3[1], a) };
    }

    ZeroPageBlock buffer;
    double* samples = nullptr;
    DelayLineCursor cursor;
};
} // namespace Torvelle::dsp
