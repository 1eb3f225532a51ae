/*
 * Checks the pixels QWLook and QWTransparentLook draw for text buttons, drawable buttons and a
 * knob. The Button helper gives each colour id its own colour, installs a look and removes it
 * again in its destructor. Each test draws it with pixel_tools::snapshot and probes fixed pixels:
 * the outer edge, the ring one pixel in, and the face. Text is found by scanning the whole image
 * for its colour.
 */
#include "PixelTools.h"
#include "ui/QWLook.h"
#include "ui/QWTransparentLook.h"

#include <gtest/gtest.h>

namespace
{
using pixel_tools::isClose;

const juce::Colour offColour { 0xff806040 };
const juce::Colour onColour { 0xff4080c0 };
const juce::Colour textOff { 0xff00ff00 };
const juce::Colour textOn { 0xffff00ff };
const juce::Colour black { 0xff000000 };
const juce::Colour ring { 0xff303030 };

// One drawing state, with the colours expected at the probed pixels and in the text.
struct ButtonCase
{
    const char* name;
    bool toggledOn;
    bool heldDown;
    juce::Colour edge;     // at (0, 0)
    juce::Colour inner;    // at (1, 1)
    juce::Colour face;     // at (2, 2) and in the middle
    juce::Colour text;
};

void PrintTo (const ButtonCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class ButtonBackgroundTest : public ::testing::TestWithParam<ButtonCase>
{
};

struct Button
{
    explicit Button (juce::LookAndFeel& look)
    {
        // Four distinct colours, so any pixel tells which colour id the look read.
        button.setColour (juce::TextButton::buttonColourId, offColour);
        button.setColour (juce::TextButton::buttonOnColourId, onColour);
        button.setColour (juce::TextButton::textColourOffId, textOff);
        button.setColour (juce::TextButton::textColourOnId, textOn);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&look);
        // At 120 by 40 the far corner is (119, 39) and the ring one pixel in meets (118, 38), the
        // pixels the state test probes.
        button.setBounds (0, 0, 120, 40);
    }

    // Each test declares the look before the Button, so the look outlives it; this leaves the
    // button no pointer to the look when it goes.
    ~Button() { button.setLookAndFeel (nullptr); }

    juce::TextButton button { "WWW" };
};

// Returns at the first pixel isClose finds within 8 of the colour; false only after every pixel
// was checked.
bool showsTextIn (const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isClose (image.getPixelAt (x, y), colour, 8))
                return true;
    return false;
}
} // namespace

TEST_P (ButtonBackgroundTest, DrawsItsStateAsFlatRings)
{
    const auto& c = GetParam();
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    Button b (*look);
    b.button.setToggleState (c.toggledOn, juce::dontSendNotification);
    // Sets the down state directly, as a held mouse would, without sending any mouse event.
    if (c.heldDown)
        b.button.setState (juce::Button::buttonDown);

    const auto image = pixel_tools::snapshot (b.button);
    EXPECT_PRED3 (isClose, image.getPixelAt (0, 0), c.edge, 1);
    EXPECT_PRED3 (isClose, image.getPixelAt (119, 39), c.edge, 1);
    EXPECT_PRED3 (isClose, image.getPixelAt (1, 1), c.inner, 1);
    EXPECT_PRED3 (isClose, image.getPixelAt (118, 38), c.inner, 1);
    EXPECT_PRED3 (isClose, image.getPixelAt (2, 2), c.face, 1);
    EXPECT_PRED3 (isClose, image.getPixelAt (5, 20), c.face, 1);

    EXPECT_TRUE (showsTextIn (image, c.text));
    // The other state's text colour must be absent: an On case showing textOff, or an Off case
    // showing textOn, fails.
    EXPECT_FALSE (showsTextIn (image, c.text == textOn ? textOff : textOn));
}

// Only Off has the ring as its edge and its face colour reaching one pixel in; every other state
// gets a black edge, the ring inside it, textOn and a face at 0.8 of its brightness, so a press
// while off draws the off face darkened with the on text.
INSTANTIATE_TEST_SUITE_P (
    States, ButtonBackgroundTest,
    ::testing::Values (
        ButtonCase { "Off", false, false, ring, offColour, offColour, textOff },
        ButtonCase { "On", true, false, black, ring, onColour.withMultipliedBrightness (0.8f), textOn },
        ButtonCase { "PressedWhileOff", false, true, black, ring, offColour.withMultipliedBrightness (0.8f), textOn },
        ButtonCase { "PressedWhileOn", true, true, black, ring, onColour.withMultipliedBrightness (0.8f), textOn }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ButtonLook, DisabledButtonTextIsHalfTransparent)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    Button b (*look);
    b.button.setEnabled (false);

    const auto image = pixel_tools::snapshot (b.button);
    EXPECT_FALSE (showsTextIn (image, textOff));
    // The disabled text is expected halfway between the off face and textOff, as textOff drawn at
    // half alpha over that face would give.
    EXPECT_TRUE (showsTextIn (image, offColour.interpolatedWith (textOff, 0.5f)));
}

TEST (ButtonLook, DrawableButtonsHaveNoBackgroundInEitherState)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;

    for (const auto toggledOn : { false, true })
    {
        juce::DrawableButton button ("icon", juce::DrawableButton::ImageFitted);
        button.setLookAndFeel (&look.getObject());
        button.setBounds (0, 0, 30, 30);
        button.setToggleState (toggledOn, juce::dontSendNotification);

        const auto image = pixel_tools::snapshot (button);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << (toggledOn ? "on" : "off") << " at " << x << ", " << y;

        button.setLookAndFeel (nullptr);
    }
}

TEST (ButtonLook, TransparentLookLeavesTextButtonsAndKnobsInvisible)
{
    juce::SharedResourcePointer<Torvelle::QWTransparentLook> look;
    Button b (*look);
    b.button.setToggleState (true, juce::dontSendNotification);

    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&look.getObject());
    knob.setBounds (0, 0, 80, 80);
    knob.setValue (0.5);

    for (auto* component : std::initializer_list<juce::Component*> { &b.button, &knob })
    {
        const auto image = pixel_tools::snapshot (*component);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << " at " << x << ", " << y;
    }

    knob.setLookAndFeel (nullptr);
}
