#include "EffectBlockAccessibilityHandler.h"

#include "EffectBlockComponent.h"
#include "ui/TypedNumbers.h"

#include <cmath>

namespace
{
juce::String percent (float value)
{
    return juce::String (value * 100.0f, 1) + " %";
}

class BlockValue final : public juce::AccessibilityValueInterface
{
public:
    explicit BlockValue (EffectBlockComponent& blockToShow) : block (blockToShow) {}

    bool isReadOnly() const override { return false; }

    // The pad has no single number; its value is the text.
    double getCurrentValue() const override { return onPad() ? 0.0 : (double) selectedStepValue(); }

    juce::String getCurrentValueAsString() const override
    {
        if (onPad())
            return "X " + percent (block.getPadX()) + ", Y " + percent (block.getPadY());

        return "Step " + juce::String (block.getSelectedStep() + 1) + ": " + percent (selectedStepValue());
    }

    // Values outside the range go to its nearer end; no number changes nothing.
    void setValue (double newValue) override
    {
        if (! onPad() && ! std::isnan (newValue))
            block.editSelectedStep ((float) newValue);
    }

    // Percentages, as the value is written: X and Y for the pad, the value alone or after the
    // step's number for a step. A text with any other count of numbers, or unreadable, changes nothing.
    void setValueAsString (const juce::String& newValue) override
    {
        const auto numbers = TypedNumbers::read (newValue);
        if (! numbers.has_value())
            return;

        if (onPad() && numbers->size() == 2)
            block.editPad ((float) (*numbers)[0] / 100.0f, (float) (*numbers)[1] / 100.0f);
        else if (! onPad() && (numbers->size() == 1 || numbers->size() == 2))
            block.editSelectedStep ((float) numbers->back() / 100.0f);
    }

    AccessibleValueRange getRange() const override
    {
        if (onPad())
            return {};

        return { { 0.0, 1.0 }, (double) EffectBlockComponent::keyStep };
    }

private:
    bool onPad() const { return block.getViewMode() == EffectBlockComponent::padMode; }
    float selectedStepValue() const { return block.shownSequencer().steps[(size_t) block.getSelectedStep()]; }

    EffectBlockComponent& block;
};
} // namespace

EffectBlockAccessibilityHandler::EffectBlockAccessibilityHandler (EffectBlockComponent& blockToDescribe)
    : juce::AccessibilityHandler (blockToDescribe, juce::AccessibilityRole::slider, {},
                                  Interfaces { std::make_unique<BlockValue> (blockToDescribe) }),
      block (blockToDescribe)
{
}

juce::String EffectBlockAccessibilityHandler::getTitle() const
{
    const auto mode = block.getViewMode();
    const auto shown = mode == EffectBlockComponent::xSequenceMode   ? "X steps"
                       : mode == EffectBlockComponent::ySequenceMode ? "Y steps"
                                                                     : "pad";
    return (block.getTitle() + " " + shown).trim();
}
