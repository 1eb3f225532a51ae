#pragma once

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
    }

    double step (double target) noexcept
    {
        y = fixDenormal (y + (target - y) * coefficient);
        return y;
    }
};
} // namespace Torvelle::dsp
