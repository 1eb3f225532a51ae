/*
 * Tests how LinearRamp accumulates its steps, how it behaves before any reset, and that a reset
 * snaps the value to its target.
 */
#include "core/engine/LinearRamp.h"

#include <gtest/gtest.h>

TEST (LinearRamp, LastStepIsAccumulatedAndTargetFollows)
{
    Torvelle::LinearRamp ramp (1.0f);
    ramp.reset (100.0, 0.03); // 3 steps per ramp
    ramp.setTargetValue (0.0f);

    const float step = -1.0f / 3.0f;
    float expected = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        expected += step;
        // The equality is exact, so the ramp must add the step once per call, as this loop does.
        EXPECT_EQ (ramp.getNextValue(), expected);
    }
    // After the third step the value is exactly the target, whatever rounding the accumulated sum
    // carried.
    EXPECT_EQ (ramp.getNextValue(), 0.0f);
}

TEST (LinearRamp, NewInstanceStartsAtItsInitialValueAndJumpsBeforeReset)
{
    Torvelle::LinearRamp ramp (1.0f);
    EXPECT_EQ (ramp.getNextValue(), 1.0f);
    ramp.setTargetValue (0.25f);
    // Without a reset the ramp has no length, so a new target is taken at once.
    EXPECT_EQ (ramp.getNextValue(), 0.25f);
}

TEST (LinearRamp, ResetJumpsToTarget)
{
    Torvelle::LinearRamp ramp (1.0f);
    ramp.reset (44100.0, 0.06);
    ramp.setTargetValue (0.5f);
    ramp.getNextValue();
    ramp.reset (44100.0, 0.06);
    EXPECT_EQ (ramp.getNextValue(), 0.5f);
    EXPECT_FALSE (ramp.isSmoothing());
}
