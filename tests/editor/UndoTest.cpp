/*
 * Checks the editor's undo history against whole-state snapshots of the processor. UndoFixture
 * builds a MainComponent over a harnessed processor whose slots all hold different pad, type and
 * step values, with two presets written to a preset folder. Each test snapshots the state, drives
 * a user action through the real components, and presses the undo and redo keys through
 * MainComponent::keyPressed. The parameterised suites run the same checks over a table of single
 * actions and a table of held mouse gestures. expectBlocksShow compares the drawn blocks with a
 * snapshot, so the views are checked as well as the processor.
 */
#include "chain/ChainTestSupport.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"
#include "ui/UiTestSupport.h"

#include "editor/MainComponent.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// Command+Z undoes; Command+Shift+Z and Command+Y both redo, and the first suite checks each redo
// key separately.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress otherRedoKey ('y', juce::ModifierKeys::commandModifier, 0);

// The whole interface on a processor whose slots all differ, so that an undo restoring the wrong
// slot or the wrong value shows.
struct UndoFixture : ::testing::Test
{
    UndoFixture()
    {
        // loadMidiPresets runs only after both files exist, so the preset written under MIDI/ is
        // in the set it reads.
        PresetFolder::write ("A First.tvlp", PresetFolder::document ("A First", { { "Output_Amp", -6.0f }, { "x_ctl_0", 0.9f } }));
        PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump", { { "Dry_Wet", 25.0f } }));
        processor.loadMidiPresets();

        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            // Worked values for slot 2: x 0.3, y 0.6, effect type 8; each slot differs from every
            // other, so a restore into the wrong slot changes what a snapshot or block shows.
            const auto n = (float) slot;
            set (Torvelle::slotParameterId (slot, Torvelle::xControl), 0.1f + 0.1f * n);
            set (Torvelle::slotParameterId (slot, Torvelle::yControl), 0.8f - 0.1f * n);
            set (Torvelle::slotParameterId (slot, Torvelle::effectType), 2.0f + 3.0f * n);
            // Only row 0 of each slot is written, with value (slot * 16 + k) / 100, so slot 1 step
            // 3 holds 0.19.
            for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
                processor.getSteps().setValue (slot, 0, k, (float) (slot * 16 + k) / 100.0f);
        }
        // Called once, after every direct setValue write and before the editor's first timer tick
        // reads the steps.
        processor.getSteps().markReplaced();
        main.setSize (980, 600);
        // Ticked by hand so the views take up the fixture state now rather than on a real timer.
        main.timerCallback();
    }

    // Takes the value in the parameter's own range and converts it to 0..1, so effectType 8 is
    // passed as 8, not as a normalised fraction.
    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    EffectBlockComponent& block (int slot) { return main.getChainView().getBlock (slot); }
    EffectBlockMetaComponent& meta (int slot) { return main.getChainView().getMeta (slot); }

    // The view change is a precondition, not the action under test; clearing the history
    // afterwards keeps it out of the undo steps that the canUndo checks count.
    void showSequencer (int slot, int mode)
    {
        click (meta (slot).getSelectButton (mode));
        processor.getEditHistory().clear();
        main.timerCallback();
    }

    // A refused key fails the test at once; the assertion returns only from this helper, so the
    // calling test still runs on.
    void press (const juce::KeyPress& key) { ASSERT_TRUE (main.keyPressed (key)); }

    // The blocks show a state: its view modes, pad positions, whole step rows and effect colours.
    void expectBlocksShow (StateSnapshot state)
    {
        const juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
        // Cuts one slot's row out of a flat vector: slot 2 reads the numSequencerSteps values
        // starting at index 2 * numSequencerSteps.
        const auto row = [] (const std::vector<float>& steps, int slot)
        {
            std::array<float, Torvelle::numSequencerSteps> values;
            std::copy_n (steps.begin() + slot * Torvelle::numSequencerSteps, values.size(), values.begin());
            return values;
        };

        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            SCOPED_TRACE ("slot " + std::to_string (slot));
            auto& shown = block (slot);
            EXPECT_EQ (shown.getViewMode(), state.viewModes[(size_t) slot]);
            EXPECT_FLOAT_EQ (shown.getPad().getPadX(), state.parameter (processor, Torvelle::slotParameterId (slot, Torvelle::xControl)));
            EXPECT_FLOAT_EQ (shown.getPad().getPadY(), state.parameter (processor, Torvelle::slotParameterId (slot, Torvelle::yControl)));
            EXPECT_EQ (shown.sequencers[0].steps, row (state.stepsX, slot));
            EXPECT_EQ (shown.sequencers[1].steps, row (state.stepsY, slot));
            // The stored type is rounded to an index into the type table, whose category picks the
            // colour the block must show.
            const auto type = juce::roundToInt (state.parameter (processor, Torvelle::slotParameterId (slot, Torvelle::effectType)));
            EXPECT_EQ (shown.getEffectColour(), juce::Colour (table->categoryColours[(size_t) table->entries[(size_t) type].category]));
        }
    }

    // Declaration order is construction order: host, and with it processor, exist before main is
    // built over them, and main is destroyed first.
    EditorLook look;
    PresetFolder presets;
    TorvelleTest::ProcessorHarness host;
    TorvelleAudioProcessor& processor = host.processor;
    MainComponent main { processor };
};

// One table row: perform is the action under test, and prepare runs before the before-snapshot.
struct UserAction
{
    const char* name;
    std::function<void (UndoFixture&)> perform;
    // What the action needs first, not part of it.
    std::function<void (UndoFixture&)> prepare = [] (UndoFixture&) {};
};

const UserAction userActions[] = {
    { "PadDrag", [] (UndoFixture& f) {
          // Press, two moves and a release on block 2 form one mouse gesture, which must undo as a
          // single step.
          auto pad = blockGesture (f.block (2));
          pad.press ({ 30.0f, 30.0f });
          pad.drag ({ 60.0f, 90.0f });
          pad.drag ({ 100.0f, 20.0f });
          pad.release ({ 110.0f, 40.0f });
      } },
    { "KnobDrag", [] (UndoFixture& f) { drag (f.main.getFooter().outKnob.slider, { 20.0f, 30.0f }, { 20.0f, 0.0f }); } },
    { "StepStroke", [] (UndoFixture& f) {
          auto stroke = blockGesture (f.block (1));
          // The stroke runs from the centre of step 2 to just inside step 9, so several steps
          // change in one gesture.
          const auto from = f.block (1).getStepEditor().getStepBounds (2).getCentre().toFloat();
          const auto to = f.block (1).getStepEditor().getStepBounds (9).getPosition().toFloat().translated (1.0f, 3.0f);
          stroke.press (from);
          stroke.drag ((from + to) / 2.0f);
          stroke.release (to);
      },
      [] (UndoFixture& f) { f.showSequencer (1, EffectBlockComponent::xSequenceMode); } },
    { "TileDrop", [] (UndoFixture& f) { f.block (4).itemDropped ({ juce::var (17), nullptr, { 80, 80 } }); } },
    { "EffectMove", [] (UndoFixture& f) {
          // The source is block 4, dropped onto block 1.
          f.block (1).itemDropped ({ EffectBlockComponent::slotDragDescription, &f.block (4), { 80, 80 } });
      } },
    { "BypassClick", [] (UndoFixture& f) { click (f.meta (3).getToggle (0)); } },
    { "ViewChange", [] (UndoFixture& f) { click (f.meta (5).getSelectButton (2)); } },
    { "StepRandomButton", [] (UndoFixture& f) { click (f.block (0).sequencers[1].controls.randomButton); },
      [] (UndoFixture& f) { f.showSequencer (0, EffectBlockComponent::ySequenceMode); } },
    { "RandomizeAll", [] (UndoFixture& f) { click (f.main.getFooter().randomizerView.getActionButton (3)); } },
    { "Reset", [] (UndoFixture& f) { f.main.getConfigMenuController().menuItemChosen (ConfigMenuController::resetItem); } },
    { "NextPresetArrow", [] (UndoFixture& f) { click (*f.main.getHeader().nextButton); } },
    { "ProgramChange", [] (UndoFixture& f) {
          // Program 0 on channel 1 reaches the processor through a processed audio block, not
          // through the interface.
          juce::MidiBuffer midi;
          midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
          f.host.process (noise (256), 0, midi);
      } },
};

// Lets the test output show each parameter by its name.
void PrintTo (const UserAction& action, std::ostream* out) { *out << action.name; }

class UndoEachAction : public UndoFixture, public ::testing::WithParamInterface<UserAction>
{
};
} // namespace

// Every user action is one step of the history: Ctrl+Z brings back the exact state before it
// (parameters, steps, view modes, name), both redo keys the exact state after it, and the views
// follow at once.
TEST_P (UndoEachAction, IsOneStepThatUndoAndRedoRestoreExactly)
{
    // prepare runs before the snapshot, so its own changes count as part of the before state.
    GetParam().prepare (*this);
    const auto before = StateSnapshot::of (processor);
    GetParam().perform (*this);
    // Lets the editor finish any work it defers to its timer before the after-snapshot.
    main.timerCallback();
    const auto after = StateSnapshot::of (processor);
    // Stops an action that changes nothing from passing every later check.
    ASSERT_FALSE (after == before) << "the action changed nothing";

    press (undoKey);
    EXPECT_EQ (StateSnapshot::of (processor), before);
    // A single undo must empty the history; a second step left behind means the action was split.
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the action took more than one step";
    expectBlocksShow (before);
    EXPECT_EQ (main.getHeader().presetName.getText(), before.presetName);

    press (redoKey);
    EXPECT_EQ (StateSnapshot::of (processor), after);
    expectBlocksShow (after);
    EXPECT_EQ (main.getHeader().presetName.getText(), after.presetName);
    // Undo again, then redo with the other key, which must give the same after state and leave
    // nothing to redo.
    press (undoKey);
    press (otherRedoKey);
    EXPECT_EQ (StateSnapshot::of (processor), after);
    EXPECT_FALSE (processor.getEditHistory().canRedo());
}

INSTANTIATE_TEST_SUITE_P (Actions, UndoEachAction, ::testing::ValuesIn (userActions), [] (const auto& info) { return std::string (info.param.name); });

// The keys belong to the editor only as far as undo goes: anything else goes on to the host.
TEST_F (UndoFixture, OtherKeysAreLeftToTheHostAndNothingToUndoIsHarmless)
{
    // A bare 'z' and space must go back unclaimed so the host can use them.
    EXPECT_FALSE (main.keyPressed (juce::KeyPress ('z', 0, 'z')));
    EXPECT_FALSE (main.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    const auto before = StateSnapshot::of (processor);
    // With nothing to undo or redo, both keys are still claimed by press and leave the state as it
    // was.
    press (undoKey);
    press (redoKey);
    EXPECT_EQ (StateSnapshot::of (processor), before);
}

// Closing the editor in the middle of a pad drag still ends the action, so undo keeps working.
TEST_F (UndoFixture, AnEditorClosedMidDragLeavesAWorkingHistory)
{
    const auto before = StateSnapshot::of (processor);
    {
        // The braces destroy this second editor while its pad drag is still held, with no release
        // ever sent.
        MainComponent second { processor };
        second.setSize (980, 600);
        auto pad = blockGesture (second.getChainView().getBlock (0));
        pad.press ({ 30.0f, 30.0f });
        pad.drag ({ 90.0f, 50.0f });
    }
    // The interrupted drag must still have been closed into one undo step that the first editor
    // can take back.
    ASSERT_TRUE (processor.getEditHistory().canUndo());
    press (undoKey);
    EXPECT_EQ (StateSnapshot::of (processor), before);
}

namespace
{
// A mouse gesture that Ctrl+Z interrupts: pressed, moved once before the key and once after it,
// then let go; and the parameters it touches, each in one gesture for the host.
struct HeldGesture
{
    const char* name;
    std::function<Gesture (UndoFixture&)> gesture;
    // The points for the press, the move before the undo key and the move after it; the release
    // reuses afterKey.
    juce::Point<float> press, beforeKey, afterKey;
    // Parameter IDs the host must see in exactly one gesture each; the StepStroke entry lists
    // none.
    std::vector<juce::String> gestures;
    std::function<void (UndoFixture&)> prepare = [] (UndoFixture&) {};
};

const HeldGesture heldGestures[] = {
    { "PadDrag", [] (UndoFixture& f) { return blockGesture (f.block (2)); }, { 30.0f, 30.0f }, { 60.0f, 90.0f }, { 100.0f, 20.0f },
      { "x_ctl_2", "y_ctl_2" } },
    { "KnobDrag", [] (UndoFixture& f) { return Gesture { f.main.getFooter().outKnob.slider }; }, { 20.0f, 30.0f }, { 20.0f, 15.0f },
      { 20.0f, 0.0f }, { "Output_Amp" } },
    { "StepStroke", [] (UndoFixture& f) { return blockGesture (f.block (1)); }, { 30.0f, 30.0f }, { 60.0f, 10.0f }, { 100.0f, 50.0f },
      {}, [] (UndoFixture& f) { f.showSequencer (1, EffectBlockComponent::xSequenceMode); } },
};

void PrintTo (const HeldGesture& held, std::ostream* out) { *out << held.name; }

class UndoDuringAGesture : public UndoFixture, public ::testing::WithParamInterface<HeldGesture>
{
};
} // namespace

// Ctrl+Z while the mouse button is still down is refused: neither the gesture so far nor the action
// before it is undone, and the host's gesture stays one. The gesture then ends as one step of its
// own, which the next Ctrl+Z takes back whole, the moves before the key included.
TEST_P (UndoDuringAGesture, IsRefusedAndTheGestureStaysOneStep)
{
    const auto& held = GetParam();
    held.prepare (*this);
    const auto beforeEarlier = StateSnapshot::of (processor);
    // An earlier action, so an undo that reached past the open gesture would show in the state.
    click (meta (3).getToggle (0));
    const auto beforeGesture = StateSnapshot::of (processor);
    ASSERT_FALSE (beforeGesture == beforeEarlier);

    // Records the host gestures from here on, covering only the held gesture.
    GestureLog host (processor);
    auto gesture = held.gesture (*this);
    gesture.press (held.press);
    gesture.drag (held.beforeKey);
    const auto during = StateSnapshot::of (processor);
    ASSERT_FALSE (during == beforeGesture) << "the gesture changed nothing before the key";

    // Both keys are refused while the button is down: the state stays at the mid-gesture snapshot.
    press (undoKey);
    EXPECT_EQ (StateSnapshot::of (processor), during);
    press (redoKey);
    EXPECT_EQ (StateSnapshot::of (processor), during);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "nothing to undo while the gesture is open";

    gesture.drag (held.afterKey);
    gesture.release (held.afterKey);
    main.timerCallback();
    const auto afterGesture = StateSnapshot::of (processor);
    ASSERT_FALSE (afterGesture == during) << "the gesture went on after the key";
    // The key in the middle must not split the host's gesture into two begin/end pairs.
    EXPECT_EQ (host.gestures, oneGestureEach (processor, held.gestures));

    // The first undo takes back the whole gesture, moves before the key included; the second takes
    // back the toggle.
    press (undoKey);
    EXPECT_EQ (StateSnapshot::of (processor), beforeGesture);
    expectBlocksShow (beforeGesture);
    press (undoKey);
    EXPECT_EQ (StateSnapshot::of (processor), beforeEarlier);
    EXPECT_FALSE (processor.getEditHistory().canUndo());

    // Two redos restore both steps in order.
    press (redoKey);
    press (redoKey);
    EXPECT_EQ (StateSnapshot::of (processor), afterGesture);
}

INSTANTIATE_TEST_SUITE_P (Gestures, UndoDuringAGesture, ::testing::ValuesIn (heldGestures), [] (const auto& info) { return std::string (info.param.name); });
