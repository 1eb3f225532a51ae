#include "FooterView.h"

void FooterView::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    g.setColour (juce::Colour (0xff303030));
    g.fillRect (0, 0, width, 2);
    g.setColour (juce::Colour (0xff272727));
    g.fillRect (0, 2, width, juce::jmax (getHeight() - 2, 0));
}
