/*
 * Paints the slider's text box on the palette's background colour at 30% brightness, then draws
 * the label over it.
 */
#include "QWSliderLabelComp.h"

namespace Torvelle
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
} // namespace Torvelle
