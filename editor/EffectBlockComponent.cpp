/*
 * Assembles an effect block from two stacked views, the pad and the step editor, plus each
 * sequencer's controls, and handles the block's own presses. The views forward their mouse events
 * here, so a Ctrl-left drag starts a slot drag and a right click opens the MIDI mapping menu,
 * whose choices reach the owner through callbacks. As a drag target, the block tints its frame
 * with the colour of what is dragged over it and hands any drop to onDropped. setViewMode decides
 * which view and which axis's controls show.
 */
#include "EffectBlockComponent.h"

#include <utility>

namespace Torvelle
{
const juce::String EffectBlockComponent::slotDragDescription { "fx_slot" };

namespace
{
constexpr std::array<int, 2> mapItems { EffectBlockComponent::mapXItem, EffectBlockComponent::mapYItem };
constexpr std::array<int, 2> clearItems { EffectBlockComponent::clearXItem, EffectBlockComponent::clearYItem };
} // namespace

EffectBlockComponent::EffectBlockComponent()
{
    // The views first, so that the sequencer controls lie over the step editor.
    addAndMakeVisible (pad);
    addChildComponent (stepEditor);
    for (auto& sequencer : sequencers)
        sequencer.controls.addTo (*this);

    pad.pairWith (stepEditor);
    stepEditor.pairWith (pad);

    for (auto* view : std::initializer_list<BlockView*> { &pad, &stepEditor })
    {
        // With the block as mouse listener, presses on either view also reach mouseDown below,
        // while the views themselves leave those presses alone.
        view->addMouseListener (this, false);
        view->setTooltip (view->getTooltip() + "\nCtrl-drag to move this effect to another slot. Right-click: MIDI learn.");
    }

    // The default presenter opens the menu at the mouse; the member can be replaced to show it
    // another way.
    menuPresenter = [] (juce::PopupMenu menu, std::function<void (int)> callback)
    {
        menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(), std::move (callback));
    };
}

EffectBlockComponent::~EffectBlockComponent() = default;

void EffectBlockComponent::setViewMode (int mode)
{
    viewMode = mode;
    const auto showsSteps = mode != padMode;
    // Only the step modes use this, where the offset from xSequenceMode picks the axis; pad mode
    // ignores it.
    const auto axis = mode - xSequenceMode;

    // What comes into view shows before the rest goes: the view or the control with the keyboard
    // focus hands it to the view that shows now.
    if (showsSteps)
    {
        stepEditor.setAxis (axis);
        stepEditor.setVisible (true);
        stepEditor.takeKeyboardFromPartner();
        sequencers[(size_t) axis].controls.setVisible (true);
    }
    else
    {
        pad.setVisible (true);
        pad.takeKeyboardFromPartner();
    }
    // Hiding comes only after the branch, so any focus held by the outgoing view has already
    // moved.
    pad.setVisible (! showsSteps);
    stepEditor.setVisible (showsSteps);
    for (size_t k = 0; k < sequencers.size(); ++k)
        sequencers[k].controls.setVisible (showsSteps && (int) k == axis);
}

void EffectBlockComponent::setEffectColour (juce::Colour colour)
{
    // Applied at every refresh; recolouring the controls is not free even when nothing changes.
    if (colour == effectColour && controlsColoured)
        return;

    effectColour = colour;
    controlsColoured = true;
    pad.setEffectColour (colour);
    stepEditor.setEffectColour (colour);
    for (auto& sequencer : sequencers)
        sequencer.controls.setColours (colour, *palette);
}

void EffectBlockComponent::repaintIfChanged()
{
    pad.repaintIfChanged();
    stepEditor.repaintIfChanged();
}

//==============================================================================
void EffectBlockComponent::resized()
{
    layout = EditorLayout::BlockLayout (getWidth());
    // Both views cover the whole block, so only the visible one receives mouse events.
    pad.setBounds (getLocalBounds());
    stepEditor.setBounds (getLocalBounds());
    for (auto& sequencer : sequencers)
        sequencer.controls.layOut (layout);
}

void EffectBlockComponent::paint (juce::Graphics& g)
{
    g.setColour (dragOver ? hoverColour : palette->getColour (ColourPalette::background));
    // The frame is filled first and the interior over it, so only the edge around the interior
    // shows the hover colour.
    g.fillRect (layout.frame);

    g.setColour (palette->getColour (ColourPalette::blockInterior));
    g.fillRect (layout.interior);
}

//==============================================================================
void EffectBlockComponent::mouseDown (const juce::MouseEvent& e)
{
    dragToMove = BlockView::movesEffect (e.mods);

    // When both apply, moving wins and no menu opens.
    if (! dragToMove && BlockView::opensMenu (e.mods))
        showContextMenu();
}

void EffectBlockComponent::mouseDrag (const juce::MouseEvent&)
{
    if (! dragToMove)
        return;

    // Without a drag container above the block, no drag starts.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (slotDragDescription, this, juce::ScaledImage(), false);
}

void EffectBlockComponent::mouseUp (const juce::MouseEvent&)
{
    dragToMove = false;
}

juce::PopupMenu EffectBlockComponent::createContextMenu (bool canLearn, const std::array<int, 2>& controllers)
{
    juce::PopupMenu menu;

    for (size_t axis = 0; axis < controllers.size(); ++axis)
    {
        const juce::String name (axisNames[axis]);
        const auto controller = controllers[axis];
        // For example, X mapped to controller 7 reads "X: CC 7". A negative number means unmapped,
        // which also disables the clear item.
        menu.addSectionHeader (name + ": " + (controller >= 0 ? "CC " + juce::String (controller) : juce::String ("NOT MAPPED")));
        menu.addItem (mapItems[axis], "MAP LAST MOVED CC TO " + name, canLearn);
        menu.addItem (clearItems[axis], "CLEAR " + name + " CC MAPPING", controller >= 0);
    }

    return menu;
}

void EffectBlockComponent::showContextMenu()
{
    // The menu runs without a modal loop; the block may be gone when the user chooses.
    const auto menu = createContextMenu (controllerReceived(), { assignedController (0), assignedController (1) });
    menuPresenter (menu, [safeThis = SafePointer<EffectBlockComponent> (this)] (int itemId)
    {
        if (safeThis != nullptr)
            safeThis->menuItemChosen (itemId);
    });
}

void EffectBlockComponent::menuItemChosen (int itemId)
{
    // Ids that match neither axis's items, including 0 from a dismissed menu, call nothing.
    for (int axis = 0; axis < (int) mapItems.size(); ++axis)
    {
        if (itemId == mapItems[(size_t) axis] && onMapController != nullptr)
            onMapController (axis);
        else if (itemId == clearItems[(size_t) axis] && onClearController != nullptr)
            onClearController (axis);
    }
}

//==============================================================================
bool EffectBlockComponent::isInterestedInDragSource (const SourceDetails&)
{
    // Every source is accepted here; the drop callback decides what to do with it.
    return true;
}

void EffectBlockComponent::itemDragEnter (const SourceDetails& details)
{
    const auto& description = details.description;

    // An integer description is an index into the type table and takes its category's colour; an
    // out-of-range index keeps the last hover colour.
    if (description.isInt() || description.isInt64())
    {
        const auto type = (int) description;

        if (juce::isPositiveAndBelow (type, (int) typeTable->entries.size()))
            hoverColour = juce::Colour (typeTable->categoryColours[(size_t) typeTable->entries[(size_t) type].category]);
    }
    else if (description.toString() == slotDragDescription && description.isString())
    {
        // A slot drag shows the dragged block's own effect colour.
        if (auto* source = dynamic_cast<EffectBlockComponent*> (details.sourceComponent.get()))
            hoverColour = source->getEffectColour();
    }

    dragOver = true;
    repaint();
}

void EffectBlockComponent::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void EffectBlockComponent::itemDropped (const SourceDetails& details)
{
    dragOver = false;
    repaint();

    // The highlight is cleared before the owner handles the drop.
    if (onDropped != nullptr)
        onDropped (details.description, details.sourceComponent.get());
}
} // namespace Torvelle
