/*
 * Leaves text button backgrounds and text, linear slider backgrounds and rotary sliders unpainted,
 * so whatever lies beneath shows through, while keyboard focus still gets the outline that
 * FocusRing creates.
 */
#include "QWTransparentLook.h"

#include "FocusRing.h"

namespace Torvelle
{
void QWTransparentLook::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void QWTransparentLook::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

void QWTransparentLook::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                    juce::Slider::SliderStyle, juce::Slider&)
{
}

void QWTransparentLook::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) {}

std::unique_ptr<juce::FocusOutline> QWTransparentLook::createFocusOutlineForComponent (juce::Component&)
{
    return FocusRing::create();
}
} // namespace Torvelle
