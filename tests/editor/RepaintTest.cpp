#include "KeyboardFixture.h"

#include <functional>
#include <vector>

using namespace Torvelle;

namespace TorvelleTest
{
namespace
{
// The whole editor in a window without a screen that notes what it is asked to draw again.
struct EditorRepaint : KeyboardFixture
{
    EditorRepaint()
    {
        main.timerCallback();
        dispatchPendingMessages();
        window.takeRepaintedArea();
    }

    // One refresh of the editor, as its timer makes them; returns what it asked to draw again.
    juce::RectangleList<int> refresh()
    {
        main.timerCallback();
        dispatchPendingMessages();
        return window.takeRepaintedArea();
    }

    juce::Rectangle<int> blockArea (int slot) { return window.getLocalArea (&block (slot), block (slot).getLocalBounds()); }

    void set (Torvelle::SlotParameter parameter, int slot, float value)
    {
        auto* p = processor.getParameterTree().getParameter (Torvelle::slotParameterId (slot, parameter));
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Only the block of one slot was drawn again, and some of it was.
    void expectOnlyBlockDrawn (const juce::RectangleList<int>& drawn, int slot)
    {
        ASSERT_FALSE (drawn.isEmpty());
        EXPECT_TRUE (blockArea (slot).contains (drawn.getBounds())) << drawn.getBounds().toString();
    }
};

TEST_F (EditorRepaint, AnEditorAtRestDrawsNothing)
{
    for (int refreshes = 0; refreshes < 10; ++refreshes)
    {
        const auto drawn = refresh();
        EXPECT_TRUE (drawn.isEmpty()) << drawn.getBounds().toString();
    }
}

// A change to one slot and what it may draw again besides that slot's block.
struct SlotChange
{
    const char* name;
    int slot;
    std::function<void (EditorRepaint&)> change;
    // What the change needs first, drawn before the change is.
    std::function<void (EditorRepaint&)> prepare = [] (EditorRepaint&) {};
    // Controls outside the block that show the change too.
    std::function<std::vector<juce::Component*> (EditorRepaint&)> alsoShowing = [] (EditorRepaint&) { return std::vector<juce::Component*> {}; };
};

const SlotChange slotChanges[] = {
    { "PadXAutomation", 2, [] (EditorRepaint& f) { f.set (Torvelle::xControl, 2, 0.25f); } },
    { "EffectType", 3, [] (EditorRepaint& f) { f.set (Torvelle::effectType, 3, 20.0f); }, [] (EditorRepaint&) {},
      // The strip names the effect and the randomizer's toggle takes its colour.
      [] (EditorRepaint& f) { return std::vector<juce::Component*> { &f.strip (3), &f.main.getFooter().randomizerView.getSlotToggle (3) }; } },
    { "Length", 1, [] (EditorRepaint& f) { f.set (Torvelle::xSeqSteps, 1, 5.0f); },
      [] (EditorRepaint& f) { f.show (1, EffectBlockComponent::xSequenceMode); } },
    { "YGlow", 4, [] (EditorRepaint& f) { f.processor.getSteps().setPlayingStep (4, 1, 6); },
      [] (EditorRepaint& f)
      {
          f.set (Torvelle::ySeqActive, 4, 1.0f);
          f.processor.getSteps().setValue (4, 1, 6, 0.9f);
          f.processor.getSteps().markReplaced();
      } },
    { "StepsReplacedByTheHost", 5,
      [] (EditorRepaint& f)
      {
          f.processor.getSteps().setValue (5, 1, 3, 0.7f);
          f.processor.getSteps().markReplaced();
      },
      [] (EditorRepaint& f) { f.show (5, EffectBlockComponent::ySequenceMode); } },
    { "KeyboardStepSelection", 2, [] (EditorRepaint& f) { f.press (arrow (juce::KeyPress::rightKey)); },
      [] (EditorRepaint& f)
      {
          f.show (2, EffectBlockComponent::xSequenceMode);
          f.focus (f.steps (2));
          f.press (arrow (juce::KeyPress::rightKey));
      } },
    { "DragOver", 1, [] (EditorRepaint& f) { f.block (1).itemDragEnter ({ juce::var (17), nullptr, { 80, 80 } }); } },
    { "DragLeaving", 1, [] (EditorRepaint& f) { f.block (1).itemDragExit ({ juce::var (17), nullptr, { 80, 80 } }); },
      [] (EditorRepaint& f) { f.block (1).itemDragEnter ({ juce::var (17), nullptr, { 80, 80 } }); } },
};

void PrintTo (const SlotChange& c, std::ostream* out) { *out << c.name; }

struct EachSlotChange : EditorRepaint, ::testing::WithParamInterface<SlotChange>
{
};

// A change to one slot draws that slot's whole block again, and nothing but it and what shows the
// change elsewhere; the refresh after it draws nothing.
TEST_P (EachSlotChange, DrawsOnlyItsBlock)
{
    const auto& c = GetParam();
    // The first change also marks the state as changed from the preset, in the header: made here,
    // in a slot none of the cases changes, it is out of the way.
    set (Torvelle::xControl, 0, 0.75f);
    c.prepare (*this);
    refresh();
    ASSERT_TRUE (refresh().isEmpty());

    c.change (*this);
    const auto drawn = refresh();
    ASSERT_TRUE (drawn.containsRectangle (blockArea (c.slot))) << "the block is not drawn again whole";

    juce::RectangleList<int> allowed (blockArea (c.slot));
    for (auto* other : c.alsoShowing (*this))
        allowed.add (window.getLocalArea (other, other->getLocalBounds()));
    for (const auto& area : drawn)
        EXPECT_TRUE (allowed.containsRectangle (area)) << area.toString() << " drawn outside " << blockArea (c.slot).toString();

    const auto after = refresh();
    EXPECT_TRUE (after.isEmpty()) << after.getBounds().toString();
}

INSTANTIATE_TEST_SUITE_P (Changes, EachSlotChange, ::testing::ValuesIn (slotChanges), [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EditorRepaint, APlayingStepDrawsOnlyItsBlockWhileItsSequencerRuns)
{
    // A sequencer that does not run moves no glow: its playing step changes nothing on screen.
    processor.getSteps().setPlayingStep (4, 0, 5);
    EXPECT_TRUE (refresh().isEmpty());

    set (Torvelle::xSeqActive, 4, 1.0f);
    processor.getSteps().setValue (4, 0, 6, 0.9f);
    processor.getSteps().markReplaced();
    refresh();

    // In the pad the glow and ring follow the step; in the step editor its bar lights.
    processor.getSteps().setPlayingStep (4, 0, 6);
    expectOnlyBlockDrawn (refresh(), 4);

    show (4, EffectBlockComponent::xSequenceMode);
    refresh();
    processor.getSteps().setPlayingStep (4, 0, 7);
    expectOnlyBlockDrawn (refresh(), 4);
    EXPECT_TRUE (refresh().isEmpty());
}

TEST_F (EditorRepaint, AWindowOfTheProcessClosingDrawsTheWholeEditor)
{
    // The area a closed dialog or menu uncovers is drawn without waiting for the window system.
    {
        juce::Component dialogContent;
        dialogContent.setSize (200, 100);
        HeadlessWindow dialog { dialogContent };
        EXPECT_TRUE (refresh().isEmpty());
    }
    EXPECT_TRUE (refresh().containsRectangle (window.getLocalBounds()));
    EXPECT_TRUE (refresh().isEmpty());
}
} // namespace
} // namespace TorvelleTest
