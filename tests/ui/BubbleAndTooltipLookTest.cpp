#include "PixelTools.h"
#include "ui/QWLook.h"

#include <gtest/gtest.h>

namespace
{
using pixel_tools::isClose;

const juce::Colour black { 0xff000000 };
const juce::Colour lightGrey { 0xffbdbdbd };

// A bubble as a knob's readout draws it: the look's default colours.
struct TestBubble : juce::BubbleComponent
{
    void getContentSize (int& width, int& height) override
    {
        width = 60;
        height = 20;
    }
    void paintContent (juce::Graphics&, int, int) override {}
};
} // namespace

// A square light box with a black edge and an arrow to its target, as flat as the buttons.
TEST (BubbleLook, ASquareLightBoxWithABlackEdgeAndAnArrow)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    TestBubble bubble;
    bubble.setLookAndFeel (&look.get());
    juce::Component parent;
    parent.setBounds (0, 0, 200, 200);
    parent.addAndMakeVisible (bubble);
    bubble.setPosition (juce::Rectangle<int> (80, 150, 40, 40), 15, 10);
    ASSERT_EQ (bubble.getBounds().getBottom(), 155) << "above its target";

    juce::Image image (juce::Image::ARGB, bubble.getWidth(), bubble.getHeight(), true);
    {
        juce::Graphics g (image);
        bubble.paint (g);
    }
    bubble.setLookAndFeel (nullptr);

    // The body spans (15, 15) to (75, 35); the arrow's tip lies 10 below it in the middle.
    EXPECT_PRED3 (isClose, image.getPixelAt (17, 17), lightGrey, 2) << "square corners, filled to the edge";
    EXPECT_PRED3 (isClose, image.getPixelAt (45, 25), lightGrey, 2);
    EXPECT_PRED3 (isClose, image.getPixelAt (15, 25), black, 40) << "its edge";
    EXPECT_PRED3 (isClose, image.getPixelAt (45, 38), lightGrey, 2) << "the arrow";
    EXPECT_EQ (image.getPixelAt (25, 38).getAlpha(), 0) << "beside the arrow";
}

// Tooltips go below the pointer and right of it where there is room, above or left where there is
// none, always inside the window; a knob's value readout shows above the knob, so a tooltip under
// the pointer leaves it in sight.
TEST (TooltipLook, PlacedBelowAndRightOfThePointerWhereThereIsRoom)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    const juce::Rectangle<int> window (0, 0, 980, 600);
    const auto size = look->getTooltipBounds ("Output gain, after the effects.", { 100, 100 }, window).withZeroOrigin();

    struct Case
    {
        juce::Point<int> pointer;
        bool below, right;
    };
    const Case cases[] = {
        { { 100, 100 }, true, true },
        { { 100, 500 }, true, true },  // low in the window, as the footer's knobs are: still below
        { { 900, 543 }, true, false },
        { { 100, 590 }, false, true },
        { { 975, 595 }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pointer.toString());
        const auto tip = look->getTooltipBounds ("Output gain, after the effects.", c.pointer, window);
        EXPECT_EQ (tip.withZeroOrigin(), size);
        EXPECT_TRUE (window.contains (tip));
        EXPECT_EQ (tip.getY() > c.pointer.y, c.below);
        EXPECT_EQ (tip.getX() > c.pointer.x, c.right);
        EXPECT_FALSE (tip.contains (c.pointer));
    }
}
