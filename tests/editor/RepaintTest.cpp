#include "KeyboardFixture.h"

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

TEST_F (EditorRepaint, AutomationDrawsOnlyTheBlockItMoves)
{
    // The first move also marks the state as changed from the preset, in the header.
    set (Torvelle::xControl, 2, 0.75f);
    refresh();
    set (Torvelle::xControl, 2, 0.25f);
    expectOnlyBlockDrawn (refresh(), 2);
    EXPECT_TRUE (refresh().isEmpty());
}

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
