#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EffectBlockComponent;

// What assistive technology is told of an effect block: a slider named after its slot and what it
// shows. On the pad its value is the text "X 42.0 %, Y 7.0 %", which also takes two new numbers;
// in the step editor it is the selected step, a number from 0 to 1. A value set from outside is an
// edit like one made with the keys; past the range it stops at the range's end, and a text that
// does not read as the value does changes nothing.
class EffectBlockAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit EffectBlockAccessibilityHandler (EffectBlockComponent& block);

    juce::String getTitle() const override;

private:
    EffectBlockComponent& block;
};
