#include "QWSliderLabelComp.h"

namespace qowk
{
QWLook::SliderLabelComp::SliderLabelComp()
    : juce::Label ({}, {})
{
}

void QWLook::SliderLabelComp::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::background).withMultipliedBrightness (0.3f));
    getLookAndFeel().drawLabel (g, *this);
}
} // namespace qowk
