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

TEST_P (PadPosition, FollowsTheMouseRelativeToTheBlockAndClampsAtTheNextRefresh)
{
    const auto& c = GetParam();
    auto& pad = block (2);
    Gesture gesture { pad };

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

INSTANTIATE_TEST_SUITE_P (Mouse, PadPosition, ::testing::ValuesIn (padCases),
                          [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

TEST_F (ChainFixture, PressDragAndReleaseEachMoveTheSlotsXAndYInOneGesture)
{
    auto& pad = block (1);
    GestureCounter gestures (processor);
    Gesture gesture { pad };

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

TEST_F (ChainFixture, AControlDragNeverMovesThePadAndItsReleaseChangesNothing)
{
    auto& pad = block (3);
    set (Torvelle::xControl, 3, 0.25f);
    set (Torvelle::yControl, 3, 0.75f);
    controller.refresh();

    MessageCounter messages;
    messages.listenTo (pad.padPressed, "pressed");
    messages.listenTo (pad.padDragged, "dragged");
    messages.listenTo (pad.padReleased, "released");

    Gesture gesture { pad, controlLeftButton };
    gesture.press ({ 120.0f, 120.0f });
    gesture.drag ({ 140.0f, 20.0f });
    gesture.release ({ 140.0f, 20.0f });

    EXPECT_TRUE (messages.received.isEmpty()) << messages.received.joinIntoString (", ");
    EXPECT_FLOAT_EQ (value (Torvelle::xControl, 3), 0.25f);
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 3), 0.75f);

    // The next plain press plays the pad again.
    Gesture { pad }.press ({ 0.0f, 0.0f });
    EXPECT_EQ (messages.received, juce::StringArray { "pressed" });
}

TEST_F (ChainFixture, InTheStepEditorsAPressDoesNotMoveThePad)
{
    for (int mode : { 1, 2 })
    {
        loadViewMode (0, mode);
        Gesture { block (0) }.press ({ 100.0f, 100.0f });
        EXPECT_EQ (value (Torvelle::xControl, 0), 0.0f) << mode;
        EXPECT_EQ (value (Torvelle::yControl, 0), 0.0f) << mode;
    }
}
