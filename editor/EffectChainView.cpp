/*
 * Builds a block and a sequencer strip for every slot, gives their controls names and a keyboard
 * order, places each pair in its own column and maps a block back to its slot. The constructor
 * creates both components of a slot before describing it, because the description titles controls
 * in each. acceptTileKeys makes a picker tile's number key go through the block's own drop
 * handling, the same route a drag takes, so the controller sees one kind of event. Layout takes
 * the column width from EditorLayout: a square block on top, with the strip filling the height
 * below it.
 */
#include "EffectChainView.h"

#include "EffectPickerView.h"

namespace Torvelle
{
EffectChainView::EffectChainView()
{
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i] = std::make_unique<EffectBlockComponent>();
        addAndMakeVisible (*blocks[i]);
        metas[i] = std::make_unique<EffectBlockMetaComponent>();
        addAndMakeVisible (*metas[i]);
        // Both the block and its strip exist by now, which describeSlot needs since it sets titles
        // on each.
        describeSlot ((int) i);
    }
}

void EffectChainView::describeSlot (int slot)
{
    const auto name = "Slot " + juce::String (slot + 1);
    auto& block = *blocks[(size_t) slot];
    auto& meta = *metas[(size_t) slot];

    // Slot by slot rather than all blocks first, which the framework's order by position would give.
    block.setExplicitFocusOrder (2 * slot + 1);
    // Worked through: slot 0 takes orders 1 and 2, and slot 2 takes 5 for its block and 6 for its
    // strip, so blocks and strips alternate without two of them sharing a number.
    meta.setExplicitFocusOrder (2 * slot + 2);
    block.getPad().setTitle (name);
    block.getStepEditor().setTitle (name);
    meta.setTitle (name);

    for (size_t axis = 0; axis < block.sequencers.size(); ++axis)
    {
        // Each sequencer control's title joins the slot's name, the axis name and the control's
        // role, with single spaces between them.
        const auto prefix = name + " " + axisNames[axis] + " ";
        auto& controls = block.sequencers[axis].controls;
        controls.sliders[SequencerControls::rate].setTitle (prefix + "rate");
        controls.sliders[SequencerControls::length].setTitle (prefix + "length");
        controls.directionButton.setTitle (prefix + "direction");
        controls.randomButton.setTitle (prefix + "random steps");
    }

    // In the strip, column by column: each view button, then its sequencer's switch; the name,
    // which bypasses the slot, last.
    using Column = EffectBlockMetaComponent::Column;
    juce::Component* const stripOrder[] = { &meta.getSelectButton (Column::padColumn),
                                            &meta.getSelectButton (Column::xSequenceColumn),
                                            &meta.getToggle (Column::xSequenceColumn),
                                            &meta.getSelectButton (Column::ySequenceColumn),
                                            &meta.getToggle (Column::ySequenceColumn),
                                            &meta.getToggle (Column::padColumn) };
    // Counting starts at 1 for the strip's own controls, so the pad's show button gets 1 and the
    // bypass toggle gets 6.
    int order = 0;
    for (auto* control : stripOrder)
        control->setExplicitFocusOrder (++order);

    meta.getSelectButton (Column::padColumn).setTitle (name + " show pad");
    meta.getSelectButton (Column::xSequenceColumn).setTitle (name + " show X steps");
    meta.getSelectButton (Column::ySequenceColumn).setTitle (name + " show Y steps");
    meta.getToggle (Column::padColumn).setTitle (name + " bypass");
    meta.getToggle (Column::xSequenceColumn).setTitle (name + " X sequencer");
    meta.getToggle (Column::ySequenceColumn).setTitle (name + " Y sequencer");
}

void EffectChainView::acceptTileKeys (EffectPickerView& picker)
{
    for (int row = 0; row < picker.getNumRows(); ++row)
    {
        for (int column = 0; column < picker.getRowLength (row); ++column)
        {
            auto& tile = picker.getMiniature (row, column);
            // The tile owns this callback, so the captured tile reference holds whenever it runs;
            // the view may be gone by then, which the SafePointer shows as null.
            tile.onSlotChosen = [&tile, view = SafePointer<EffectChainView> (this)] (int slot)
            {
                // The same path as a drag: the block takes the drop and tells its controller.
                if (view != nullptr)
                    view->getBlock (slot).itemDropped ({ tile.getTypeIndex(), &tile, {} });
            };
        }
    }
}

EffectChainView::~EffectChainView() = default;

void EffectChainView::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::backdrop));
}

void EffectChainView::resized()
{
    // Example: with a column of 100 and a height of 250, slot 2's block sits at (200, 0, 100, 100)
    // and its strip at (200, 100, 100, 150); a height under one column leaves the strips zero
    // tall.
    const auto column = EditorLayout::slotColumnWidth (getWidth());

    for (int i = 0; i < numSlots; ++i)
    {
        blocks[(size_t) i]->setBounds (i * column, 0, column, column);
        metas[(size_t) i]->setBounds (i * column, column, column, juce::jmax (0, getHeight() - column));
    }
}

// Only the blocks are compared, so a strip or any control inside a block gives -1.
int EffectChainView::indexOfBlock (const juce::Component* component) const noexcept
{
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].get() == component)
            return (int) i;

    return -1;
}
} // namespace Torvelle
