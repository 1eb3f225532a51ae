#include "editor/KeyboardFixture.h"

#include <set>
#include <vector>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
struct KeyboardFocus : KeyboardFixture
{
    // Every control in the order Tab should visit them: the header, the tiles row by row, slot by
    // slot the view the block shows (the pad, or the step editor and its sequencer controls) and
    // its strip, then the footer.
    std::vector<juce::Component*> expectedOrder()
    {
        auto& header = main.getHeader();
        std::vector<juce::Component*> order { header.prevButton.get(), &header.presetNameButton, header.nextButton.get(),
                                              header.configButton.get(), header.saveButton.get() };

        auto& picker = main.getPicker();
        for (int row = 0; row < picker.getNumRows(); ++row)
            for (int column = 0; column < picker.getRowLength (row); ++column)
                order.push_back (&picker.getMiniature (row, column));

        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            order.push_back (&shownView (block (slot)));
            for (auto& sequencer : block (slot).sequencers)
            {
                auto& controls = sequencer.controls;
                if (controls.directionButton.isVisible())
                    order.insert (order.end(), { &controls.sliders[SequencerControls::rate], &controls.sliders[SequencerControls::length],
                                                 &controls.directionButton, &controls.randomButton });
            }

            auto& meta = strip (slot);
            order.insert (order.end(), { &meta.getSelectButton (0), &meta.getSelectButton (1), &meta.getToggle (1),
                                         &meta.getSelectButton (2), &meta.getToggle (2), &meta.getToggle (0) });
        }

        auto& footer = main.getFooter();
        for (int i = 0; i < RandomizerView::numActions; ++i)
            order.push_back (&footer.randomizerView.getActionButton (i));
        for (int i = 0; i < RandomizerView::numSlotToggles; ++i)
            order.push_back (&footer.randomizerView.getSlotToggle (i));
        order.insert (order.end(), { &footer.inKnob.slider, &footer.outKnob.slider, &footer.mixKnob.slider });
        return order;
    }

    // Where Tab (or Shift+Tab) takes the focus, press after press, from the interface itself
    // holding it until it comes back round to where the first press took it.
    std::vector<juce::Component*> tabThrough (bool forwards)
    {
        focus (main);
        std::vector<juce::Component*> visited { window.tab (forwards) };
        for (int presses = 0; presses < 500; ++presses)
        {
            auto* next = window.tab (forwards);
            if (next == visited.front())
                return visited;
            visited.push_back (next);
        }
        ADD_FAILURE() << "Tab never came back round";
        return visited;
    }

    static std::string describe (const std::vector<juce::Component*>& order)
    {
        std::string text;
        for (auto* control : order)
            text += (control != nullptr ? control->getTitle() : juce::String ("(none)")).toStdString() + "\n";
        return text;
    }
};

// The accessible role each kind of control has.
juce::AccessibilityRole expectedRole (juce::Component& control)
{
    if (dynamic_cast<juce::Slider*> (&control) != nullptr || dynamic_cast<BlockView*> (&control) != nullptr)
        return juce::AccessibilityRole::slider;
    return juce::AccessibilityRole::button;
}
} // namespace

TEST_F (KeyboardFocus, TabVisitsEveryControlInLayoutOrderAndShiftTabGoesBack)
{
    // Slot 1 shows its X sequencer and slot 4 its Y sequencer; their controls follow their blocks.
    show (1, EffectBlockComponent::xSequenceMode);
    show (4, EffectBlockComponent::ySequenceMode);
    const auto expected = expectedOrder();
    ASSERT_EQ (expected.size(), 5u + 24u + 6u * 7u + 2u * 4u + 13u);

    const auto forwards = tabThrough (true);
    EXPECT_EQ (forwards, expected) << "got:\n" << describe (forwards) << "expected:\n" << describe (expected);

    auto backwards = tabThrough (false);
    std::reverse (backwards.begin(), backwards.end());
    EXPECT_EQ (backwards, expected) << "got:\n" << describe (backwards);
}

TEST_F (KeyboardFocus, ControlsOfAHiddenSequencerAreSkipped)
{
    show (1, EffectBlockComponent::xSequenceMode);
    show (1, EffectBlockComponent::padMode);
    focus (pad (1));
    EXPECT_EQ (window.tab(), &strip (1).getSelectButton (0));
}

TEST_F (KeyboardFocus, ClickingAControlGivesItTheKeyboard)
{
    auto& tile = main.getPicker().getMiniature (2, 1);
    window.click (tile);

    EXPECT_TRUE (tile.hasKeyboardFocus (false));
    EXPECT_FALSE (tile.hasFocusOutline()) << "a click brings no ring";
}

// When a block shows another view, as a loaded state or an undo makes it, the keyboard that was on
// the view or on its sequencer's controls stays in the block, on the view that shows now.
TEST_F (KeyboardFocus, TheKeyboardStaysInABlockWhoseViewChanges)
{
    const auto showInSlot3 = [this] (int mode)
    {
        processor.getViewModes().replaceAll ({ 0, 0, 0, mode, 0, 0 });
        main.timerCallback();
    };

    tabTo (pad (3));
    showInSlot3 (EffectBlockComponent::xSequenceMode);
    EXPECT_TRUE (steps (3).hasKeyboardFocus (false));
    showInSlot3 (EffectBlockComponent::ySequenceMode);
    EXPECT_TRUE (steps (3).hasKeyboardFocus (false));
    showInSlot3 (EffectBlockComponent::padMode);
    EXPECT_TRUE (pad (3).hasKeyboardFocus (false));

    showInSlot3 (EffectBlockComponent::ySequenceMode);
    focus (block (3).sequencers[1].controls.randomButton);
    showInSlot3 (EffectBlockComponent::xSequenceMode);
    EXPECT_TRUE (steps (3).hasKeyboardFocus (false));
}

// Every control names itself, has the role of its kind and, where it shows a value, gives it.
TEST_F (KeyboardFocus, EveryControlHasATitleAndTheRoleOfItsKind)
{
    show (0, EffectBlockComponent::xSequenceMode);
    show (5, EffectBlockComponent::ySequenceMode);
    std::set<juce::String> titles;

    for (auto* control : juce::KeyboardFocusTraverser().getAllComponents (&main))
    {
        auto* handler = control->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        const auto title = handler->getTitle();
        EXPECT_TRUE (title.isNotEmpty()) << typeid (*control).name();
        EXPECT_TRUE (titles.insert (title).second) << "two controls are called " << title;
        EXPECT_EQ (handler->getRole(), expectedRole (*control)) << title;

        if (auto* knob = dynamic_cast<juce::Slider*> (control))
        {
            ASSERT_NE (handler->getValueInterface(), nullptr) << title;
            EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), knob->getTextFromValue (knob->getValue())) << title;
        }
    }
    EXPECT_EQ (titles.size(), 5u + 24u + 6u * 7u + 2u * 4u + 13u);
}

// Knobs read out their parameter's own text, and the tiles the name and description of their effect.
TEST_F (KeyboardFocus, KnobsAndTilesReadOutWhatTheyStandFor)
{
    setParameter (processor, "Output_Amp", -12.0f);
    auto* outKnob = main.getFooter().outKnob.slider.getAccessibilityHandler();
    ASSERT_NE (outKnob, nullptr);
    auto* output = processor.getParameterTree().getParameter ("Output_Amp");
    EXPECT_EQ (outKnob->getValueInterface()->getCurrentValueAsString(), output->getText (output->getValue(), 0));
    EXPECT_TRUE (outKnob->getValueInterface()->getCurrentValueAsString().contains ("12"));

    show (2, EffectBlockComponent::xSequenceMode);
    auto* rate = block (2).sequencers[0].controls.sliders[SequencerControls::rate].getAccessibilityHandler();
    auto* divisions = processor.getParameterTree().getParameter (Torvelle::slotParameterId (2, Torvelle::xSeqDivisions));
    EXPECT_EQ (rate->getValueInterface()->getCurrentValueAsString(), divisions->getText (divisions->getValue(), 0));
    EXPECT_EQ (rate->getTitle(), "Slot 3 X rate");

    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> types;
    auto& verb = main.getPicker().getMiniature (2, 3);
    auto* tile = verb.getAccessibilityHandler();
    EXPECT_EQ (tile->getTitle(), "VERB");
    EXPECT_EQ (tile->getDescription(), types->entries[(size_t) verb.getTypeIndex()].description);
}

// The strip's switches say whether they are on.
TEST_F (KeyboardFocus, StripTogglesTellTheirState)
{
    auto* bypass = strip (3).getToggle (0).getAccessibilityHandler();
    EXPECT_EQ (bypass->getTitle(), "Slot 4 bypass");
    EXPECT_TRUE (bypass->getCurrentState().isCheckable());
    EXPECT_FALSE (bypass->getCurrentState().isChecked());

    setParameter (processor, Torvelle::slotParameterId (3, Torvelle::bypass), 1.0f);
    EXPECT_TRUE (bypass->getCurrentState().isChecked());
}
