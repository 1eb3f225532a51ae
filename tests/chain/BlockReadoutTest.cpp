/*
 * Tests the value readouts that effect blocks show during gestures: the pad's X and Y percentages
 * and the step editor's value under the mouse. Each test uses a ChainFixture, drives a block
 * through a blockGesture and checks the readout's text, where its box sits relative to the handle
 * or mouse, and that letting go clears it. The last test checks the drawn pixels of the pad's
 * readout box while it is pressed and after release.
 */
#include "ChainTestSupport.h"
#include "ui/PixelTools.h"

using namespace TorvelleTest;

namespace
{
// Rounds to whole percent, as the readout shows: 0.874 gives 87%.
juce::String percentOf (float value) { return juce::String (juce::roundToInt (value * 100.0f)) + "%"; }

// One pad drag: where the mouse ends, the text expected there and the corner the readout should
// take.
struct PadReadoutCase
{
    const char* name;
    juce::Point<float> mouse;
    const char* text;
    bool left, top; // the corner the readout takes: away from the handle
};

// Every press is at (80, 80). Y grows upward, so 20 pixels down reads 87% and 150 down reads 6%.
// The last point lies right of and above the pad, where both values clamp to 100%.
const PadReadoutCase padReadoutCases[] = {
    { "top left", { 20.0f, 20.0f }, "X 13%  Y 87%", false, false },
    { "top right", { 140.0f, 30.0f }, "X 88%  Y 81%", true, false },
    { "bottom left", { 35.0f, 150.0f }, "X 22%  Y 6%", false, true },
    { "bottom right", { 118.0f, 100.0f }, "X 74%  Y 37%", true, true },
    { "beyond the corner shows the clamped values", { 300.0f, -40.0f }, "X 100%  Y 100%", true, false },
};
} // namespace

// Runs the test once per entry of padReadoutCases; the fixture itself adds nothing.
class PadReadout : public ChainFixture, public ::testing::WithParamInterface<PadReadoutCase>
{
};

// While the pad is pressed a corner shows X and Y as the parameters hold them, in whole percent,
// in the corner farthest from the handle; letting go takes it away.
TEST_P (PadReadout, ShowsXAndYInTheFarCornerWhilePressed)
{
    const auto& c = GetParam();
    auto& pad = block (1).getPad();
    auto gesture = blockGesture (block (1));
    // Nothing shows before a press.
    EXPECT_TRUE (pad.getReadoutText().isEmpty());

    gesture.press ({ 80.0f, 80.0f });
    gesture.drag (c.mouse);
    // The controller is refreshed so the view follows the parameters that the drag has set.
    controller.refresh();

    EXPECT_EQ (pad.getReadoutText(), c.text);
    // The text must also match the parameters' own values, so the readout cannot drift from what
    // the drag set.
    EXPECT_EQ (pad.getReadoutText(), "X " + percentOf (value (Torvelle::xControl, 1)) + "  Y " + percentOf (value (Torvelle::yControl, 1)));

    const auto box = pad.getReadoutBounds();
    // The box must keep at least 2 pixels clear of the pad's edge.
    const auto interior = pad.getPadBounds().reduced (2);
    EXPECT_TRUE (interior.contains (box)) << box.toString();
    EXPECT_EQ (box.getCentreX() < interior.getCentreX(), c.left);
    EXPECT_EQ (box.getCentreY() < interior.getCentreY(), c.top);
    EXPECT_FALSE (box.toFloat().contains (pad.getHandleCentre())) << "the handle stays in sight";

    gesture.release (c.mouse);
    EXPECT_TRUE (pad.getReadoutText().isEmpty());
    EXPECT_TRUE (pad.getReadoutBounds().isEmpty());
}

// Test names keep only lowercase letters, so "top left" becomes "topleft".
INSTANTIATE_TEST_SUITE_P (Mouse, PadReadout, ::testing::ValuesIn (padReadoutCases),
                          [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

TEST_F (ChainFixture, GesturesThatDoNotPlayThePadShowNoReadout)
{
    auto& pad = block (0).getPad();
    // An empty presenter takes the context menu that these clicks could open, so no real menu
    // appears during the test.
    block (0).setMenuPresenter ([] (juce::PopupMenu, std::function<void (int)>) {});
    // A right click and a control-left click are the presses that do not play the pad.
    for (const auto mods : { rightButton, controlLeftButton })
    {
        auto gesture = blockGesture (block (0), mods);
        gesture.press ({ 40.0f, 40.0f });
        EXPECT_TRUE (pad.getReadoutText().isEmpty());
        gesture.release ({ 40.0f, 40.0f });
    }
}

// While steps are drawn a top corner away from the mouse shows the value of the bar under the mouse.
TEST_F (ChainFixture, StepEditorsShowTheBarUnderTheMouseWhileDrawing)
{
    // Both step view modes run the same strokes.
    for (const auto mode : { 1, 2 })
    {
        SCOPED_TRACE (mode);
        loadViewMode (4, mode);
        auto& editor = block (4).getStepEditor();
        const auto& steps = editor.shownSequencer().steps;
        const auto bar = [&] (int k) { return editor.getStepBounds (k); };
        // A bar is 77 pixels high: 50 pixels up from its foot is 50/77.
        const auto pixelsUp = [&] (int k, int pixels) { return (float) (bar (k).getBottom() - pixels); };
        auto gesture = blockGesture (block (4));

        ASSERT_EQ (bar (0).getHeight(), 77);
        // A press 40 pixels up on bar 2.
        gesture.press ({ (float) bar (2).getCentreX(), pixelsUp (2, 40) });
        EXPECT_TRUE (editor.getReadoutText().isEmpty()) << "a press alone draws nothing";

        gesture.drag ({ (float) bar (3).getCentreX(), pixelsUp (3, 50) });
        // 50 of 77 pixels is 0.649, which shows as 65%.
        EXPECT_EQ (editor.getReadoutText(), percentOf (steps[3]));
        EXPECT_EQ (editor.getReadoutText(), "65%");
        const auto leftHalf = editor.getReadoutBounds();
        EXPECT_GT (leftHalf.getX(), editor.getSequencerArea().getCentreX()) << "right of the middle, away from the mouse";
        EXPECT_EQ (leftHalf.getY(), editor.getSequencerArea().getY() + 3);

        // 15 of 77 is 0.195, which shows as 19%; the mouse is now on the right, so the box moves
        // left of the middle.
        gesture.drag ({ (float) bar (13).getCentreX(), pixelsUp (13, 15) });
        EXPECT_EQ (editor.getReadoutText(), "19%");
        EXPECT_LT (editor.getReadoutBounds().getRight(), editor.getSequencerArea().getCentreX());

        // Above the bars the stroke draws 1, and the readout says so.
        gesture.drag ({ (float) bar (14).getCentreX(), (float) editor.getSequencerArea().getY() - 30.0f });
        EXPECT_EQ (editor.getReadoutText(), "100%");

        gesture.release ({ (float) bar (14).getCentreX(), (float) editor.getSequencerArea().getY() - 30.0f });
        EXPECT_TRUE (editor.getReadoutText().isEmpty());

        // A click is a press and release with no drag between them.
        gesture.click ({ (float) bar (8).getCentreX(), pixelsUp (8, 30) });
        EXPECT_TRUE (editor.getReadoutText().isEmpty()) << "a click sets one step and is done";
    }
}

// The readouts as drawn: a dark box with the values in the effect's colour, gone after release.
TEST_F (ChainFixture, TheReadoutIsDrawnInItsCornerOnlyWhileShown)
{
    // Sets slot 2's effect type, which fixes the colour that the pixel checks look for.
    set (Torvelle::effectType, 2, 15.0f);
    controller.refresh();
    auto& pad = block (2).getPad();
    const auto effectColour = block (2).getEffectColour();
    // Counts the pixels in an area that lie within 40 of the effect's colour.
    const auto effectPixels = [&] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += pixel_tools::isClose (image.getPixelAt (x, y), effectColour, 40);
        return count;
    };

    auto gesture = blockGesture (block (2));
    gesture.press ({ 30.0f, 30.0f });
    // The box is read while pressed, because it is empty once let go.
    const auto box = pad.getReadoutBounds();
    ASSERT_FALSE (box.isEmpty());
    const auto pressed = pixel_tools::snapshot (block (2));
    gesture.release ({ 30.0f, 30.0f });
    const auto released = pixel_tools::snapshot (block (2));

    // The box's inside, clear of the text: the editor's background over the black pad.
    const auto inside = pressed.getPixelAt (box.getX() + 1, box.getBottom() - 2);
    EXPECT_TRUE (pixel_tools::isClose (inside, juce::Colour (0xff232323), 4)) << inside.toDisplayString (true);
    // Five pixels down the box's left edge is its border colour.
    EXPECT_TRUE (pixel_tools::isClose (pressed.getPixelAt (box.getX(), box.getY() + 5), juce::Colour (0xff303030), 4)) << "its edge";
    // The 2-pixel margin leaves out the edge, so only the text can match the effect's colour.
    EXPECT_GT (effectPixels (pressed, box.reduced (2)), 10) << "the values in the effect's colour";
    EXPECT_EQ (effectPixels (released, box.reduced (2)), 0) << "nothing left once let go";
}
