#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The 60 px strip at the top of the editor: logos and the preset browser.
class HeaderView : public juce::Component
{
public:
    HeaderView() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderView)
};
