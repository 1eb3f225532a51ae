#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// The editor's knob. It turns by dragging up and down or with the mouse wheel, ten times finer
// while Shift is held, and goes back to its default on a double-click (the parameter attachment
// sets that default). Once given a component to draw in, it shows its value in a bubble above
// itself while hovered or dragged, in the slider's own text, which the attachment takes from the
// parameter. Assistive technology reads and sets it as the framework's slider; a value it sets
// past the range stops at the range's end, and one that is no number changes nothing.
class RotaryKnob : public juce::Slider
{
public:
    RotaryKnob();

    // The bubble is drawn as a child of the layer, which must enclose the knob and outlive it.
    void showReadoutIn (juce::Component& layer);

    // The tooltip: what the knob sets, followed by how it can be turned.
    void describe (const juce::String& whatItSets);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void valueChanged() override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::MouseEvent withEffectivePosition (const juce::MouseEvent& e);
    void keepReadoutInLayer();

    // Where the mouse was at the last event, and where the slider is told it is: the sum of the
    // movements so far, each a tenth as long while Shift was held.
    juce::Point<float> lastMouse, effectiveMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob)
};
} // namespace Torvelle
