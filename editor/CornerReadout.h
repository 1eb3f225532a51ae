#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
class ColourPalette;

// A short value text in a small box in a corner of an area: the pad's X and Y while it is pressed,
// the step under the mouse while steps are drawn. The box takes the corner farthest from where
// the user works, so it never covers the handle or the bars being drawn.
namespace CornerReadout
{
// A value from 0 to 1 as a whole percentage, e.g. "42%".
juce::String percent (float value);

// The box for the text in the corner of the area farthest from a point. Only the top corners when
// topOnly is set.
juce::Rectangle<int> boxFor (const juce::String& text, juce::Rectangle<int> area, juce::Point<float> awayFrom, bool topOnly);

void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour textColour, const ColourPalette& palette);
} // namespace CornerReadout
} // namespace Torvelle
