#include "chain/ChainTestSupport.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// A knob of the editor with the parameter it is bound to.
struct KnobBinding
{
    const char* name;
    const char* parameterId;
    RotaryKnob& (*knob) (MainComponent&);
    // Whether the parameter's steps are fine enough to compare turns to within a small fraction of
    // the knob's travel; the sequencer knobs move by whole steps.
    bool continuous;
};

const KnobBinding knobs[] = {
    { "IN", "Input_Amp", [] (MainComponent& m) -> RotaryKnob& { return m.getFooter().inKnob.slider; }, true },
    { "OUT", "Output_Amp", [] (MainComponent& m) -> RotaryKnob& { return m.getFooter().outKnob.slider; }, true },
    { "MIX", "Dry_Wet", [] (MainComponent& m) -> RotaryKnob& { return m.getFooter().mixKnob.slider; }, true },
    { "RATE of slot 3's X", "x_seq_divisions_2",
      [] (MainComponent& m) -> RotaryKnob& { return m.getChainView().getBlock (2).sequencers[0].controls.sliders[SequencerControls::rate]; }, false },
    { "LENGTH of slot 4's Y", "y_seq_steps_3",
      [] (MainComponent& m) -> RotaryKnob& { return m.getChainView().getBlock (3).sequencers[1].controls.sliders[SequencerControls::length]; }, false },
    // By the interface's right edge, where a bubble centred over it would be cut off.
    { "LENGTH of slot 6's Y", "y_seq_steps_5",
      [] (MainComponent& m) -> RotaryKnob& { return m.getChainView().getBlock (5).sequencers[1].controls.sliders[SequencerControls::length]; }, false },
};

void PrintTo (const KnobBinding& binding, std::ostream* out) { *out << binding.name; }

// The whole editor at its design size, slot 3 showing its X steps, slots 4 and 6 their Y steps.
struct EditorKnobs : ::testing::Test
{
    EditorKnobs()
    {
        processor.getViewModes().replaceAll ({ 0, 0, 1, 2, 0, 2 });
        main.timerCallback();
    }

    ~EditorKnobs() override { juce::Typeface::clearTypefaceCache(); }

    juce::RangedAudioParameter& parameter (const KnobBinding& binding) { return *processor.getParameterTree().getParameter (binding.parameterId); }

    float value (const KnobBinding& binding)
    {
        auto& p = parameter (binding);
        return p.convertFrom0to1 (p.getValue());
    }

    void set (const KnobBinding& binding, float newValue)
    {
        auto& p = parameter (binding);
        p.setValueNotifyingHost (p.convertTo0to1 (newValue));
    }

    // Presses the knob in its middle and drags it up by each distance in turn, with or without
    // Shift, then lets go; returns how far along its travel the knob turned.
    double turn (RotaryKnob& knob, std::vector<std::pair<float, bool>> upwardMoves)
    {
        const auto before = knob.valueToProportionOfLength (knob.getValue());
        const auto shift = [] (bool held) { return held ? leftButton.withFlags (juce::ModifierKeys::shiftModifier) : leftButton; };
        const auto down = knob.getLocalBounds().getCentre().toFloat();
        auto at = down;
        knob.mouseDown (mouseEventAt (knob, at, shift (upwardMoves.front().second), down));
        for (const auto& [distance, held] : upwardMoves)
        {
            // In small steps, as a hand moves.
            for (int i = 0; i < 5; ++i)
            {
                at.y -= distance / 5.0f;
                knob.mouseDrag (mouseEventAt (knob, at, shift (held), down, true));
            }
        }
        knob.mouseUp (mouseEventAt (knob, at, shift (upwardMoves.back().second), down, true));
        return knob.valueToProportionOfLength (knob.getValue()) - before;
    }

    PresetFolder presets;
    TorvelleAudioProcessor processor;
    TorvelleAudioProcessorEditor editor { processor };
    MainComponent& main = editor.getMainComponent();
};

struct KnobReadoutCase
{
    int knob; // index into knobs
    float value;
    const char* text;
};

void PrintTo (const KnobReadoutCase& c, std::ostream* out) { *out << knobs[c.knob].name << " at " << c.value; }

struct KnobReadout : EditorKnobs, ::testing::WithParamInterface<KnobReadoutCase>
{
};
} // namespace

// The bubble shows the slider's text of its value, which must be the parameter's own text (what
// the host shows), with the unit the knob adds where the parameter has none.
TEST_P (KnobReadout, ShowsTheParametersOwnTextAboveTheKnobWhilePressed)
{
    const auto& c = GetParam();
    const auto& binding = knobs[c.knob];
    auto& knob = binding.knob (main);
    set (binding, c.value);
    ASSERT_EQ (knob.getCurrentPopupDisplay(), nullptr);

    Gesture press { knob };
    press.press (knob.getLocalBounds().getCentre().toFloat());

    auto* bubble = knob.getCurrentPopupDisplay();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getParentComponent(), &main) << "drawn over the whole interface";
    EXPECT_TRUE (bubble->isVisible());
    const auto knobArea = main.getLocalArea (&knob, knob.getLocalBounds());
    // The bubble's bounds leave 15 pixels around its body for the arrow, which points at the
    // bubble's middle, and the shadow, which may reach over the knob's edge.
    EXPECT_LT (bubble->getBounds().getCentreY(), knobArea.getY()) << "above the knob";
    EXPECT_TRUE (main.getLocalBounds().contains (bubble->getBounds().reduced (15))) << bubble->getBounds().toString();
    EXPECT_GT (bubble->getBounds().getCentreX(), knobArea.getX() + knobArea.getWidth() / 4) << "the arrow over the knob";
    EXPECT_LT (bubble->getBounds().getCentreX(), knobArea.getRight() - knobArea.getWidth() / 4) << "the arrow over the knob";

    auto& p = parameter (binding);
    EXPECT_FLOAT_EQ (value (binding), c.value) << "a press alone turns nothing";
    const auto unit = juce::String (binding.parameterId).contains ("_seq_steps") ? " steps" : "";
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), p.getText (p.getValue(), 0) + unit);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), c.text);

    press.release (knob.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (knob.getCurrentPopupDisplay(), nullptr) << "gone when let go";
}

INSTANTIATE_TEST_SUITE_P (Values, KnobReadout,
                          ::testing::Values (KnobReadoutCase { 0, -70.0f, "-INF dB" }, KnobReadoutCase { 0, -12.5f, "-12.50 dB" },
                                             KnobReadoutCase { 0, 6.0f, "+6.00 dB" }, KnobReadoutCase { 1, 0.0f, "+0.00 dB" },
                                             KnobReadoutCase { 1, -6.0f, "-6.00 dB" }, KnobReadoutCase { 2, 0.0f, "0.00 %" },
                                             KnobReadoutCase { 2, 37.5f, "37.50 %" }, KnobReadoutCase { 2, 100.0f, "100.00 %" },
                                             KnobReadoutCase { 3, 1.0f, "1/1" }, KnobReadoutCase { 3, 4.0f, "1/4" },
                                             KnobReadoutCase { 3, 16.0f, "1/16" }, KnobReadoutCase { 4, 2.0f, "2 steps" },
                                             KnobReadoutCase { 4, 16.0f, "16 steps" }, KnobReadoutCase { 5, 16.0f, "16 steps" }));

struct EveryKnob : EditorKnobs, ::testing::WithParamInterface<KnobBinding>
{
};

TEST_P (EveryKnob, FollowsTheValueWhileDraggedAndIsGoneAfterwards)
{
    const auto& binding = GetParam();
    auto& knob = binding.knob (main);
    parameter (binding).setValueNotifyingHost (0.1f);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();

    Gesture gesture { knob };
    gesture.press (centre);
    gesture.drag (centre - juce::Point<float> (0.0f, 100.0f));
    ASSERT_NE (knob.getCurrentPopupDisplay(), nullptr);
    EXPECT_GT (value (binding), parameter (binding).convertFrom0to1 (0.1f)) << "the drag turned the knob";
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()).upToFirstOccurrenceOf (" steps", false, false),
               parameter (binding).getText (parameter (binding).getValue(), 0)) << "the bubble shows the new value";

    gesture.release (centre - juce::Point<float> (0.0f, 100.0f));
    EXPECT_EQ (knob.getCurrentPopupDisplay(), nullptr);
}

TEST_P (EveryKnob, ADoubleClickReturnsTheParameterToItsDefaultInOneGesture)
{
    const auto& binding = GetParam();
    auto& knob = binding.knob (main);
    auto& p = parameter (binding);
    for (const auto start : { 0.0f, 0.3f, 1.0f })
    {
        SCOPED_TRACE (start);
        p.setValueNotifyingHost (start);
        GestureLog host (processor);

        knob.mouseDoubleClick (mouseEventAt (knob, knob.getLocalBounds().getCentre().toFloat(), leftButton));

        EXPECT_FLOAT_EQ (p.getValue(), p.getDefaultValue());
        EXPECT_EQ (host.gestures, oneGestureEach (processor, { binding.parameterId }));
        EXPECT_EQ (host.stateChanges, 0);
    }
}

// Shift makes a drag ten times finer: a Shift-drag turns the knob as far as a plain drag a tenth
// as long, also when Shift is pressed or let go during the drag, without a jump.
TEST_P (EveryKnob, AShiftDragTurnsItTenTimesFiner)
{
    const auto& binding = GetParam();
    auto& knob = binding.knob (main);

    struct Case
    {
        const char* name;
        std::vector<std::pair<float, bool>> moves; // upward distance, Shift held
        float plainDistance;                        // the plain drag that turns it as far
    };
    const Case cases[] = {
        { "Shift throughout", { { 100.0f, true } }, 10.0f },
        { "Shift pressed during the drag", { { 10.0f, false }, { 50.0f, true } }, 15.0f },
        { "Shift let go during the drag", { { 50.0f, true }, { 10.0f, false } }, 15.0f },
        { "down again with Shift", { { 30.0f, false }, { -100.0f, true } }, 20.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        parameter (binding).setValueNotifyingHost (0.3f);
        const auto plain = turn (knob, { { c.plainDistance, false } });
        EXPECT_GT (plain, 0.0);
        const auto plainValue = knob.getValue();

        parameter (binding).setValueNotifyingHost (0.3f);
        const auto fine = turn (knob, c.moves);

        if (binding.continuous)
            EXPECT_NEAR (fine, plain, 2.0e-4);
        else
            EXPECT_EQ (knob.getValue(), plainValue);
    }
}

TEST_P (EveryKnob, TheWheelTurnsItBothWaysOneGestureAtATime)
{
    const auto& binding = GetParam();
    auto& knob = binding.knob (main);
    auto& p = parameter (binding);
    p.setValueNotifyingHost (0.5f);
    GestureLog host (processor);
    const auto at = knob.getLocalBounds().getCentre().toFloat();
    auto time = juce::Time::getCurrentTime();

    const auto wheel = [&] (float deltaY)
    {
        // Each event its own time: the framework drops repeats of the same event.
        time += juce::RelativeTime::milliseconds (20);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, time,
                                  at, time, 0, false);
        knob.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
        return p.getValue();
    };

    const auto up = wheel (0.25f);
    EXPECT_GT (up, 0.5f);
    EXPECT_LT (wheel (-0.25f), up);
    EXPECT_EQ (host.gestures, (GestureLog::Sequences { { p.getParameterIndex(), "()()" } }));
}

INSTANTIATE_TEST_SUITE_P (Knobs, EveryKnob, ::testing::ValuesIn (knobs),
                          [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString(); });
