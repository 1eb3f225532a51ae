/*
 * Checks that StepStore keeps one row of steps per slot and axis, ignores reads and writes at
 * addresses outside its ranges, and reports a replacement only once.
 */
#include "core/engine/StepStore.h"

#include <gtest/gtest.h>

using Torvelle::StepStore;

// Rows are kept apart by slot and axis, and out-of-range addresses neither write nor crash.
TEST (StepStore, RowsAreAddressedBySlotAndAxis)
{
    StepStore steps;
    StepStore::Row row {};
    // The row is a ramp, i / 16, so index 8 holds 0.5 and every element differs; a row read back
    // from the wrong index would not compare equal.
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = (float) i / 16.0f;

    steps.setRow (4, 1, row);
    steps.setValue (2, 0, 7, 0.5f);
    EXPECT_EQ (steps.getRow (4, 1), row);
    // Writing one axis of a slot leaves the other axis of that slot all zeros.
    EXPECT_EQ (steps.getRow (4, 0), StepStore::Row {});
    EXPECT_EQ (steps.getValue (2, 0, 7), 0.5f);
    EXPECT_EQ (steps.getValue (2, 1, 7), 0.0f);

    // These pairs sit just outside the ranges: slot -1 and numSlots, and axis 2 and -1. The test
    // treats only axes 0 and 1 as valid.
    for (const auto [slot, axis] : { std::pair { -1, 0 }, { Torvelle::numSlots, 0 }, { 0, 2 }, { 0, -1 } })
    {
        steps.setValue (slot, axis, 0, 9.0f);
        steps.setRow (slot, axis, row);
        steps.setPlayingStep (slot, axis, 5);
        EXPECT_EQ (steps.getValue (slot, axis, 0), 0.0f);
        EXPECT_EQ (steps.getRow (slot, axis), StepStore::Row {});
        EXPECT_EQ (steps.getPlayingStep (slot, axis), 0);
    }
    // Steps -1 and numSequencerSteps sit just outside the valid step indices.
    for (const int step : { -1, Torvelle::numSequencerSteps })
    {
        steps.setValue (0, 0, step, 9.0f);
        EXPECT_EQ (steps.getValue (0, 0, step), 0.0f);
    }
    // Row (0, 0) is still all zeros, so no ignored write landed on a neighbouring valid address.
    EXPECT_EQ (steps.getRow (0, 0), StepStore::Row {});

    steps.clear();
    EXPECT_EQ (steps.getRow (4, 1), StepStore::Row {});
}

// The editor takes a replacement once: a second look finds nothing new until the next one.
TEST (StepStore, AReplacementIsTakenOnce)
{
    StepStore steps;
    EXPECT_FALSE (steps.takeReplaced());
    steps.markReplaced();
    EXPECT_TRUE (steps.takeReplaced());
    EXPECT_FALSE (steps.takeReplaced());

    steps.setPlayingStep (3, 1, 11);
    EXPECT_EQ (steps.getPlayingStep (3, 1), 11);
    EXPECT_EQ (steps.getPlayingStep (3, 0), 0);
}
