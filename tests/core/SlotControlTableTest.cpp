#include "core/engine/ParameterLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Torvelle;

// Each purpose names one control per axis, and the lookup finds the row that declares it.
TEST (SlotControlTable, EachPurposeAndAxisNamesTheRowThatDeclaresIt)
{
    for (size_t row = 0; row < slotParameterDefinitions.size(); ++row)
    {
        const auto& definition = slotParameterDefinitions[row];
        EXPECT_EQ (slotControl (definition.purpose, definition.axis), (SlotParameter) row) << definition.id;
        for (size_t other = row + 1; other < slotParameterDefinitions.size(); ++other)
            EXPECT_FALSE (slotParameterDefinitions[other].purpose == definition.purpose && slotParameterDefinitions[other].axis == definition.axis)
                << definition.id << " and " << slotParameterDefinitions[other].id;
    }
    EXPECT_EQ (slotControl (SlotControlPurpose::bypass, 0), numSlotParameters);
}

struct TypeValueCase
{
    float raw;
    int index;
};

// The one reading of a raw type value, for the audio and every view: halves to the even
// neighbour, held to the types there are, and what is not a finite number is the first type.
TEST (SlotControlTable, ARawTypeValueSelectsOneTypeIndex)
{
    const auto infinity = std::numeric_limits<float>::infinity();
    const TypeValueCase cases[] = {
        { 0.0f, 0 }, { 2.5f, 2 }, { 3.5f, 4 }, { 22.7f, 23 }, { 23.0f, 23 }, { 1.0e9f, numEffectTypes - 1 }, { -4.0f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { infinity, 0 }, { -infinity, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (effectTypeIndex (c.raw), c.index) << c.raw;
}

struct SteppedCase
{
    SlotParameter control;
    float raw;
    int value;
};

// A stepped setting is held to its own row's range: rates 1 to 16, lengths 2 to the step count.
TEST (SlotControlTable, SteppedSettingsAreHeldToTheirRowsRange)
{
    const SteppedCase cases[] = {
        { xSeqDivisions, 0.0f, 1 },  { xSeqDivisions, 40.0f, 16 }, { ySeqDivisions, 7.5f, 8 },
        { xSeqSteps, 1.0f, 2 },      { ySeqSteps, 99.0f, numSequencerSteps }, { ySeqSteps, 5.5f, 6 },
        { xSeqDirection, -3.0f, 0 }, { ySeqDirection, 2.4f, 2 },  { ySeqDirection, 7.0f, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (steppedValue (c.control, c.raw), c.value) << slotParameterDefinitions[(size_t) c.control].id << " at " << c.raw;
}
