#include "ColourPalette.h"

ColourPalette::ColourPalette()
    : colours { juce::Colour (0xff272727), juce::Colour (0xff303030), juce::Colour (0xffbdbdbd),
                juce::Colour (0xff1c91ab), juce::Colour (0xff1c91ab), juce::Colour (0xff000000),
                juce::Colour (0x7fffffff), juce::Colour (0x3fbdbdbd), juce::Colour (0xffbdbdbd),
                juce::Colour (0xffbdbdbd), juce::Colour (0xff000000), juce::Colour (0xff272727),
                juce::Colour (0xffbdbdbd), juce::Colour (0xffbdbdbd), juce::Colour (0xff000000),
                juce::Colour (0xff1c91ab), juce::Colour (0xff272727) }
{
}

juce::Colour ColourPalette::getColour (int entry) const
{
    jassert (juce::isPositiveAndBelow (entry, numEntries));
    return colours[(size_t) juce::jlimit (0, numEntries - 1, entry)];
}
