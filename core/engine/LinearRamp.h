#pragma once

#include <cmath>

namespace Torvelle
{
// A linear glide towards a target over a fixed number of steps. The last step of a ramp
// yields the accumulated value; the exact target is returned from the following call on.
class LinearRamp
{
public:
    explicit LinearRamp (float initial = 0.0f) noexcept : current (initial), target (initial) {}

    void reset (double sampleRate, double rampSeconds) noexcept
    {
        stepsPerRamp = (int) std::floor (rampSeconds * sampleRate);
        current = target;
        countdown = 0;
    }

    void setTargetValue (float newTarget) noexcept
    {
        if (newTarget == target)
            return;

        target = newTarget;
        countdown = stepsPerRamp;

        if (countdown <= 0)
            current = target;
        else
            step = (target - current) / (float) countdown;
    }

    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current += step;
        return current;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getTargetValue() const noexcept { return target; }

private:
    float current;
    float target;
    float step = 0.0f;
    int countdown = 0;
    int stepsPerRamp = 0;
};
} // namespace Torvelle
