#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The 100 px strip at the bottom of the editor: scope, global knobs and the randomizer.
class FooterView : public juce::Component
{
public:
    FooterView() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterView)
};
