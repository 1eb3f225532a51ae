/*
 * Tests the XY pad inside an effect block: how mouse positions become the slot's X and Y
 * parameters, how a gesture is reported, and which presses must leave the pad alone. The pad is
 * 159 pixels square, X is x/159 and Y is 1 − y/159. The pad keeps unclamped values until
 * controller.refresh() copies back the clamped parameter values. Shift drags move by a tenth of
 * the mouse's travel, measured from where Shift came into play.
 */
#include "ChainTestSupport.h"

using namespace TorvelleTest;

namespace
{
// X and Y are parameters with an interval of 0.001: they hold the pad's position to within half of it.
constexpr float parameterStep = 0.0005f;

struct PadCase
{
    const char* name;
    juce::Point<float> mouse;
    float expectedX, expectedY;   // what the pad sends
    float clampedX, clampedY;     // what it shows after the next refresh
};

const PadCase padCases[] = {
    { "centre", { 81.5f, 81.5f }, 81.5f / 159.0f, 1.0f - 81.5f / 159.0f, 81.5f / 159.0f, 1.0f - 81.5f / 159.0f },
    { "top-left corner", { 0.0f, 0.0f }, 0.0f, 1.0f, 0.0f, 1.0f },
    { "bottom-right of the pad", { 159.0f, 159.0f }, 1.0f, 0.0f, 1.0f, 0.0f },
    { "beyond the right edge", { 240.0f, 40.0f }, 240.0f / 159.0f, 1.0f - 40.0f / 159.0f, 1.0f, 1.0f - 40.0f / 159.0f },
    { "below the bottom", { 20.0f, 200.0f }, 20.0f / 159.0f, 1.0f - 200.0f / 159.0f, 20.0f / 159.0f, 0.0f },
};
} // namespace

class PadPosition : public ChainFixture, public ::testing::WithParamInterface<PadCase>
{
};

// The parameters are clamped as soon as they are written, but the pad's own reading stays
// unclamped until refresh copies the parameters back into it.
TEST_P (PadPosition, FollowsTheMouseRelativeToTheBlockAndClampsAtTheNextRefresh)
{
    const auto& c = GetParam();
    auto& pad = block (2).getPad();
    auto gesture = blockGesture (block (2));

    gesture.press ({ 50.0f, 50.0f });
    gesture.drag (c.mouse);

    EXPECT_NEAR (pad.getPadX(), c.expectedX, 1.0e-6f);
    EXPECT_NEAR (pad.getPadY(), c.expectedY, 1.0e-6f);
    EXPECT_NEAR (value (Torvelle::xControl, 2), c.clampedX, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 2), c.clampedY, parameterStep);

    controller.refresh();
    EXPECT_NEAR (pad.getPadX(), c.clampedX, parameterStep);
    EXPECT_NEAR (pad.getPadY(), c.clampedY, parameterStep);
}

// gtest test names allow only letters, digits and underscores, so only lowercase letters are kept:
// "top-left corner" becomes "topleftcorner".
INSTANTIATE_TEST_SUITE_P (Mouse, PadPosition, ::testing::ValuesIn (padCases),
                          [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

// Each step sets both parameters at once. The press at (30, 120) gives X ≈ 0.189 and Y = 1 −
// 120/159 ≈ 0.245. The whole press, drag and release counts as a single begin and a single end per
// parameter, and other slots' X stays 0.
TEST_F (ChainFixture, PressDragAndReleaseEachMoveTheSlotsXAndYInOneGesture)
{
    GestureCounter gestures (processor);
    auto gesture = blockGesture (block (1));

    gesture.press ({ 30.0f, 120.0f });
    EXPECT_NEAR (value (Torvelle::xControl, 1), 30.0f / 159.0f, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 1), 1.0f - 120.0f / 159.0f, parameterStep);

    gesture.drag ({ 100.0f, 60.0f });
    EXPECT_NEAR (value (Torvelle::xControl, 1), 100.0f / 159.0f, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 1), 1.0f - 60.0f / 159.0f, parameterStep);

    gesture.release ({ 120.0f, 10.0f });
    EXPECT_NEAR (value (Torvelle::xControl, 1), 120.0f / 159.0f, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 1), 1.0f - 10.0f / 159.0f, parameterStep);

    const auto xIndex = parameter (Torvelle::xControl, 1).getParameterIndex();
    const auto yIndex = parameter (Torvelle::yControl, 1).getParameterIndex();
    EXPECT_EQ (gestures.begins, (std::map<int, int> { { xIndex, 1 }, { yIndex, 1 } }));
    EXPECT_EQ (gestures.ends, (std::map<int, int> { { xIndex, 1 }, { yIndex, 1 } }));
    for (int slot : { 0, 2, 3, 4, 5 })
        EXPECT_EQ (value (Torvelle::xControl, slot), 0.0f) << slot;
}

// A press, its drags and its release are one edit, and the pad reports each of them once.
TEST_F (ChainFixture, APadGestureIsOneEditThatReportsEachMoveOnce)
{
    auto& pad = block (1).getPad();
    CallbackLog calls;
    calls.listenTo (pad.onEditBegan, "began");
    calls.listenTo (pad.onPressed, "pressed");
    calls.listenTo (pad.onMoved, "moved");
    calls.listenTo (pad.onReleased, "released");
    calls.listenTo (pad.onEditEnded, "ended");

    auto gesture = blockGesture (block (1));
    gesture.press ({ 30.0f, 120.0f });
    gesture.drag ({ 60.0f, 90.0f });
    gesture.drag ({ 100.0f, 60.0f });
    gesture.release ({ 120.0f, 10.0f });

    // The order matters: began comes before pressed, there is one moved per drag, and ended comes
    // after released.
    EXPECT_EQ (calls.received, (juce::StringArray { "began", "pressed", "moved", "moved", "released", "ended" }))
        << calls.received.joinIntoString (", ");
}

TEST_F (ChainFixture, AControlDragNeverMovesThePadAndItsReleaseChangesNothing)
{
    auto& pad = block (3).getPad();
    // Known values are set and refreshed first, so any change made by the control drag would show.
    set (Torvelle::xControl, 3, 0.25f);
    set (Torvelle::yControl, 3, 0.75f);
    controller.refresh();

    CallbackLog messages;
    messages.listenTo (pad.onPressed, "pressed");
    messages.listenTo (pad.onMoved, "dragged");
    messages.listenTo (pad.onReleased, "released");

    auto gesture = blockGesture (block (3), controlLeftButton);
    gesture.press ({ 120.0f, 120.0f });
    gesture.drag ({ 140.0f, 20.0f });
    gesture.release ({ 140.0f, 20.0f });

    EXPECT_TRUE (messages.received.isEmpty()) << messages.received.joinIntoString (", ");
    EXPECT_FLOAT_EQ (value (Torvelle::xControl, 3), 0.25f);
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 3), 0.75f);

    // The next plain press plays the pad again.
    blockGesture (block (3)).press ({ 0.0f, 0.0f });
    EXPECT_EQ (messages.received, juce::StringArray { "pressed" });
}

TEST_F (ChainFixture, InTheStepEditorsAPressDoesNotMoveThePad)
{
    // In view modes 1 and 2 a press lands on a step editor, so slot 0's X and Y keep their
    // starting value of 0.
    for (int mode : { 1, 2 })
    {
        loadViewMode (0, mode);
        blockGesture (block (0)).press ({ 100.0f, 100.0f });
        EXPECT_EQ (value (Torvelle::xControl, 0), 0.0f) << mode;
        EXPECT_EQ (value (Torvelle::yControl, 0), 0.0f) << mode;
    }
}

// With Shift held the handle moves by a tenth of the mouse's movement from where Shift came into
// play, instead of jumping to the mouse; without it the pad follows the mouse again.
TEST_F (ChainFixture, AShiftDragMovesThePadTenTimesFiner)
{
    const auto shift = leftButton.withFlags (juce::ModifierKeys::shiftModifier);
    const auto pixel = 1.0f / 159.0f; // the block is 163 wide, its pad 159
    auto& pad = block (2).getPad();
    // Builds a mouse event on the pad itself at the given position and modifiers, with (30, 40) as
    // the fourth argument, so the pad's mouse handlers are called directly.
    const auto at = [&] (float x, float y, juce::ModifierKeys mods) { return mouseEventAt (pad, { x, y }, mods, { 30.0f, 40.0f }, true); };
    set (Torvelle::xControl, 2, 0.5f);
    set (Torvelle::yControl, 2, 0.5f);
    controller.refresh();

    pad.mouseDown (at (30.0f, 40.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 0.5f, parameterStep) << "a Shift press keeps the handle where it is";
    EXPECT_NEAR (value (Torvelle::yControl, 2), 0.5f, parameterStep);

    // From the anchor at (30, 40), a move of +100 in x and −40 in y goes 10 pixels right and 4 up,
    // and up raises Y.
    pad.mouseDrag (at (130.0f, 0.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 0.5f + 10.0f * pixel, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 2), 0.5f + 4.0f * pixel, parameterStep);

    // Now the move is +50 in x and +50 in y: 5 pixels right and 5 down, so Y falls 5 pixels below
    // 0.5.
    pad.mouseDrag (at (80.0f, 90.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 0.5f + 5.0f * pixel, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 2), 0.5f - 5.0f * pixel, parameterStep);

    // Without Shift the handle jumps to the mouse; Shift again starts a fine move from there.
    pad.mouseDrag (at (100.0f, 60.0f, leftButton));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 100.0f * pixel, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 2), 1.0f - 60.0f * pixel, parameterStep);
    // Shift is anchored again at (150, 60) with X at 100 pixels. Moving to (0, 160) is −150 and
    // +100, which is −15 and −10 pixels, giving X at 85 pixels and Y at 1 − 70 pixels.
    pad.mouseDrag (at (150.0f, 60.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 100.0f * pixel, parameterStep) << "Shift came into play here";
    pad.mouseDrag (at (0.0f, 160.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 85.0f * pixel, parameterStep);
    EXPECT_NEAR (value (Torvelle::yControl, 2), 1.0f - 70.0f * pixel, parameterStep);

    pad.mouseUp (at (0.0f, 160.0f, shift));
    EXPECT_NEAR (value (Torvelle::xControl, 2), 85.0f * pixel, parameterStep) << "letting go keeps the fine position";
    EXPECT_NEAR (value (Torvelle::yControl, 2), 1.0f - 70.0f * pixel, parameterStep);
}
