#include "ui/QWLook.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
// Makes the look the default for all text while in scope. Fonts are cached process-wide by name
// and style, so the cache is emptied on the way in and out.
class DefaultLookScope
{
public:
    explicit DefaultLookScope (juce::LookAndFeel* look)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (look);
        juce::Typeface::clearTypefaceCache();
    }

    ~DefaultLookScope()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

// Laid out here rather than by Graphics::drawText, which keeps earlier layouts of the same
// text by font name and would hand back glyphs of another typeface.
juce::Image drawSample (const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 420, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "Hamburgefonstiv 0123 XY", 4.0f, 28.0f);
    glyphs.draw (g);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::Font robotoMedium (float height)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMedium_ttf,
                                                                (size_t) BinaryData::RobotoMedium_ttfSize))
        .withHeight (height);
}
} // namespace

TEST (FontLook, EveryNameAndStyleDrawsInRobotoMedium)
{
    const auto expected = drawSample (robotoMedium (20.0f));

    // Without the look the system's sans serif face is used, which must look different, or
    // the comparisons below would prove nothing.
    ASSERT_FALSE (samePixels (drawSample (juce::Font (juce::Font::getDefaultSansSerifFontName(), 20.0f, 0)), expected));

    juce::SharedResourcePointer<Torvelle::QWLook> look;
    const DefaultLookScope scope (&look.getObject());

    const juce::String names[] = { juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                                   juce::Font::getDefaultMonospacedFontName(), "DejaVu Sans", "No Such Typeface" };
    const int styles[] = { juce::Font::plain, juce::Font::bold, juce::Font::italic,
                           juce::Font::bold | juce::Font::italic };

    for (const auto& name : names)
        for (const auto style : styles)
            EXPECT_TRUE (samePixels (drawSample (juce::Font (name, 20.0f, style)), expected))
                << name << " with style flags " << style;
}

TEST (FontLook, OneTypefaceServesAllFonts)
{
    Torvelle::QWLook look;
    const auto typeface = look.getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Roboto");
    EXPECT_EQ (typeface->getStyle(), "Medium");
    EXPECT_EQ (look.getTypefaceForFont (juce::Font ("Courier", 40.0f, juce::Font::bold)), typeface);
}
