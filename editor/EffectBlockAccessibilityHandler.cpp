#include "EffectBlockAccessibilityHandler.h"

#include "EffectBlockComponent.h"

#include <vector>

namespace
{
juce::String percent (float value)
{
    return juce::String (value * 100.0f, 1) + " %";
}

// The numbers written in a text, in order: "X 42 %, Y 7 %" holds 42 and 7.
std::vector<float> numbersIn (const juce::String& text)
{
    std::vector<float> numbers;
    juce::String number;

    for (auto character = text.getCharPointer();; ++character)
    {
        const auto c = *character;
        if (juce::CharacterFunctions::isDigit (c) || c == '.' || c == '-')
        {
            number << juce::String::charToString (c);
            continue;
        }

        if (number.containsAnyOf ("0123456789"))
            numbers.push_back (number.getFloatValue());
        number.clear();

        if (c == 0)
            return numbers;
    }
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

    void setValue (double newValue) override
    {
        if (! onPad())
            block.editSelectedStep ((float) newValue);
    }

    // Percentages, as the value is written: the last two numbers for the pad, the last for a step.
    void setValueAsString (const juce::String& newValue) override
    {
        const auto numbers = numbersIn (newValue);

        if (onPad() && numbers.size() >= 2)
            block.editPad (numbers[numbers.size() - 2] / 100.0f, numbers.back() / 100.0f);
        else if (! onPad() && ! numbers.empty())
            block.editSelectedStep (numbers.back() / 100.0f);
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
