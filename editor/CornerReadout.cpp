/*
 * Formats and draws the small value box in a corner of an area. percent turns a value into text,
 * boxFor sizes the box to that text and picks the corner away from a point, and draw paints it.
 */
#include "CornerReadout.h"

#include "ui/ColourPalette.h"

namespace Torvelle
{
namespace CornerReadout
{
namespace
{
constexpr float fontHeight = 12.0f;
constexpr int boxHeight = 16;
constexpr int inset = 3;
} // namespace

juce::String percent (float value)
{
    // The value is clamped, then rounded: 1.3 reads "100%", and 0.424 gives 42, "42%".
    return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, value) * 100.0f)) + "%";
}

juce::Rectangle<int> boxFor (const juce::String& text, juce::Rectangle<int> area, juce::Point<float> awayFrom, bool topOnly)
{
    const auto width = juce::Font (fontHeight).getStringWidth (text) + 8;
    const auto inner = area.reduced (inset);
    // A point in the right half sends the box left: in an area 100 wide, x 80 puts it at the inner
    // left edge, x 3.
    const auto left = awayFrom.x >= (float) area.getCentreX();
    const auto top = topOnly || awayFrom.y >= (float) area.getCentreY();
    return { left ? inner.getX() : inner.getRight() - width, top ? inner.getY() : inner.getBottom() - boxHeight, width, boxHeight };
}

void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour textColour, const ColourPalette& palette)
{
    g.setColour (palette.getColour (ColourPalette::background).withAlpha ((juce::uint8) 0xe6));
    g.fillRect (box);
    g.setColour (palette.getColour (ColourPalette::panel));
    g.drawRect (box);
    g.setColour (textColour);
    g.setFont (juce::Font (fontHeight));
    g.drawText (text, box, juce::Justification::centred, false);
}
} // namespace CornerReadout
} // namespace Torvelle
