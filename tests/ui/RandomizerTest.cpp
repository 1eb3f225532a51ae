/*
 * Drives the randomizer panel the way a user would, by clicking its buttons, and checks what each
 * action does to the processor's parameters and sequencer steps. A fixture builds a processor, an
 * effect chain view with its controller, and the randomizer view with its controller wired to
 * both. Each test takes a state snapshot and a gesture log before pressing, so the comparisons
 * afterwards see only what the press did. A second fixture opens and closes real editors to check
 * how the slot locks persist across editor lifetimes, preset loads and host state.
 */
#include "support/PresetFolder.h"
#include "support/StateSnapshot.h"
#include "ui/UiTestSupport.h"

#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/EffectChainController.h"
#include "editor/EffectChainView.h"
#include "editor/RandomizerController.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "ui/RandomizerView.h"

#include <gtest/gtest.h>

#include <set>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;
using Torvelle::SlotParameter;

// press hands the enumerator straight to getActionButton, so each enumerator's position picks
// which of the panel's action buttons is clicked.
enum Action
{
    xyAction,
    fxAction,
    seqAction,
    allAction
};

// fillSteps writes this value into every step and stepsAtSentinel counts exact matches, so a step
// still holding it after a press was never rewritten.
constexpr float sentinelStep = 0.3125f;

struct RandomizerFixture : ::testing::Test
{
    // The randomizer starts from the locks the processor stores, and the chain is refreshed once
    // so the views begin in step with the processor.
    RandomizerFixture()
    {
        chainView.setBounds (0, 0, 980, 238);
        panel.setBounds (0, 0, 245, 88);
        randomizer.setLockedSlots (processor.getRandomizerLocks());
        chain.refresh();
    }

    // Turns a slot and a per-slot parameter into the processor's parameter index, the form
    // GestureLog records, so expected gesture lists use the same numbers the host sees.
    int index (SlotParameter parameter, int slot) { return parameterIndex (processor, Torvelle::slotParameterId (slot, parameter)); }

    // Every slot starts locked and only the listed ones are cleared: lockAllBut ({ 3 }) leaves
    // slot 3 alone open to randomizing, and lockAllBut ({}) locks them all.
    void lockAllBut (std::initializer_list<int> unlocked)
    {
        RandomizerController::LockFlags flags;
        flags.fill (true);
        for (const int slot : unlocked)
            flags[(size_t) slot] = false;
        randomizer.setLockedSlots (flags);
    }

    // Every action in these tests goes through a real button click, so the panel's wiring to the
    // controller is checked along with the controller itself.
    void press (Action action)
    {
        click (panel.getActionButton (action));
        chain.refresh(); // the controller's tick hands the new steps to the processor
    }

    // Every step of every slot at a value no random draw lands on by chance, shown in the views.
    void fillSteps()
    {
        // Both axes, 0 and 1, of every step of every slot are written, so any later step read can
        // be told apart from a fresh draw.
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int axis = 0; axis < 2; ++axis)
                for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
                    processor.getSteps().setValue (slot, axis, step, sentinelStep);
        processor.getSteps().markReplaced();
        chain.refresh();
    }

    // Counts over both axes, so a slot untouched by a press gives twice numSequencerSteps and a
    // slot rewritten in full gives 0.
    int stepsAtSentinel (int slot)
    {
        int count = 0;
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
            count += (processor.getSteps().getValue (slot, 0, step) == sentinelStep)
                   + (processor.getSteps().getValue (slot, 1, step) == sentinelStep);
        return count;
    }

    // Declared first, so it is constructed before the processor and destroyed after it.
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    EffectChainView chainView;
    // Members are built in declaration order, so chainView and processor must come before chain,
    // and chain and panel before randomizer, which takes references to them.
    EffectChainController chain { chainView, processor };
    RandomizerView panel;
    RandomizerController randomizer { processor, chain, panel };
};

// With every slot locked, none of the four actions may change the state or reach the host, neither
// a gesture nor a value change.
TEST_F (RandomizerFixture, WithEverySlotLockedNoActionChangesAnythingOrSendsAGesture)
{
    lockAllBut ({});
    fillSteps();
    // Taken after fillSteps, so the snapshot includes the sentinel steps and a rewritten step
    // would show up as a difference.
    const auto before = StateSnapshot::of (processor);
    // Created after setup, so the fill and lock calls above leave no entries in the log.
    GestureLog log (processor);

    for (const auto action : { xyAction, fxAction, seqAction, allAction })
        press (action);

    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_TRUE (log.begun.empty());
    EXPECT_TRUE (log.changed.empty());
}

TEST_F (RandomizerFixture, WithOneSlotUnlockedFxChangesOnlyThatSlotsType)
{
    lockAllBut ({ 3 });
    fillSteps();
    auto expected = StateSnapshot::of (processor);
    GestureLog log (processor);

    press (fxAction);

    // A single gesture on slot 3's effect type shows the fx action leaves that slot's X, Y and
    // sequencer settings alone as well as the locked slots.
    EXPECT_EQ (log.begun, std::vector<int> { index (Torvelle::effectType, 3) });
    EXPECT_EQ (log.ended, log.begun);

    // A draw may give the type the slot had, but ten in a row give several types.
    std::set<float> typesDrawn { parameterValue (processor, "fx_type_ctl_3") };
    // The first value plus nine more presses give ten draws; at least three distinct types shows
    // the action draws rather than stepping between a couple of values.
    for (int draw = 1; draw < 10; ++draw)
    {
        press (fxAction);
        typesDrawn.insert (parameterValue (processor, "fx_type_ctl_3"));
    }
    EXPECT_GE (typesDrawn.size(), 3u);

    // Everything else stays as it was.
    expected.parameter (processor, "fx_type_ctl_3") = parameterValue (processor, "fx_type_ctl_3");
    EXPECT_EQ (StateSnapshot::of (processor), expected);
}

// Slots 0, 2 and 5 are open; the expected gesture order is every effect type first, then X and Y,
// then the sequencer settings, each group in slot order.
TEST_F (RandomizerFixture, AllChangesTypesFirstThenXYThenSequencersOneGesturePairEach)
{
    lockAllBut ({ 0, 2, 5 });
    auto before = StateSnapshot::of (processor);
    GestureLog log (processor);

    press (allAction);

    // X and Y are drawn from a continuous range: the unlocked slots get new ones, the locked keep theirs.
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        const bool unlocked = slot == 0 || slot == 2 || slot == 5;
        for (const char* axis : { "x_ctl_", "y_ctl_" })
        {
            const auto id = axis + juce::String (slot);
            // Comparing the change test with the lock state checks both ways: an unlocked slot
            // must have moved and a locked one must not, each failure labelled with its id.
            EXPECT_EQ (parameterValue (processor, id) != before.parameter (processor, id), unlocked) << id;
        }
    }

    // Three types, then six X and Y controls, then eight sequencer settings for each of three
    // slots give 3 + 6 + 24 = 33 expected entries.
    std::vector<int> expected;
    const int unlocked[] = { 0, 2, 5 };
    for (const int slot : unlocked)
        expected.push_back (index (Torvelle::effectType, slot));
    for (const int slot : unlocked)
        for (const auto parameter : { Torvelle::xControl, Torvelle::yControl })
            expected.push_back (index (parameter, slot));
    for (const int slot : unlocked)
        for (const auto parameter : { Torvelle::xSeqDivisions, Torvelle::xSeqSteps, Torvelle::xSeqDirection, Torvelle::xSeqActive,
                                      Torvelle::ySeqDivisions, Torvelle::ySeqSteps, Torvelle::ySeqDirection, Torvelle::ySeqActive })
            expected.push_back (index (parameter, slot));

    // The begin and end lists must match in exact order, not just as sets, which is what checks
    // that groups are not interleaved.
    EXPECT_EQ (log.begun, expected);
    EXPECT_EQ (log.ended, expected);
    // Catches a parameter that was given two gestures, which matching begin and end lists alone
    // could let through.
    EXPECT_TRUE (log.eachPairedOnce());
}

TEST_F (RandomizerFixture, BypassAndTheGlobalParametersAreNeverTouched)
{
    // These are set before the log exists, so only the randomizer's own changes are recorded.
    setParameter (processor, "bypass_2", 1.0f);
    setParameter (processor, "Dry_Wet", 37.5f);
    setParameter (processor, "Input_Amp", -6.0f);
    setParameter (processor, "Output_Amp", 3.0f);
    GestureLog log (processor);

    // The fixture takes the fresh processor's locks, which the last test shows are all clear, so
    // every slot is open for these twenty presses.
    for (int round = 0; round < 5; ++round)
        for (const auto action : { xyAction, fxAction, seqAction, allAction })
            press (action);

    juce::Array<int> untouchable;
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        untouchable.add (index (Torvelle::bypass, slot));
    for (const char* id : { "Input_Amp", "Output_Amp", "Dry_Wet" })
        untouchable.add (parameterIndex (processor, id));
    // Checks every value change the host was told about, naming the parameter on failure.
    for (const int changed : log.changed)
        EXPECT_FALSE (untouchable.contains (changed)) << processor.getParameters()[changed]->getName (64);
    // Without this, a randomizer that did nothing would pass the loop above.
    EXPECT_FALSE (log.begun.empty());

    // The values are also read back, since a change made without notifying the host would not
    // appear in the log.
    EXPECT_EQ (parameterValue (processor, "bypass_2"), 1.0f);
    EXPECT_EQ (parameterValue (processor, "Dry_Wet"), 37.5f);
    EXPECT_EQ (parameterValue (processor, "Input_Amp"), -6.0f);
    EXPECT_EQ (parameterValue (processor, "Output_Amp"), 3.0f);
}

TEST_F (RandomizerFixture, SeqRewritesAll32StepsOfEveryUnlockedSlotAndLeavesLockedSlotsAlone)
{
    lockAllBut ({ 0, 2, 3, 5 });
    // Slot 1 is locked and slot 0 is open; giving them short step counts shows a press rewrites
    // every stored step, not just the active ones, and that a locked slot's count survives.
    setParameter (processor, "x_seq_steps_1", 4.0f);
    setParameter (processor, "x_seq_steps_0", 3.0f);
    fillSteps();
    // Reads the eight sequencer settings of each locked slot, 16 values in all, so they can be
    // compared after the press.
    const auto lockedSlotSettings = [this]
    {
        std::vector<float> values;
        for (const int slot : { 1, 4 })
            for (const auto parameter : { Torvelle::xSeqDivisions, Torvelle::xSeqSteps, Torvelle::xSeqDirection, Torvelle::xSeqActive,
                                          Torvelle::ySeqDivisions, Torvelle::ySeqSteps, Torvelle::ySeqDirection, Torvelle::ySeqActive })
                values.push_back (parameterValue (processor, Torvelle::slotParameterId (slot, parameter)));
        return values;
    };
    const auto lockedBefore = lockedSlotSettings();

    press (seqAction);

    for (const int slot : { 0, 2, 3, 5 })
    {
        // No sentinel left on either axis means every step of the open slot was drawn anew.
        EXPECT_EQ (stepsAtSentinel (slot), 0) << "slot " << slot;
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        {
            EXPECT_GE (processor.getSteps().getValue (slot, 0, step), 0.0f);
            EXPECT_LT (processor.getSteps().getValue (slot, 1, step), 1.0f);
        }
    }
    // Locked slots must still hold the sentinel on all 32 steps across both axes.
    for (const int slot : { 1, 4 })
        EXPECT_EQ (stepsAtSentinel (slot), 32) << "slot " << slot;
    EXPECT_EQ (lockedSlotSettings(), lockedBefore);
}

TEST_F (RandomizerFixture, SlotTogglesLockAndUnlockTheirSlots)
{
    // The fixture starts with nothing locked, so clicking a toggle switches its slot to locked.
    click (panel.getSlotToggle (1));
    click (panel.getSlotToggle (4));
    EXPECT_EQ (randomizer.getLockedSlots(), (RandomizerController::LockFlags { false, true, false, false, true, false }));

    click (panel.getSlotToggle (1));
    EXPECT_EQ (randomizer.getLockedSlots(), (RandomizerController::LockFlags { false, false, false, false, true, false }));
    // Toggle state is the inverse of the lock: toggle 1 is on again because slot 1 takes part, and
    // toggle 4 is off because slot 4 is locked.
    EXPECT_TRUE (panel.getSlotToggle (1).getToggleState());
    EXPECT_FALSE (panel.getSlotToggle (4).getToggleState());
}

TEST_F (RandomizerFixture, SlotTogglesTakeTheirEffectsCategoryColours)
{
    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> types;
    // One effect type per slot, spread through the table, so slots can fall in different
    // categories.
    const int typeOfSlot[] = { 0, 5, 9, 13, 17, 23 };
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::effectType), (float) typeOfSlot[slot]);

    randomizer.refreshSlotColours();

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        // The expected colour is looked up through the type's entry and its category, the same
        // table the panel is drawn from.
        const juce::Colour category (types->categoryColours[(size_t) types->entries[(size_t) typeOfSlot[slot]].category]);
        auto& toggle = panel.getSlotToggle (slot);
        // The category colour must appear both as the on background and as the off text, while the
        // on text and the off background are fixed for every slot.
        EXPECT_EQ (toggle.findColour (juce::TextButton::buttonOnColourId), category) << "slot " << slot;
        EXPECT_EQ (toggle.findColour (juce::TextButton::textColourOffId), category) << "slot " << slot;
        EXPECT_EQ (toggle.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff000000));
        EXPECT_EQ (toggle.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff272727));
    }
}

// Holds only a processor, so each test can build and destroy editors and watch what the processor
// keeps between them.
struct RandomizerLocks : ::testing::Test
{
    // Reads the toggles shown in the editor's footer; on means the slot takes part, the inverse of
    // a lock flag.
    static RandomizerController::LockFlags togglesOf (TorvelleAudioProcessorEditor& editor)
    {
        RandomizerController::LockFlags on {};
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            on[(size_t) slot] = editor.getMainComponent().getFooter().randomizerView.getSlotToggle (slot).getToggleState();
        return on;
    }

    PresetFolder presets;
    TorvelleAudioProcessor processor;
};

TEST_F (RandomizerLocks, SurviveClosingAndReopeningTheEditorButNotPresetsOrHostState)
{
    const RandomizerController::LockFlags allOn { true, true, true, true, true, true };
    const RandomizerController::LockFlags twoOff { false, true, false, false, true, false };
    {
        TorvelleAudioProcessorEditor editor (processor);
        EXPECT_EQ (togglesOf (editor), allOn) << "a new instance lets every slot take part";
        click (editor.getMainComponent().getFooter().randomizerView.getSlotToggle (1));
        click (editor.getMainComponent().getFooter().randomizerView.getSlotToggle (4));
    }
    EXPECT_EQ (processor.getRandomizerLocks(), twoOff);

    // A preset is written, loaded, and then the host state is saved and reloaded, all of which
    // must leave the locks untouched.
    PresetFolder::write ("P.tvlp", PresetFolder::document ("P"));
    processor.loadPresetFile (Torvelle::presetStore::presetFile (Torvelle::presetStore::presetsFolder(), "P"));
    juce::MemoryBlock hostState;
    processor.getStateInformation (hostState);
    processor.setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_EQ (processor.getRandomizerLocks(), twoOff) << "loading a preset or a host state keeps the locks";

    {
        TorvelleAudioProcessorEditor editor (processor);
        // The new editor shows toggles as the inverse of twoOff and its controller reports the
        // same locks, so both were seeded from the processor.
        EXPECT_EQ (togglesOf (editor), (RandomizerController::LockFlags { true, false, true, true, false, true }));
        EXPECT_EQ (editor.getMainComponent().getRandomizerController().getLockedSlots(), twoOff);
    }

    // A fresh processor given the same saved state ends with all locks clear, so the locks are not
    // written into the host state.
    TorvelleAudioProcessor restored;
    restored.setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_EQ (restored.getRandomizerLocks(), (RandomizerController::LockFlags {})) << "the host state does not carry the locks";
}
} // namespace
