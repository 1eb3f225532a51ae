#include "editor/KeyboardFixture.h"
#include "support/StateSnapshot.h"

#include <functional>
#include <limits>
#include <variant>
#include <vector>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
struct KeyboardEdit : KeyboardFixture
{
    KeyboardEdit()
    {
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::xControl), 0.5f);
            setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::yControl), 0.5f);
            setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::xSeqDivisions), 8.0f);
            for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
                processor.getSteps().setValue (slot, 0, step, 0.5f);
        }
        setParameter (processor, "Dry_Wet", 50.0f);
        setParameter (processor, "Output_Amp", 0.0f);
        processor.getSteps().markReplaced();
        main.timerCallback();
        processor.getEditHistory().clear();
    }

    float parameter (Torvelle::SlotParameter which, int slot) { return parameterValue (processor, Torvelle::slotParameterId (slot, which)); }
    float step (int slot, int index) { return processor.getSteps().getValue (slot, 0, index); }
};

// One press of a key on a focused control and what it should make of a value.
struct KeyEdit
{
    const char* name;
    std::function<juce::Component& (KeyboardEdit&)> focused; // shows what it needs and gives the control
    std::vector<juce::KeyPress> keys;                         // the last is the edit; those before it only prepare
    std::function<float (KeyboardEdit&)> value;
    float before, after;
    // What the host hears of the press: a gesture on each of these parameters, and this many
    // notices that the state changed outside the parameters.
    std::vector<juce::String> gestures;
    int stateChanges = 0;
};

juce::Component& pad (KeyboardEdit& f) { return f.pad (2); }
juce::Component& mixKnob (KeyboardEdit& f) { return f.main.getFooter().mixKnob.slider; }
juce::Component& outKnob (KeyboardEdit& f) { return f.main.getFooter().outKnob.slider; }
juce::Component& rateKnob (KeyboardEdit& f)
{
    f.show (3, EffectBlockComponent::xSequenceMode);
    return f.block (3).sequencers[0].controls.sliders[SequencerControls::rate];
}
juce::Component& steps (KeyboardEdit& f)
{
    f.show (1, EffectBlockComponent::xSequenceMode);
    return f.steps (1);
}

float padX (KeyboardEdit& f) { return f.parameter (Torvelle::xControl, 2); }
float padY (KeyboardEdit& f) { return f.parameter (Torvelle::yControl, 2); }
float mix (KeyboardEdit& f) { return parameterValue (f.processor, "Dry_Wet"); }
float output (KeyboardEdit& f) { return parameterValue (f.processor, "Output_Amp"); }
float rate (KeyboardEdit& f) { return f.parameter (Torvelle::xSeqDivisions, 3); }
float firstStep (KeyboardEdit& f) { return f.step (1, 0); }
float secondStep (KeyboardEdit& f) { return f.step (1, 1); }

using juce::KeyPress;
const std::vector<juce::String> padGestures { "x_ctl_2", "y_ctl_2" };
const std::vector<juce::String> stepGestures {};
const KeyEdit keyEdits[] = {
    // The pad: 1 % of its travel, a tenth of that with Shift; Up raises Y. Both axes are one touch.
    { "PadRight", pad, { arrow (KeyPress::rightKey) }, padX, 0.5f, 0.51f, padGestures },
    { "PadLeft", pad, { arrow (KeyPress::leftKey) }, padX, 0.5f, 0.49f, padGestures },
    { "PadUp", pad, { arrow (KeyPress::upKey) }, padY, 0.5f, 0.51f, padGestures },
    { "PadDown", pad, { arrow (KeyPress::downKey) }, padY, 0.5f, 0.49f, padGestures },
    { "PadShiftRight", pad, { arrow (KeyPress::rightKey, true) }, padX, 0.5f, 0.501f, padGestures },
    { "PadShiftDown", pad, { arrow (KeyPress::downKey, true) }, padY, 0.5f, 0.499f, padGestures },
    // Continuous knobs: 1 % of the range, or a tenth of it with Shift, at least one interval.
    { "MixUp", mixKnob, { arrow (KeyPress::upKey) }, mix, 50.0f, 51.0f, { "Dry_Wet" } },
    { "MixShiftLeft", mixKnob, { arrow (KeyPress::leftKey, true) }, mix, 50.0f, 49.9f, { "Dry_Wet" } },
    { "OutputDown", outKnob, { arrow (KeyPress::downKey) }, output, 0.0f, -0.76f, { "Output_Amp" } },
    { "OutputShiftRight", outKnob, { arrow (KeyPress::rightKey, true) }, output, 0.0f, 0.076f, { "Output_Amp" } },
    // A stepped knob moves one value, with Shift too.
    { "RateUp", rateKnob, { arrow (KeyPress::upKey) }, rate, 8.0f, 9.0f, { "x_seq_divisions_3" } },
    { "RateShiftDown", rateKnob, { arrow (KeyPress::downKey, true) }, rate, 8.0f, 7.0f, { "x_seq_divisions_3" } },
    // The step editor: Up and Down change the selected step, Left and Right choose it. Steps are no
    // parameter: the host hears of each change as one notice.
    { "StepUp", steps, { arrow (KeyPress::upKey) }, firstStep, 0.5f, 0.51f, stepGestures, 1 },
    { "StepShiftDown", steps, { arrow (KeyPress::downKey, true) }, firstStep, 0.5f, 0.499f, stepGestures, 1 },
    { "NextStepUp", steps, { arrow (KeyPress::rightKey), arrow (KeyPress::upKey) }, secondStep, 0.5f, 0.51f, stepGestures, 1 },
    { "BackToFirstStepDown", steps, { arrow (KeyPress::rightKey), arrow (KeyPress::leftKey, true), arrow (KeyPress::downKey) },
      firstStep, 0.5f, 0.49f, stepGestures, 1 },
};

void PrintTo (const KeyEdit& edit, std::ostream* out) { *out << edit.name; }

class EachKeyEdit : public KeyboardEdit, public ::testing::WithParamInterface<KeyEdit>
{
};
} // namespace

// Each press changes the value by its step, reaches the host as one gesture on each parameter it
// moves (or one notice for steps), and Ctrl+Z pressed on the same control takes back exactly that press.
TEST_P (EachKeyEdit, MovesTheValueByOneStepAndIsOneUndoStep)
{
    const auto& edit = GetParam();
    auto& control = edit.focused (*this);
    focus (control);
    const auto& keys = edit.keys;
    for (size_t k = 0; k + 1 < keys.size(); ++k)
        ASSERT_TRUE (press (keys[k]));
    ASSERT_FLOAT_EQ (edit.value (*this), edit.before);
    const auto before = StateSnapshot::of (processor);

    GestureLog host (processor);
    ASSERT_TRUE (press (keys.back()));
    EXPECT_NEAR (edit.value (*this), edit.after, 1.0e-5f);
    EXPECT_EQ (host.gestures, oneGestureEach (processor, edit.gestures));
    EXPECT_EQ (host.stateChanges, edit.stateChanges);
    main.timerCallback();

    ASSERT_TRUE (press (undoKey)) << "Ctrl+Z passes the focused control by";
    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the press took more than one step";
}

INSTANTIATE_TEST_SUITE_P (Keys, EachKeyEdit, ::testing::ValuesIn (keyEdits), [] (const auto& info) { return std::string (info.param.name); });

// At the end of its travel a press changes nothing, tells the host nothing and leaves nothing to undo.
TEST_F (KeyboardEdit, PadAndKnobsStopAtTheirEnds)
{
    setParameter (processor, Torvelle::slotParameterId (0, Torvelle::xControl), 1.0f);
    setParameter (processor, Torvelle::slotParameterId (0, Torvelle::yControl), 0.0f);
    setParameter (processor, "Dry_Wet", 100.0f);
    setParameter (processor, "Input_Amp", -70.0f);
    main.timerCallback();
    processor.getEditHistory().clear();
    const auto before = StateSnapshot::of (processor);
    GestureLog gestures (processor);

    focus (pad (0));
    EXPECT_TRUE (press (arrow (juce::KeyPress::rightKey)));
    EXPECT_TRUE (press (arrow (juce::KeyPress::downKey, true)));
    focus (main.getFooter().mixKnob.slider);
    EXPECT_TRUE (press (arrow (juce::KeyPress::upKey)));
    focus (main.getFooter().inKnob.slider);
    EXPECT_TRUE (press (arrow (juce::KeyPress::leftKey, true)));

    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_TRUE (gestures.begun.empty());
    EXPECT_EQ (gestures.stateChanges, 0);
    EXPECT_FALSE (processor.getEditHistory().canUndo());
}

// Thousandths, not sums of floats: ninety-nine presses make exactly 0.99 and a hundred exactly 1,
// and a hundred back exactly 0; only the selected Y step moves.
TEST_F (KeyboardEdit, AHundredPressesRunAStepFromNothingToFullExactly)
{
    show (0, EffectBlockComponent::ySequenceMode);
    focus (steps (0));
    for (int k = 0; k < 20; ++k)
        press (arrow (juce::KeyPress::rightKey));
    ASSERT_EQ (steps (0).getSelectedStep(), 15);
    ASSERT_EQ (processor.getSteps().getValue (0, 1, 15), 0.0f);

    for (int k = 0; k < 99; ++k)
        press (arrow (juce::KeyPress::upKey));
    EXPECT_EQ (processor.getSteps().getValue (0, 1, 15), 0.99f);
    press (arrow (juce::KeyPress::upKey));
    EXPECT_EQ (processor.getSteps().getValue (0, 1, 15), 1.0f);
    for (int k = 0; k < 20; ++k)
        press (arrow (juce::KeyPress::upKey));
    EXPECT_EQ (processor.getSteps().getValue (0, 1, 15), 1.0f);

    for (int k = 0; k < 99; ++k)
        press (arrow (juce::KeyPress::downKey));
    EXPECT_EQ (processor.getSteps().getValue (0, 1, 15), 0.01f);
    press (arrow (juce::KeyPress::downKey));
    EXPECT_EQ (processor.getSteps().getValue (0, 1, 15), 0.0f);

    for (int step = 0; step < 15; ++step)
        EXPECT_EQ (processor.getSteps().getValue (0, 1, step), 0.0f) << step;
    EXPECT_EQ (processor.getSteps().getValue (0, 0, 15), 0.5f) << "the X steps stay as they were";
}

// The selection stays on the sixteen steps: Left on the first and Right on the last keep it there,
// take the key, and change nothing; Up then edits the step at that end, never the one at the other.
TEST_F (KeyboardEdit, TheStepSelectionStopsAtBothEnds)
{
    show (1, EffectBlockComponent::xSequenceMode);
    focus (steps (1));
    ASSERT_EQ (steps (1).getSelectedStep(), 0);

    struct End
    {
        int key, selected, otherEnd;
    };
    for (const auto& end : { End { juce::KeyPress::leftKey, 0, 15 }, End { juce::KeyPress::rightKey, 15, 0 } })
    {
        SCOPED_TRACE (end.selected + 1);
        for (int k = 0; k < 20; ++k)
            press (arrow (end.key));
        const auto before = StateSnapshot::of (processor);
        GestureLog host (processor);
        EXPECT_TRUE (press (arrow (end.key)));
        EXPECT_TRUE (press (arrow (end.key, true)));
        EXPECT_EQ (steps (1).getSelectedStep(), end.selected);
        EXPECT_EQ (StateSnapshot::of (processor), before);
        EXPECT_TRUE (host.gestures.empty());
        EXPECT_EQ (host.stateChanges, 0);
        EXPECT_FALSE (processor.getEditHistory().canUndo());

        EXPECT_TRUE (press (arrow (juce::KeyPress::upKey)));
        EXPECT_EQ (step (1, end.selected), 0.51f);
        EXPECT_EQ (step (1, end.otherEnd), 0.5f);
        EXPECT_EQ (step (1, end.selected == 0 ? 1 : 14), 0.5f) << "its neighbour";
        ASSERT_TRUE (press (undoKey));
    }
}

// Keys the focused control has no use for go on to the editor and the host.
TEST_F (KeyboardEdit, OtherKeysPassTheControlsBy)
{
    show (2, EffectBlockComponent::xSequenceMode);
    const auto before = StateSnapshot::of (processor);
    for (auto* control : std::initializer_list<juce::Component*> { &pad (1), &steps (2), &main.getFooter().inKnob.slider,
                                                                   &main.getPicker().getMiniature (0, 1), &strip (2).getToggle (0) })
    {
        focus (*control);
        for (const auto& key : { juce::KeyPress ('a', 0, 'a'), juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier, 0),
                                 juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress ('9', 0, '9') })
            EXPECT_FALSE (press (key)) << control->getTitle() << ": " << key.getTextDescription();
    }
    EXPECT_EQ (StateSnapshot::of (processor), before);
}

// Arrows pressed while a sequencer control has the focus are that control's, never the block's.
TEST_F (KeyboardEdit, ArrowsOnTheBlocksButtonsLeaveTheStepsAlone)
{
    show (1, EffectBlockComponent::xSequenceMode);
    focus (block (1).sequencers[0].controls.randomButton);
    EXPECT_FALSE (press (arrow (juce::KeyPress::upKey)));
    EXPECT_EQ (step (1, 0), 0.5f);
}

namespace
{
// A button pressed from the keyboard and what it changes.
struct ButtonPress
{
    const char* name;
    std::function<juce::Button& (KeyboardEdit&)> button;
    std::function<float (KeyboardEdit&)> value;
    float after;
};

const ButtonPress buttonPresses[] = {
    { "Bypass", [] (KeyboardEdit& f) -> juce::Button& { return f.strip (3).getToggle (0); },
      [] (KeyboardEdit& f) { return f.parameter (Torvelle::bypass, 3); }, 1.0f },
    { "YSequencerSwitch", [] (KeyboardEdit& f) -> juce::Button& { return f.strip (0).getToggle (2); },
      [] (KeyboardEdit& f) { return f.parameter (Torvelle::ySeqActive, 0); }, 1.0f },
    { "ShowXSteps", [] (KeyboardEdit& f) -> juce::Button& { return f.strip (4).getSelectButton (1); },
      [] (KeyboardEdit& f) { return (float) f.processor.getViewModes().get (4); }, 1.0f },
    { "Direction", [] (KeyboardEdit& f) -> juce::Button& {
          f.show (5, EffectBlockComponent::xSequenceMode);
          return f.block (5).sequencers[0].controls.directionButton;
      },
      [] (KeyboardEdit& f) { return f.parameter (Torvelle::xSeqDirection, 5); }, 1.0f },
    { "RandomSteps", [] (KeyboardEdit& f) -> juce::Button& {
          f.show (1, EffectBlockComponent::xSequenceMode);
          return f.block (1).sequencers[0].controls.randomButton;
      },
      [] (KeyboardEdit& f) { return (float) (f.step (1, 0) != 0.5f || f.step (1, 1) != 0.5f); }, 1.0f },
    { "RandomizeEffects", [] (KeyboardEdit& f) -> juce::Button& { return f.main.getFooter().randomizerView.getActionButton (1); },
      [] (KeyboardEdit& f) {
          int changed = 0;
          for (int slot = 0; slot < Torvelle::numSlots; ++slot)
              changed += f.parameter (Torvelle::effectType, slot) != 0.0f;
          return (float) (changed > 0);
      },
      1.0f },
};

class EachButtonKey : public KeyboardEdit, public ::testing::WithParamInterface<std::tuple<ButtonPress, juce::KeyPress>>
{
};
} // namespace

TEST_P (EachButtonKey, PressesTheFocusedButtonAsOneUndoStep)
{
    const auto& [buttonPress, key] = GetParam();
    auto& button = buttonPress.button (*this);
    tabTo (button);
    const auto before = StateSnapshot::of (processor);
    ASSERT_NE (buttonPress.value (*this), buttonPress.after);

    EXPECT_TRUE (press (key));
    main.timerCallback();
    EXPECT_EQ (buttonPress.value (*this), buttonPress.after);

    ASSERT_TRUE (press (undoKey));
    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the press took more than one step";
}

// After a click Space is left to the host, whose transport it usually starts; Return still presses.
TEST_F (KeyboardEdit, AfterAClickSpaceGoesOnToTheHost)
{
    auto& bypass = strip (1).getToggle (0);
    window.click (bypass);
    dispatchPendingMessages();
    ASSERT_TRUE (bypass.hasKeyboardFocus (false));
    ASSERT_EQ (parameter (Torvelle::bypass, 1), 1.0f);

    EXPECT_FALSE (press (spaceKey));
    EXPECT_EQ (parameter (Torvelle::bypass, 1), 1.0f);
    EXPECT_TRUE (press (returnKey));
    EXPECT_EQ (parameter (Torvelle::bypass, 1), 0.0f);

    auto& tile = main.getPicker().getMiniature (0, 2);
    window.click (tile);
    EXPECT_FALSE (press (spaceKey));
    EXPECT_TRUE (main.getPicker().getBubble().getBounds().isEmpty());
}

INSTANTIATE_TEST_SUITE_P (Buttons, EachButtonKey, ::testing::Combine (::testing::ValuesIn (buttonPresses), ::testing::Values (spaceKey, returnKey)),
                          [] (const auto& info) {
                              return std::string (std::get<0> (info.param).name) + (std::get<1> (info.param) == spaceKey ? "Space" : "Return");
                          });

// A number key on a tile puts its effect into that slot, as dropping the tile on the slot's block
// would, as one undo step; keys past the last slot do nothing.
TEST_F (KeyboardEdit, NumberKeysOnATilePutItsEffectIntoThatSlot)
{
    auto& verb = main.getPicker().getMiniature (2, 3);
    focus (verb);

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        const auto before = StateSnapshot::of (processor);
        ASSERT_TRUE (press (juce::KeyPress ('1' + slot, 0, (juce::juce_wchar) ('1' + slot))));
        EXPECT_EQ (parameter (Torvelle::effectType, slot), (float) verb.getTypeIndex());

        auto expected = before;
        expected.parameters[(size_t) (slot * Torvelle::numSlotParameters + Torvelle::effectType)] = (float) verb.getTypeIndex();
        EXPECT_EQ (StateSnapshot::of (processor), expected) << "only slot " << slot << "'s type changes";

        ASSERT_TRUE (press (undoKey));
        EXPECT_EQ (StateSnapshot::of (processor), before);
        EXPECT_FALSE (processor.getEditHistory().canUndo());
        focus (verb);
    }

    EXPECT_FALSE (press (juce::KeyPress ('7', 0, '7')));
    EXPECT_FALSE (press (juce::KeyPress ('0', 0, '0')));
}

// Space (once Tab has brought the focus) or Return on a tile shows the effect's description next to
// it, as a right-click does.
TEST_F (KeyboardEdit, SpaceOnATileShowsItsDescription)
{
    auto& picker = main.getPicker();
    auto& tile = picker.getMiniature (1, 2);
    tabTo (tile);
    ASSERT_TRUE (picker.getBubble().getBounds().isEmpty());
    EXPECT_TRUE (press (spaceKey));
    EXPECT_TRUE (picker.getBubble().getBounds().expanded (16).intersects (tile.getBounds())) << picker.getBubble().getBounds().toString();

    auto& other = picker.getMiniature (4, 0);
    focus (other);
    EXPECT_TRUE (press (returnKey));
    EXPECT_TRUE (picker.getBubble().getBounds().expanded (16).intersects (other.getBounds())) << picker.getBubble().getBounds().toString();
}

// Assistive technology reads and sets the pad and the selected step, each setting one undo step.
TEST_F (KeyboardEdit, AssistiveTechnologyReadsAndSetsThePadAndTheSteps)
{
    auto* padHandler = pad (2).getAccessibilityHandler();
    ASSERT_NE (padHandler, nullptr);
    EXPECT_EQ (padHandler->getTitle(), "Slot 3 pad");
    auto* padValue = padHandler->getValueInterface();
    EXPECT_EQ (padValue->getCurrentValueAsString(), "X 50.0 %, Y 50.0 %");
    EXPECT_FALSE (padValue->getRange().isValid());

    const auto before = StateSnapshot::of (processor);
    padValue->setValueAsString ("X 42 %, Y 7.5 %");
    EXPECT_NEAR (parameter (Torvelle::xControl, 2), 0.42f, 1.0e-6f);
    EXPECT_NEAR (parameter (Torvelle::yControl, 2), 0.075f, 1.0e-6f);
    ASSERT_TRUE (processor.getEditHistory().undo());
    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_FALSE (processor.getEditHistory().canUndo());

    show (2, EffectBlockComponent::xSequenceMode);
    steps (2).selectStep (4);
    auto* stepHandler = steps (2).getAccessibilityHandler();
    EXPECT_EQ (stepHandler->getTitle(), "Slot 3 X steps");
    auto* stepValue = stepHandler->getValueInterface();
    EXPECT_EQ (stepValue->getCurrentValueAsString(), "Step 5: 50.0 %");
    EXPECT_EQ (stepValue->getRange().getMinimumValue(), 0.0);
    EXPECT_EQ (stepValue->getRange().getMaximumValue(), 1.0);

    stepValue->setValue (0.25);
    EXPECT_EQ (processor.getSteps().getValue (2, 0, 4), 0.25f);
    stepValue->setValueAsString ("Step 5: 80 %");
    EXPECT_EQ (processor.getSteps().getValue (2, 0, 4), 0.8f);
    EXPECT_EQ (stepValue->getCurrentValue(), 0.8f);
}

namespace
{
// A value that assistive technology sets, as text or as a number, on a control of the editor, and
// the values it should leave: past the range they stop at its end; a text that does not read as
// the value does, or no number, leaves everything as it was (no "after").
struct TypedValue
{
    const char* name;
    std::function<juce::Component& (KeyboardEdit&)> control; // shows what it needs and gives the control
    std::variant<const char*, double> input;
    std::function<std::vector<float> (KeyboardEdit&)> values;
    std::vector<float> after;
};

juce::Component& selectedStep (KeyboardEdit& f)
{
    f.show (2, EffectBlockComponent::xSequenceMode);
    f.steps (2).selectStep (4);
    return f.steps (2);
}
juce::Component& lengthKnob (KeyboardEdit& f)
{
    setParameter (f.processor, Torvelle::slotParameterId (2, Torvelle::xSeqSteps), 8.0f);
    f.show (2, EffectBlockComponent::xSequenceMode);
    return f.block (2).sequencers[0].controls.sliders[SequencerControls::length];
}
juce::Component& inKnob (KeyboardEdit& f) { return f.main.getFooter().inKnob.slider; }

std::vector<float> padXY (KeyboardEdit& f) { return { padX (f), padY (f) }; }
std::vector<float> fifthStep (KeyboardEdit& f) { return { f.step (2, 4) }; }
std::vector<float> length (KeyboardEdit& f) { return { f.parameter (Torvelle::xSeqSteps, 2) }; }
std::vector<float> rateOf (KeyboardEdit& f) { return { rate (f) }; }
std::vector<float> mixOf (KeyboardEdit& f) { return { mix (f) }; }
std::vector<float> input (KeyboardEdit& f) { return { parameterValue (f.processor, "Input_Amp") }; }

const auto notANumber = std::numeric_limits<double>::quiet_NaN();
const auto infinity = std::numeric_limits<double>::infinity();

const TypedValue typedValues[] = {
    // The pad: X and Y in percent, from 50 % each.
    { "PadPastBothEnds", pad, "X 150 %, Y -20 %", padXY, { 1.0f, 0.0f } },
    { "PadBareNumbers", pad, "42, 7.5", padXY, { 0.42f, 0.075f } },
    { "PadInfinities", pad, "X -INF %, Y INF %", padXY, { 0.0f, 1.0f } },
    { "PadOneNumber", pad, "50", padXY, {} },
    { "PadRange", pad, "5-6", padXY, {} },
    { "PadThreeNumbers", pad, "X 10 %, Y 20 %, 30", padXY, {} },
    { "PadTwoPoints", pad, "X 1.2.3 %, Y 4 %", padXY, {} },
    { "PadNotANumber", pad, "X nan %, Y 10 %", padXY, {} },
    { "PadEmpty", pad, "", padXY, {} },
    { "PadAsANumber", pad, 0.7, padXY, {} },
    // The fifth X step of slot 3, in percent as text, from 0 to 1 as a number, from 50 %.
    { "StepAsRead", selectedStep, "Step 5: 80 %", fifthStep, { 0.8f } },
    { "StepAlone", selectedStep, "80", fifthStep, { 0.8f } },
    { "StepPastTheTop", selectedStep, "150 %", fifthStep, { 1.0f } },
    { "StepBelowTheBottom", selectedStep, "-20 %", fifthStep, { 0.0f } },
    { "StepRange", selectedStep, "5-6", fifthStep, {} },
    { "StepThreeNumbers", selectedStep, "Step 5: 80 % 3", fifthStep, {} },
    { "StepWords", selectedStep, "high", fifthStep, {} },
    { "StepEmpty", selectedStep, "", fifthStep, {} },
    { "StepNumberPastTheTop", selectedStep, 1.5, fifthStep, { 1.0f } },
    { "StepNumberBelowTheBottom", selectedStep, -0.5, fifthStep, { 0.0f } },
    { "StepInfinity", selectedStep, infinity, fifthStep, { 1.0f } },
    { "StepNotANumber", selectedStep, notANumber, fifthStep, {} },
    // Knobs: the length of slot 3's X sequencer from 8 steps, its rate from 1/8, MIX from 50 %
    // and IN from 0 dB.
    { "LengthAsRead", lengthKnob, "12 steps", length, { 12.0f } },
    { "LengthPastTheTop", lengthKnob, "99", length, { 16.0f } },
    { "LengthBelowTheBottom", lengthKnob, "1", length, { 2.0f } },
    { "LengthRange", lengthKnob, "5-6", length, {} },
    { "LengthWords", lengthKnob, "abc", length, {} },
    { "LengthEmpty", lengthKnob, "", length, {} },
    { "LengthNumber", lengthKnob, 7.0, length, { 7.0f } },
    { "LengthNotANumber", lengthKnob, notANumber, length, {} },
    { "RateNumber", rateKnob, "12", rateOf, { 12.0f } },
    { "RateNotANumber", rateKnob, "nan", rateOf, {} },
    { "MixPastTheTop", mixKnob, "150 %", mixOf, { 100.0f } },
    { "MixBelowTheBottom", mixKnob, "-20", mixOf, { 0.0f } },
    { "MixAsRead", mixKnob, "37.50 %", mixOf, { 37.5f } },
    { "MixWords", mixKnob, "abc", mixOf, {} },
    { "MixEmpty", mixKnob, "", mixOf, {} },
    { "MixNotANumber", mixKnob, notANumber, mixOf, {} },
    { "InputSilent", inKnob, "-INF dB", input, { -70.0f } },
    { "InputPastTheTop", inKnob, "+99 dB", input, { 6.0f } },
    { "InputRange", inKnob, "5-6", input, {} },
    { "InputInfinity", inKnob, -infinity, input, { -70.0f } },
};

void PrintTo (const TypedValue& typed, std::ostream* out) { *out << typed.name; }

class EachTypedValue : public KeyboardEdit, public ::testing::WithParamInterface<TypedValue>
{
};
} // namespace

// Whatever assistive technology sets, the value stays in its range and the control keeps showing a
// number: a value it can read is one undo step, anything else changes nothing, not even the text read.
TEST_P (EachTypedValue, StopsAtTheRangesEndsOrChangesNothing)
{
    const auto& typed = GetParam();
    auto& control = typed.control (*this);
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    auto& value = *handler->getValueInterface();
    const auto before = StateSnapshot::of (processor);
    const auto textBefore = value.getCurrentValueAsString();

    if (std::holds_alternative<const char*> (typed.input))
        value.setValueAsString (std::get<const char*> (typed.input));
    else
        value.setValue (std::get<double> (typed.input));

    EXPECT_TRUE (isSane (processor));
    if (typed.after.empty())
    {
        EXPECT_EQ (StateSnapshot::of (processor), before);
        EXPECT_EQ (value.getCurrentValueAsString(), textBefore);
        EXPECT_FALSE (processor.getEditHistory().canUndo());
        return;
    }

    const auto values = typed.values (*this);
    ASSERT_EQ (values.size(), typed.after.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR (values[i], typed.after[i], 1.0e-5f) << "value " << i;
    ASSERT_TRUE (processor.getEditHistory().undo());
    EXPECT_EQ (StateSnapshot::of (processor), before);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the setting took more than one step";
}

INSTANTIATE_TEST_SUITE_P (Values, EachTypedValue, ::testing::ValuesIn (typedValues), [] (const auto& info) { return std::string (info.param.name); });
