#pragma once

#include "EditorLayout.h"
#include "EffectBlockComponent.h"
#include "EffectBlockMetaComponent.h"
#include "core/engine/ParameterLayout.h"
#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace Torvelle
{
class EffectPickerView;

// The six effect blocks side by side, each with its sequencer strip underneath; slot 0 on the left.
// Tab goes through them slot by slot: the view the block shows (the pad, or the step editor and its
// sequencer controls), then the strip.
class EffectChainView : public juce::Component
{
public:
    EffectChainView();
    ~EffectChainView() override;

    // Lets a number key on a focused tile of the picker drop the tile on that slot's block.
    void acceptTileKeys (EffectPickerView& picker);

    void paint (juce::Graphics& g) override;
    void resized() override;

    EffectBlockComponent& getBlock (int slot) { return *blocks[(size_t) slot]; }
    EffectBlockMetaComponent& getMeta (int slot) { return *metas[(size_t) slot]; }

    // The slot a block stands for, or -1 when the component is none of the six blocks.
    int indexOfBlock (const juce::Component* component) const noexcept;

private:
    // The slot's place in the keyboard order and the names assistive technology gives its controls.
    void describeSlot (int slot);

    // Held like every view of the chain holds it, so the one palette outlives them all.
    juce::SharedResourcePointer<ColourPalette> palette;
    std::array<std::unique_ptr<EffectBlockComponent>, numSlots> blocks;
    std::array<std::unique_ptr<EffectBlockMetaComponent>, numSlots> metas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectChainView)
};
} // namespace Torvelle
