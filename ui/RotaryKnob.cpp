#include "RotaryKnob.h"

#include "FineDrag.h"

RotaryKnob::RotaryKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setScrollWheelEnabled (true);
}

void RotaryKnob::showReadoutIn (juce::Component& layer)
{
    // No time limit: the bubble stays while the pointer rests on the knob.
    setPopupDisplayEnabled (true, true, &layer, -1);
}

void RotaryKnob::describe (const juce::String& whatItSets)
{
    setTooltip (whatItSets + "\nDrag or scroll to turn, Shift-drag for fine moves, double-click for the default.");
}

void RotaryKnob::mouseDown (const juce::MouseEvent& e)
{
    lastMouse = effectiveMouse = e.position;
    juce::Slider::mouseDown (e);
}

void RotaryKnob::mouseDrag (const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag (withEffectivePosition (e));
}

void RotaryKnob::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (withEffectivePosition (e));
}

juce::MouseEvent RotaryKnob::withEffectivePosition (const juce::MouseEvent& e)
{
    // The slider turns by the distance from where the drag began, so Shift scales each movement
    // rather than that distance: pressing or letting go of Shift mid-drag makes the knob jump nowhere.
    const auto movement = e.position - lastMouse;
    effectiveMouse += e.mods.isShiftDown() ? movement * FineDrag::ratio : movement;
    lastMouse = e.position;
    return e.withNewPosition (effectiveMouse);
}
