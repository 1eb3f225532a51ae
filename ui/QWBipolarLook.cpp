/*
 * Reworks QWLook's value indicators for bipolar controls: the rotary wedge and the linear bar both
 * start at the middle of the travel and reach to the current value, so a centred value shows
 * almost nothing. The knob is still painted by QWLook's drawKnob, which takes the wedge's two ends
 * and the pointer angle separately.
 */
#include "QWBipolarLook.h"

namespace Torvelle
{
void QWBipolarLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                      float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                      juce::Slider& slider)
{
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // The wedge's ends are passed in ascending order: with a travel from 1.25π to 2.75π and the
    // value at a quarter, the angle is 1.625π and the wedge spans 1.625π to 2π.
    const bool belowMiddle = slider.valueToProportionOfLength (slider.getValue()) < 0.5;

    if (belowMiddle)
        drawKnob (g, x, y, width, height, angle, centreAngle, angle, slider);
    else
        drawKnob (g, x, y, width, height, centreAngle, angle, angle, slider);
}

// The value bar grows from the middle of the track towards the thumb.
void QWBipolarLook::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float, float, juce::Slider::SliderStyle,
                                                juce::Slider& slider)
{
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    const auto trackBreadth = 4.0f;
    const auto track = slider.isHorizontal() ? area.withSizeKeepingCentre (area.getWidth(), trackBreadth)
                                             : area.withSizeKeepingCentre (trackBreadth, area.getHeight());
    g.setColour (colour (ColourPalette::panel));
    g.fillRoundedRectangle (track, trackBreadth * 0.5f);

    const auto middle = slider.isHorizontal() ? track.getCentreX() : track.getCentreY();
    // Sorting the ends lets the bar run either way: on a horizontal track whose middle is at 50
    // with the thumb at 30, the bar covers 30 to 50.
    const auto from = juce::jmin (middle, sliderPos);
    const auto to = juce::jmax (middle, sliderPos);
    const auto value = slider.isHorizontal() ? track.withLeft (from).withRight (to) : track.withTop (from).withBottom (to);
    g.setColour (slider.findColour (juce::Slider::trackColourId).withMultipliedAlpha (slider.isEnabled() ? 1.0f : 0.5f));
    g.fillRect (value);
}
} // namespace Torvelle
