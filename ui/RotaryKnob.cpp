#include "RotaryKnob.h"

#include "FineDrag.h"
#include "TypedNumbers.h"

#include <cmath>

namespace Torvelle
{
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

void RotaryKnob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    keepReadoutInLayer();
}

void RotaryKnob::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);
    keepReadoutInLayer();
}

void RotaryKnob::mouseDown (const juce::MouseEvent& e)
{
    lastMouse = effectiveMouse = e.position;
    juce::Slider::mouseDown (e);
    keepReadoutInLayer();
}

void RotaryKnob::mouseDrag (const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag (withEffectivePosition (e));
}

void RotaryKnob::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (withEffectivePosition (e));
}

void RotaryKnob::valueChanged()
{
    // The slider has just placed the bubble anew for the new text.
    keepReadoutInLayer();
}

void RotaryKnob::keepReadoutInLayer()
{
    auto* bubble = getCurrentPopupDisplay();
    auto* layer = bubble != nullptr ? bubble->getParentComponent() : nullptr;
    if (layer == nullptr)
        return;

    // The slider centres the bubble over the knob, which cuts it off at the edge of the interface
    // for a knob there: it moves in just far enough for its body, its arrow still over the knob.
    // Its bounds leave the framework's 15 pixels around the body for the arrow and the shadow.
    const auto body = bubble->getBounds().reduced (15, 0);
    bubble->setTopLeftPosition (bubble->getPosition() + body.constrainedWithin (layer->getLocalBounds()).getPosition() - body.getPosition());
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

namespace
{
// The framework's slider value, except that what is no number, or not one number, changes nothing
// rather than turning the knob to an end or to "nan".
class KnobValue final : public juce::AccessibilityValueInterface
{
public:
    explicit KnobValue (juce::Slider& sliderToSet) : slider (sliderToSet) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return slider.getValue(); }
    juce::String getCurrentValueAsString() const override { return slider.getTextFromValue (slider.getValue()); }

    void setValue (double newValue) override
    {
        if (std::isnan (newValue))
            return;

        // One gesture for the parameter behind the knob; the slider keeps the value in its range.
        const juce::Slider::ScopedDragNotification gesture (slider);
        slider.setValue (newValue, juce::sendNotificationSync);
    }

    // The slider's own text, which takes its unit and the parameter's words, once it holds one plain number.
    void setValueAsString (const juce::String& newValue) override
    {
        if (const auto numbers = TypedNumbers::read (newValue); numbers.has_value() && numbers->size() == 1)
            setValue (slider.getValueFromText (newValue));
    }

    AccessibleValueRange getRange() const override
    {
        const auto interval = slider.getInterval();
        return { { slider.getMinimum(), slider.getMaximum() }, interval != 0.0 ? interval : (slider.getMaximum() - slider.getMinimum()) * 0.01 };
    }

private:
    juce::Slider& slider;
};

class KnobAccessibilityHandler final : public juce::AccessibilityHandler
{
public:
    explicit KnobAccessibilityHandler (juce::Slider& knob)
        : juce::AccessibilityHandler (knob, juce::AccessibilityRole::slider, {}, Interfaces { std::make_unique<KnobValue> (knob) }), slider (knob)
    {
    }

    juce::String getHelp() const override { return slider.getTooltip(); }

private:
    juce::Slider& slider;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> RotaryKnob::createAccessibilityHandler()
{
    return std::make_unique<KnobAccessibilityHandler> (*this);
}
} // namespace Torvelle
