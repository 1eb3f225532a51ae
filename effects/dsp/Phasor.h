/*
 * A ramp phase in [0, 1) that each step advances by frequency over sample rate and returns.
 */
#pragma once

#include "Numeric.h"

namespace Torvelle::dsp
{
struct Phasor
{
    double p = 0.0;
    double inverseSampleRate = 1.0 / 44100.0;

    void reset (double sampleRate) noexcept
    {
        p = 0.0;
        inverseSampleRate = 1.0 / sampleRate;
    }

    double step (double frequency) noexcept
    {
        // 441 Hz at 44100 Hz adds 0.01 per step; negative frequencies wrap downward.
        p = wrapPhase (p + frequency * inverseSampleRate);
        return p;
    }
};
} // namespace Torvelle::dsp
