#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// Draws nothing for text buttons and sliders, which turns a TextButton into an invisible click
// area over other drawing. One instance per process: juce::SharedResourcePointer<QWTransparentLook>.
class QWTransparentLook : public juce::LookAndFeel_V2
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    // An invisible control still shows the editor's focus ring when Tab reaches it.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;
};
} // namespace Torvelle
