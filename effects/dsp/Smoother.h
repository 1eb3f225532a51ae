#pragma once

#include "ChangeDetector.h"
#include "Numeric.h"

namespace Torvelle::dsp
{
// One-pole glide towards a target; starts from 0 after every reset.
struct Smoother
{
    double y = 0.0;
    double coefficient = 1.0;

    void reset (double sampleRate, double milliseconds) noexcept
    {
        y = 0.0;
        coefficient = 1.0 / std::fmax (1.0, std::fabs (sampleRate * 0.001 * milliseconds));
        resting = false;
    }

    double step (double target) noexcept
    {
        y = fixDenormal (y + (target - y) * coefficient);
        return y;
    }

    // step, to the bit, for a caller that steps every sample. A step is a pure function of the
    // value and the target: once one leaves the value where it was, every later step towards the
    // same target does too, and its arithmetic is skipped.
    double glide (double target) noexcept
    {
        if (resting && sameBits (target, restingTarget))
            return y;
        const double before = y;
        step (target);
        resting = sameBits (y, before);
        restingTarget = target;
        return y;
    }

    // glide for `count` samples towards one target: once at rest, the value is only copied.
    void glide (double target, double* values, int count) noexcept
    {
        int k = 0;
        for (; k < count && ! restsAt (target); ++k)
            values[k] = glide (target);
        for (; k < count; ++k)
            values[k] = y;
    }

    bool isResting() const noexcept { return resting; }

    // Whether every glide towards this target leaves the value where it is.
    bool restsAt (double target) const noexcept { return resting && sameBits (target, restingTarget); }

private:
    bool resting = false;
    double restingTarget = 0.0;
};
} // namespace Torvelle::dsp
