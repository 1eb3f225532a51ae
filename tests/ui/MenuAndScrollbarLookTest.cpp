#include "PixelTools.h"
#include "ui/QWLook.h"
#include "ui/QWSliderLabelComp.h"

#include <gtest/gtest.h>

namespace
{
using pixel_tools::isClose;

const juce::Colour darkGrey { 0xff272727 };
const juce::Colour panelGrey { 0xff303030 };
const juce::Colour lightGrey { 0xffbdbdbd };

template <typename Draw>
juce::Image drawn (int width, int height, Draw&& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}
} // namespace

TEST (MenuLook, PopupMenuIsDarkWithATwoPixelFrame)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    const auto image = drawn (100, 60, [&] (juce::Graphics& g) { look->drawPopupMenuBackground (g, 100, 60); });

    for (const auto& frame : { juce::Point<int> (0, 0), { 1, 1 }, { 99, 30 }, { 98, 30 }, { 50, 59 } })
        EXPECT_PRED3 (isClose, image.getPixelAt (frame.x, frame.y), panelGrey, 1) << frame.toString();
    for (const auto& inside : { juce::Point<int> (2, 2), { 50, 30 }, { 97, 57 } })
        EXPECT_PRED3 (isClose, image.getPixelAt (inside.x, inside.y), darkGrey, 1) << inside.toString();
}

TEST (MenuLook, ScrollArrowsPointTheirWayInOpaqueLightGrey)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    const int w = 100, h = 20;

    for (const bool up : { true, false })
    {
        const auto image = drawn (w, h, [&] (juce::Graphics& g) { look->drawPopupMenuUpDownArrow (g, w, h, up); });

        // The triangle spans 0.3 h to 0.6 h; it is widest at its base and narrow at its tip.
        const int nearBase = up ? 11 : 6;
        const int nearTip = up ? 6 : 11;
        EXPECT_PRED3 (isClose, image.getPixelAt (w / 2 + 4, nearBase), lightGrey, 2) << (up ? "up" : "down");
        EXPECT_EQ (image.getPixelAt (w / 2 + 4, nearTip), image.getPixelAt (10, nearTip)) << (up ? "up" : "down");

        // The shade is opaque at mid-height and fades out towards the outer edge.
        const auto middle = image.getPixelAt (10, h / 2 - (up ? 1 : 0));
        EXPECT_PRED3 (isClose, middle.withAlpha ((juce::uint8) 255), darkGrey, 2);
        EXPECT_GT (middle.getAlpha(), 240);
        EXPECT_LT (image.getPixelAt (10, up ? h - 2 : 1).getAlpha(), 60);
    }
}

TEST (ScrollbarLook, LightSlotUnderADarkThumb)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    juce::ScrollBar bar (true);
    EXPECT_EQ (look->getDefaultScrollbarWidth(), 8);
    EXPECT_EQ (look->getScrollbarButtonSize (bar), 0);

    const auto image = drawn (8, 100, [&] (juce::Graphics& g)
                              { look->drawScrollbar (g, bar, 0, 0, 8, 100, true, 20, 40, false, false); });

    EXPECT_PRED3 (isClose, image.getPixelAt (4, 10), lightGrey, 2);   // slot above the thumb
    EXPECT_PRED3 (isClose, image.getPixelAt (4, 80), lightGrey, 2);   // slot below the thumb
    EXPECT_PRED3 (isClose, image.getPixelAt (4, 40), darkGrey, 2);    // thumb
    EXPECT_PRED3 (isClose, image.getPixelAt (0, 0), darkGrey, 2);     // rounded corner of the slot
}

// The text box paints its own near-black ground under whatever background the slider gives it.
TEST (SliderTextBoxLook, TextBoxIsCentredSmallTextOnANearBlackGround)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    slider.setLookAndFeel (&look.getObject());
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
    slider.setBounds (0, 0, 100, 60);
    slider.setValue (0.0);

    juce::Label* textBox = nullptr;
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            textBox = label;
    ASSERT_NE (textBox, nullptr);
    EXPECT_NE (dynamic_cast<Torvelle::QWLook::SliderLabelComp*> (textBox), nullptr);
    EXPECT_FLOAT_EQ (textBox->getFont().getHeight(), 10.0f);
    EXPECT_EQ (textBox->getJustificationType(), juce::Justification (juce::Justification::centred));

    textBox->setText ({}, juce::dontSendNotification);
    const auto image = pixel_tools::snapshot (*textBox);
    EXPECT_PRED3 (isClose, image.getPixelAt (textBox->getWidth() / 2, textBox->getHeight() / 2),
                  darkGrey.withMultipliedBrightness (0.3f), 1);

    slider.setLookAndFeel (nullptr);
}

// A section header, such as the block menu's "X: CC 74", stands out from the light items in the
// accent colour on the dark menu; the framework's black would vanish there.
TEST (MenuLook, SectionHeadersAreWrittenInTheAccentColour)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    const juce::Colour accent { 0xff1c91ab };
    const auto image = drawn (200, 24, [&] (juce::Graphics& g)
    {
        g.fillAll (darkGrey);
        look->drawPopupMenuSectionHeader (g, { 0, 0, 200, 24 }, "X: NOT MAPPED");
    });

    int accentPixels = 0, otherPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            accentPixels += isClose (pixel, accent, 8);
            // Anti-aliased edges lie between the accent and the ground; nothing else is drawn.
            otherPixels += pixel.getBlue() < darkGrey.getBlue() - 2;
        }
    }
    EXPECT_GT (accentPixels, 30);
    EXPECT_EQ (otherPixels, 0);
}
