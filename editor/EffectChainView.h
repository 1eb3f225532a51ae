#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The six effect blocks side by side, each with its sequencer strip underneath.
class EffectChainView : public juce::Component
{
public:
    EffectChainView() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectChainView)
};
