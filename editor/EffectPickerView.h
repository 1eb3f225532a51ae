#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The band of effect tiles between the header and the chain, one row per category.
class EffectPickerView : public juce::Component
{
public:
    EffectPickerView() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPickerView)
};
