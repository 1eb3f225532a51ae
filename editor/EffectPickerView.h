#pragma once

#include "EffectMiniature.h"
#include "effects/EffectTypeTable.h"
#include "ui/ColourPalette.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>
#include <vector>

namespace Torvelle
{
// The band of effect tiles between the header and the chain: one row per category, the types of
// the category in table order. Tiles are dragged onto blocks; a right-click shows the description.
class EffectPickerView : public juce::Component,
                         public juce::ChangeListener
{
public:
    EffectPickerView();
    ~EffectPickerView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    int getNumRows() const noexcept { return (int) miniatures.size(); }
    int getRowLength (int row) const noexcept { return (int) miniatures[(size_t) row].size(); }
    EffectMiniature& getMiniature (int row, int column) { return *miniatures[(size_t) row][(size_t) column]; }
    juce::BubbleMessageComponent& getBubble() noexcept { return bubble; }

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<EffectTypeTable> typeTable;
    std::vector<std::vector<std::unique_ptr<EffectMiniature>>> miniatures;
    juce::BubbleMessageComponent bubble { 150 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPickerView)
};
} // namespace Torvelle
