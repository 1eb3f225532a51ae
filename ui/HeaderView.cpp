#include "HeaderView.h"

void HeaderView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff272727));
}
