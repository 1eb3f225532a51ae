#include "EffectPickerView.h"

void EffectPickerView::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    g.fillAll (juce::Colour (0xff272727));
    g.setColour (juce::Colour (0xff303030));
    g.fillRect (0, 0, width, 2);
    g.fillRect (0, getHeight() - 2, width, 2);
}
