#include "PixelTools.h"
#include "UiTestSupport.h"
#include "chain/ChainTestSupport.h"
#include "editor/TorvelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;
using pixel_tools::isClose;

// The whole editor as drawn, at its design size, after one tick of its timer.
struct ReadoutPicture : ::testing::Test
{
    ReadoutPicture()
    {
        editor.setSize (980, 600);
        editor.getMainComponent().timerCallback();
    }
    ~ReadoutPicture() override { juce::Typeface::clearTypefaceCache(); }

    juce::Image draw() { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); }

    static int count (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += isClose (image.getPixelAt (x, y), colour, tolerance);
        return n;
    }

    PresetFolder presets;
    TorvelleAudioProcessor processor;
    TorvelleAudioProcessorEditor editor { processor };
};
} // namespace

// While the OUT knob is held, a light bubble with its value in dark text stands above it, over the
// chain's strips; letting go leaves the editor exactly as it was.
TEST_F (ReadoutPicture, AHeldKnobShowsItsValueInALightBubbleAboveIt)
{
    setParameter (processor, "Output_Amp", -6.0f);
    auto& knob = editor.getMainComponent().getFooter().outKnob.slider;
    const auto before = draw();

    Gesture gesture { knob };
    gesture.press (knob.getLocalBounds().getCentre().toFloat());
    auto* readout = knob.getCurrentPopupDisplay();
    ASSERT_NE (readout, nullptr);
    // The bubble's bounds leave 15 pixels around its body for the arrow and the shadow.
    const auto body = readout->getBounds().reduced (15);
    const auto held = draw();
    gesture.release (knob.getLocalBounds().getCentre().toFloat());
    const auto after = draw();

    const juce::Rectangle<int> knobArea (826, 523, 40, 40);
    EXPECT_EQ (body.getBottom() + 10, knobArea.getY()) << "the arrow points at the knob's top";
    EXPECT_GT (count (held, body, juce::Colour (0xffbdbdbd), 2), body.getWidth() * body.getHeight() / 2) << "a light box";
    EXPECT_GT (count (held, body, juce::Colour (0xff272727), 30), 20) << "dark text";
    EXPECT_EQ (count (before, body, juce::Colour (0xffbdbdbd), 2), 0) << "nothing light there before";

    // Below the reach of the arrow tip's shadow the knob is drawn as before.
    for (int y = knobArea.getY() + 5; y < knobArea.getBottom(); ++y)
        for (int x = knobArea.getX(); x < knobArea.getRight(); ++x)
            ASSERT_EQ (held.getPixelAt (x, y), before.getPixelAt (x, y)) << "the knob stays in sight at " << x << ", " << y;

    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << x << ", " << y;
}
