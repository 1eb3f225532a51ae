#pragma once

#include "core/engine/ChainSize.h"
#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace Torvelle
{
// The randomizer's panel: the title "RANDOM", the four actions XY, FX, SEQ and ALL, and six slot
// toggles that choose which slots take part. It only shows the buttons; RandomizerController
// listens to them.
class RandomizerView : public juce::Component
{
public:
    static constexpr int numActions = 4;
    static constexpr int numSlotToggles = numSlots;

    RandomizerView();

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getActionButton (int index) { return *actionButtons[(size_t) index]; }
    juce::TextButton& getSlotToggle (int index) { return *slotToggles[(size_t) index]; }

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::Label title;
    std::array<std::unique_ptr<juce::TextButton>, numActions> actionButtons;
    std::array<std::unique_ptr<juce::TextButton>, numSlotToggles> slotToggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizerView)
};
} // namespace Torvelle
