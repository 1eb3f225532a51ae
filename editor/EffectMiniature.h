#pragma once

#include "effects/EffectTypeTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A tile of the effect picker that stands for one effect type: it is dragged onto an effect block
// to put that effect into the block's slot, and a right-click asks for its description, which is
// also its tooltip.
class EffectMiniature : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    EffectMiniature() = default;

    void setType (int index);
    int getTypeIndex() const noexcept { return typeIndex; }
    const juce::String& getName() const noexcept { return name; }
    juce::Colour getColour() const noexcept { return colour; }

    // Sent on a right-button press.
    juce::ChangeBroadcaster rightClicked;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> typeTable;
    juce::String name;
    juce::Colour colour;
    int typeIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectMiniature)
};
