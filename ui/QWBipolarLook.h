#pragma once

#include "QWLook.h"

namespace Torvelle
{
// QWLook for controls centred on their middle value: the knob's wedge grows from the top of its
// travel towards either side. One instance per process: juce::SharedResourcePointer<QWBipolarLook>.
class QWBipolarLook : public QWLook
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

private:
    // The middle of the knob's travel: the editor's knobs turn symmetrically around the top.
    float centreAngle = juce::MathConstants<float>::twoPi;
};
} // namespace Torvelle
