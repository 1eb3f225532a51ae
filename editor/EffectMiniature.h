#pragma once

#include "effects/EffectTypeTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Torvelle
{
// A tile of the effect picker that stands for one effect type: it is dragged onto an effect block
// to put that effect into the block's slot, and a right-click asks for its description, which is
// also its tooltip. With the keyboard focus, the number keys 1 to 6 put the effect into that slot
// and Return (or Space, when Tab brought the focus) asks for the description.
class EffectMiniature : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    EffectMiniature();

    void setType (int index);
    int getTypeIndex() const noexcept { return typeIndex; }
    const juce::String& getName() const noexcept { return name; }
    juce::Colour getColour() const noexcept { return colour; }

    // Sent on a right-button press, and on Return or Space.
    juce::ChangeBroadcaster rightClicked;
    // Called with the slot (0 for the key 1) when a number key asks for the effect in that slot.
    std::function<void (int slot)> onSlotChosen;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::SharedResourcePointer<EffectTypeTable> typeTable;
    juce::String name;
    juce::Colour colour;
    int typeIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectMiniature)
};
} // namespace Torvelle
