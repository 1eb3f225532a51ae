/*
 * Shows one effect type as a tile and turns the user's actions on it into requests. setType copies
 * the name, category colour and description from the shared type table; paint, the title and the
 * tooltip use them. A mouse drag starts a drag whose description is the type index, which the
 * block receiving the drop reads. A right-click, Return, Space after Tab, and the accessibility
 * press all send rightClicked, while a number key calls onSlotChosen.
 */
#include "EffectMiniature.h"

#include "core/engine/ChainSize.h"
#include "ui/FocusRing.h"

namespace Torvelle
{
EffectMiniature::EffectMiniature()
{
    // Needed so that keyPressed gets the number keys and Return.
    setWantsKeyboardFocus (true);
}

void EffectMiniature::setType (int index)
{
    // The index must lie within the table's entries; nothing here checks it.
    const auto& entry = typeTable->entries[(size_t) index];
    name = entry.name;
    colour = juce::Colour (typeTable->categoryColours[(size_t) entry.category]);
    typeIndex = index;
    setTitle (entry.name);
    setDescription (entry.description);
    setTooltip (entry.description + "\nDrag onto a block to use this effect there.");
}

void EffectMiniature::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    // An alpha of 0x0c, 12 of 255, gives only a faint tint of the category colour under the
    // full-colour name and outline.
    g.setColour (colour.withAlpha ((juce::uint8) 0x0c));
    g.fillRoundedRectangle (area, 4.0f);

    g.setColour (colour);
    g.drawFittedText (name, getLocalBounds(), juce::Justification::centred, 1, 0.0f);
    g.drawRoundedRectangle (area, 4.0f, 2.0f);
}

void EffectMiniature::mouseDown (const juce::MouseEvent& e)
{
    // A left press does nothing here; the drag starts only once the mouse moves.
    if (e.mods.isRightButtonDown())
        rightClicked.sendSynchronousChangeMessage();
}

void EffectMiniature::mouseDrag (const juce::MouseEvent&)
{
    // Without a drag container above the tile, no drag starts.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (typeIndex, this, juce::ScaledImage(), false);
}

bool EffectMiniature::keyPressed (const juce::KeyPress& key)
{
    // Keys with modifiers pass on, so Ctrl+Z and the like reach the interface's undo handling.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    // Space, as on the buttons, only when Tab brought the focus: after a click it is the host's.
    if (key.isKeyCode (juce::KeyPress::returnKey) || (key.isKeyCode (juce::KeyPress::spaceKey) && hasFocusOutline()))
    {
        rightClicked.sendSynchronousChangeMessage();
        return true;
    }

    // Worked: '3' - '1' gives slot 2, the third block; '0' gives -1 and '7' gives 6, and both are
    // refused.
    const auto slot = key.getKeyCode() - '1';
    if (! juce::isPositiveAndBelow (slot, numSlots) || onSlotChosen == nullptr)
        return false;

    onSlotChosen (slot);
    return true;
}

void EffectMiniature::focusGained (FocusChangeType cause)
{
    FocusRing::follow (*this, cause);
}

std::unique_ptr<juce::AccessibilityHandler> EffectMiniature::createAccessibilityHandler()
{
    // Pressed, the tile shows its description, as a right-click does.
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this] { rightClicked.sendSynchronousChangeMessage(); }));
}
} // namespace Torvelle
