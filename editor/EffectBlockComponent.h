#pragma once

#include "BlockSequencer.h"
#include "StepEditor.h"
#include "XYPad.h"
#include "effects/EffectTypeTable.h"
#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace Torvelle
{
// One effect slot in the chain: its X/Y pad, or the step editor of the slot's X or Y sequencer with
// that sequencer's controls, inside a frame. Wherever it is pressed, Ctrl-dragging it moves the
// effect onto another block, and a right click opens a menu for MIDI learn; it accepts effect types
// from the picker too, and the frame takes the colour of what is dragged over it. It never touches
// the processor: it holds what its views show and reports what the user does through callbacks.
class EffectBlockComponent : public juce::Component,
                             public juce::DragAndDropTarget
{
public:
    enum ViewMode
    {
        padMode = 0,
        xSequenceMode = 1,
        ySequenceMode = 2
    };

    // Item ids of the context menu.
    enum MenuItem
    {
        mapXItem = 1,
        mapYItem = 2,
        clearXItem = 3,
        clearYItem = 4
    };

    // Shows the context menu and calls back with the chosen item id (0 when dismissed).
    using MenuPresenter = std::function<void (juce::PopupMenu, std::function<void (int)>)>;

    // The description a block gives when dragged, telling drop targets that a slot is moving.
    static const juce::String slotDragDescription;

    EffectBlockComponent();
    ~EffectBlockComponent() override;

    // The menu's requests for an axis (0 for X, 1 for Y): to learn the MIDI controller last moved,
    // or to forget the one mapped.
    std::function<void (int axis)> onMapController, onClearController;
    // An effect type from the picker (an int) or a moving slot (slotDragDescription, from the
    // block dragged) was dropped on the block.
    std::function<void (const juce::var& description, juce::Component* source)> onDropped;

    // X and Y's sequencers, in the order of their axes.
    BlockSequencers sequencers;

    XYPad& getPad() noexcept { return pad; }
    StepEditor& getStepEditor() noexcept { return stepEditor; }

    // Shows the pad, or the steps and controls of one sequencer.
    void setViewMode (int mode);
    int getViewMode() const noexcept { return viewMode; }

    void setEffectColour (juce::Colour colour);
    juce::Colour getEffectColour() const noexcept { return effectColour; }

    // Replaces how the context menu is shown; the default shows it asynchronously at the mouse.
    void setMenuPresenter (MenuPresenter presenter) { menuPresenter = std::move (presenter); }
    // Tells the block whether a MIDI controller has been received, so that there is one to learn.
    void setControllerReceivedCheck (std::function<bool()> check) { controllerReceived = std::move (check); }
    // Tells the block which MIDI controller moves an axis (-1 for none), for the menu to name.
    void setAssignedControllerLookup (std::function<int (int axis)> lookup) { assignedController = std::move (lookup); }
    // Each axis under a header naming its controller; the mapping items are greyed while there is
    // no controller to learn, the clearing items while there is no mapping to clear.
    static juce::PopupMenu createContextMenu (bool canLearn, const std::array<int, 2>& controllers);

    // Repaints what shows when it differs from what it was last asked to draw; the editor's refresh
    // calls it, so a block that shows nothing new costs nothing.
    void repaintIfChanged();

    void paint (juce::Graphics& g) override;
    void resized() override;
    // The block's own presses, which reach it from its views too.
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    void showContextMenu();
    void menuItemChosen (int itemId);

    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<EffectTypeTable> typeTable;
    XYPad pad { sequencers };
    StepEditor stepEditor { sequencers };
    int viewMode = padMode;
    juce::Colour effectColour { juce::Colours::white };
    bool controlsColoured = false;
    EditorLayout::BlockLayout layout { 0 };
    bool dragToMove = false;
    bool dragOver = false;
    juce::Colour hoverColour;
    MenuPresenter menuPresenter;
    std::function<bool()> controllerReceived = [] { return false; };
    std::function<int (int)> assignedController = [] (int) { return -1; };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectBlockComponent)
};
} // namespace Torvelle
