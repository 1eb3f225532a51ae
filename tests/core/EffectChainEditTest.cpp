#include "core/engine/EffectChain.h"
#include "support/AllocationCounter.h"
#include "support/EffectMoves.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Torvelle;

namespace
{
// The chain on its own: raw values that stand for the host parameters, and a writer that sets
// them as a host would and notes every write.
struct ChainEditFixture : ::testing::Test, ChainEditWriter
{
    using RawValues = std::array<std::array<std::atomic<float>, numSlotParameters>, numSlots>;

    static std::array<SlotParameterValues, numSlots> valuesOf (RawValues& raw)
    {
        std::array<SlotParameterValues, numSlots> values;
        for (size_t slot = 0; slot < numSlots; ++slot)
            for (size_t row = 0; row < numSlotParameters; ++row)
            {
                raw[slot][row].store (slotParameterDefinitions[row].defaultValue);
                values[slot].controls[row] = &raw[slot][row];
            }
        return values;
    }

    void writeControl (int slot, SlotParameter control, float value) override
    {
        raw[(size_t) slot][(size_t) control].store (value);
        ++writes[{ slot, control }];
    }

    void stateChangedOutsideParameters() override { ++outsideNotices; }

    // Every control, step and view mode of every slot at a value of its own, within the control's
    // range, so that a value landing in the wrong slot or control shows.
    void giveEverySlotItsOwnValues()
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            for (size_t row = 0; row < numSlotParameters; ++row)
            {
                const auto& definition = slotParameterDefinitions[row];
                const auto span = definition.end - definition.start;
                const auto value = definition.isStepped()
                                     ? definition.start + (float) ((slot + (int) row) % ((int) span + 1))
                                     : definition.start + span * (0.05f + 0.15f * (float) slot + 0.001f * (float) row);
                raw[(size_t) slot][row].store (value);
            }
            for (int axis = 0; axis < StepStore::numAxes; ++axis)
                for (int step = 0; step < numSequencerSteps; ++step)
                    steps.setValue (slot, axis, step, (float) (slot * 100 + axis * 20 + step) / 1000.0f);
            viewModes.set (slot, slot % 3);
        }
    }

    std::vector<SlotSnapshot> everySlot() const
    {
        std::vector<SlotSnapshot> all;
        for (int slot = 0; slot < numSlots; ++slot)
            all.push_back (chain.captureSlot (slot));
        return all;
    }

    RawValues raw {};
    StepStore steps;
    BlockViewModes viewModes;
    EffectChain chain { valuesOf (raw), steps, viewModes };

    std::map<std::pair<int, SlotParameter>, int> writes;
    int outsideNotices = 0;
};

// Every move the editor can ask for, and moves from or to outside the chain, which change nothing.
std::vector<TorvelleTest::EffectMove> moves()
{
    std::vector<TorvelleTest::EffectMove> all (std::begin (TorvelleTest::effectMoves), std::end (TorvelleTest::effectMoves));
    all.push_back ({ -1, 2, { 0, 1, 2, 3, 4, 5 } });
    all.push_back ({ 2, numSlots, { 0, 1, 2, 3, 4, 5 } });
    return all;
}

std::string slotName (int slot)
{
    return slot >= 0 && slot < numSlots ? std::to_string (slot) : "Outside";
}

class ChainMove : public ChainEditFixture, public ::testing::WithParamInterface<TorvelleTest::EffectMove>
{
};
} // namespace

// A move takes every control of the effect, its steps and its view mode to the destination; the
// slots in between, the source included, shift by one towards the source and take theirs along.
TEST_P (ChainMove, TakesEveryControlStepAndViewModeOfEachEffectAlong)
{
    const auto& move = GetParam();
    giveEverySlotItsOwnValues();
    const auto before = everySlot();

    chain.moveEffect (move.from, move.to, *this);

    for (int slot = 0; slot < numSlots; ++slot)
    {
        SCOPED_TRACE ("slot " + std::to_string (slot));
        const auto& expected = before[(size_t) move.expectedOrder[(size_t) slot]];
        const auto arrived = chain.captureSlot (slot);
        for (size_t row = 0; row < numSlotParameters; ++row)
            EXPECT_EQ (arrived.controls[row], expected.controls[row]) << slotParameterDefinitions[row].id;
        EXPECT_EQ (arrived.steps, expected.steps);
        EXPECT_EQ (arrived.viewMode, expected.viewMode);
    }

    // Each control that changed went through the writer once; nothing else did.
    int changedControls = 0;
    for (int slot = 0; slot < numSlots; ++slot)
        for (size_t row = 0; row < numSlotParameters; ++row)
        {
            const bool changed = chain.captureSlot (slot).controls[row] != before[(size_t) slot].controls[row];
            changedControls += changed ? 1 : 0;
            const auto written = writes.find ({ slot, (SlotParameter) row });
            EXPECT_EQ (written == writes.end() ? 0 : written->second, changed ? 1 : 0) << "slot " << slot << ", " << slotParameterDefinitions[row].id;
        }
    EXPECT_EQ ((int) writes.size(), changedControls);

    const bool moved = move.expectedOrder != std::array<int, numSlots> { 0, 1, 2, 3, 4, 5 };
    EXPECT_EQ (outsideNotices > 0, moved) << "steps and view modes are saved outside the parameters";
    EXPECT_EQ (steps.takeReplaced(), moved);
    EXPECT_EQ (viewModes.takeReplaced(), moved);
}

INSTANTIATE_TEST_SUITE_P (Moves, ChainMove, ::testing::ValuesIn (moves()),
                          [] (const auto& info) { return slotName (info.param.from) + "to" + slotName (info.param.to); });

// A snapshot applied to another slot gives it every value of the captured one, writing only what
// differs; applied again it finds nothing to write and tells nobody.
TEST_F (ChainEditFixture, ASnapshotAppliedToASlotGivesItEveryCapturedValue)
{
    giveEverySlotItsOwnValues();
    const auto before = everySlot();
    const auto captured = chain.captureSlot (2);

    chain.applySlot (4, captured, *this);

    EXPECT_EQ (chain.captureSlot (4), captured);
    for (int slot = 0; slot < numSlots; ++slot)
        if (slot != 4)
            EXPECT_EQ (chain.captureSlot (slot), before[(size_t) slot]) << "slot " << slot;
    for (size_t row = 0; row < numSlotParameters; ++row)
        EXPECT_EQ (writes[std::pair (4, (SlotParameter) row)], captured.controls[row] != before[4].controls[row] ? 1 : 0) << slotParameterDefinitions[row].id;
    EXPECT_EQ (outsideNotices, 1);

    writes.clear();
    outsideNotices = 0;
    steps.takeReplaced();
    chain.applySlot (4, captured, *this);
    EXPECT_TRUE (writes.empty());
    EXPECT_EQ (outsideNotices, 0);
    EXPECT_FALSE (steps.takeReplaced());

    chain.applySlot (numSlots, captured, *this);
    EXPECT_EQ (everySlot()[4], captured);
    EXPECT_TRUE (writes.empty());
}

// Drawn steps are the random source's next sixteen numbers in step order, on that one row only;
// the editor and the host learn that the steps changed.
TEST_F (ChainEditFixture, RandomStepsComeFromTheGivenSourceOntoOneRowOnly)
{
    giveEverySlotItsOwnValues();
    const auto before = everySlot();
    juce::Random random (1234);
    juce::Random sameSeed (1234);

    chain.randomizeSteps (3, 1, random, *this);

    StepStore::Row expected;
    for (auto& step : expected)
        step = sameSeed.nextFloat();
    EXPECT_EQ (steps.getRow (3, 1), expected);

    auto others = before;
    others[3].steps[1] = expected;
    EXPECT_EQ (everySlot(), others);
    EXPECT_TRUE (writes.empty());
    EXPECT_EQ (outsideNotices, 1);
    EXPECT_TRUE (steps.takeReplaced());

    for (const auto [slot, axis] : { std::pair { 3, 2 }, { 3, -1 }, { -1, 0 }, { numSlots, 0 } })
        chain.randomizeSteps (slot, axis, random, *this);
    EXPECT_EQ (everySlot(), others);
    EXPECT_EQ (outsideNotices, 1);
}

// The chain plays each slot's sequencers at the rate, length and direction of the slot's rows,
// and publishes the playing steps, without allocating.
TEST_F (ChainEditFixture, ProcessingPlaysTheSequencersByTheirRowsWithoutAllocating)
{
    chain.prepare (48000.0, 256);
    raw[0][effectType].store (1.0f);
    raw[0][xSeqActive].store (1.0f);
    raw[0][xSeqDivisions].store (16.0f);
    raw[0][xSeqSteps].store (2.0f);
    raw[0][xSeqDirection].store (1.0f);
    TorvelleTest::TestPlayHead playHead;

    juce::AudioBuffer<float> buffer (2, 256);
    std::vector<std::pair<int, int>> playedAndExpected;
    playedAndExpected.reserve (100);
    {
        TorvelleTest::ScopedAllocationCounter allocations;
        for (int block = 0; block < 100; ++block)
        {
            playHead.time = block * 256;
            buffer.clear();
            chain.process (buffer, &playHead);
            chain.publishPlayingSteps();
            // A sixteenth at 120 bpm lasts 6000 samples; two steps played backwards.
            const auto lastSample = playHead.time + 255;
            playedAndExpected.emplace_back (steps.getPlayingStep (0, 0), 1 - (int) ((lastSample % 12000) / 6000));
        }
        EXPECT_EQ (allocations.getCount(), 0u);
    }

    for (size_t block = 0; block < playedAndExpected.size(); ++block)
        EXPECT_EQ (playedAndExpected[block].first, playedAndExpected[block].second) << "block " << block;
}
