#pragma once

#include "EditorLayout.h"
#include "SequencerControls.h"
#include "core/ParameterLayout.h"
#include "effects/EffectTypeTable.h"
#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

// One effect slot in the chain: an X/Y pad, or the step editor of the slot's X or Y sequencer.
// It can be dragged onto another block (with control held) to move the effect, accepts effect
// types from the picker, and offers MIDI learn in a context menu. While the pad is pressed or
// steps are drawn, a corner shows the values. It never touches the processor: it keeps its own
// copy of what it shows and reports every action through its broadcasters. With the keyboard
// focus, the arrow keys move the pad, or choose a step and change its value.
class EffectBlockComponent : public juce::Component,
                             public juce::DragAndDropTarget,
                             public juce::TooltipClient
{
public:
    enum ViewMode
    {
        padMode = 0,
        xSequenceMode = 1,
        ySequenceMode = 2
    };

    // What the block shows of one of the slot's two sequencers.
    struct Sequencer
    {
        std::array<float, Torvelle::numSequencerSteps> steps {};
        int playingStep = 0;
        bool active = false;
        int length = Torvelle::numSequencerSteps;
        SequencerControls controls;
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

    void setEffectColour (juce::Colour colour);
    juce::Colour getEffectColour() const noexcept { return effectColour; }

    void setViewMode (int mode) noexcept { viewMode = mode; }
    int getViewMode() const noexcept { return viewMode; }

    void setPadPosition (float newX, float newY) noexcept;
    float getPadX() const noexcept { return x; }
    float getPadY() const noexcept { return y; }

    Sequencer xSequencer, ySequencer;
    // X for mode 1, Y for mode 2; X in pad mode.
    Sequencer& shownSequencer() noexcept { return viewMode == ySequenceMode ? ySequencer : xSequencer; }
    const Sequencer& shownSequencer() const noexcept { return viewMode == ySequenceMode ? ySequencer : xSequencer; }

    const juce::var& getDropDescription() const noexcept { return dropDescription; }
    juce::Component* getDropSource() const noexcept { return dropSource.getComponent(); }

    juce::Rectangle<int> getPadBounds() const noexcept { return layout.frame; }
    juce::Rectangle<int> getSequencerArea() const noexcept { return layout.sequencerArea; }
    juce::Rectangle<int> getStepBounds (int step) const { return layout.steps[(size_t) step]; }
    juce::Rectangle<int> getRatePanel() const noexcept { return layout.panels[SequencerControls::rate]; }
    juce::Rectangle<int> getLengthPanel() const noexcept { return layout.panels[SequencerControls::length]; }
    juce::Point<float> getHandleCentre() const noexcept;

    // What the corner readout shows, e.g. "X 42%  Y 7%" or "63%", and where; empty when none shows.
    juce::String getReadoutText() const;
    juce::Rectangle<int> getReadoutBounds() const;

    // Replaces how the context menu is shown; the default shows it asynchronously at the mouse.
    void setMenuPresenter (MenuPresenter presenter) { menuPresenter = std::move (presenter); }
    // Tells the block whether a MIDI controller has been received, so that there is one to learn.
    void setControllerReceivedCheck (std::function<bool()> check) { controllerReceived = std::move (check); }
    // Tells the block which MIDI controller moves the slot's X or Y (-1 for none), for the menu to name.
    void setAssignedControllerLookup (std::function<int (Torvelle::SlotParameter)> lookup) { assignedController = std::move (lookup); }
    // Each axis under a header naming its controller; the mapping items are greyed while there is
    // no controller to learn, the clearing items while there is no mapping to clear.
    static juce::PopupMenu createContextMenu (bool canLearn, int xController, int yController);

    // How far an arrow key moves the pad or a step, and with Shift held.
    static constexpr float keyStep = 0.01f;
    static constexpr float fineKeyStep = 0.001f;

    // Edits made from the keyboard or by assistive technology, each one undoable action: the pad
    // to a position, or the selected step of the shown sequencer to a value, both from 0 to 1.
    void editPad (float newX, float newY);
    void editSelectedStep (float value);
    // The step the keys edit in the step editor.
    void selectStep (int step);
    int getSelectedStep() const noexcept { return selectedStep; }

    // A press that edits the pad or the steps, from the press to the release: one undoable action.
    juce::ChangeBroadcaster editBegan, editEnded;
    juce::ChangeBroadcaster padPressed, padDragged, padReleased;
    juce::ChangeBroadcaster dropped;
    juce::ChangeBroadcaster xStepsEdited, yStepsEdited;
    juce::ChangeBroadcaster mapX, mapY, clearX, clearY;

    // Repaints the block when what it would draw differs from what it was last asked to draw; the
    // editor's refresh calls it, so a block that shows nothing new costs nothing.
    void repaintIfChanged();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintOverChildren (juce::Graphics& g) override;
    juce::String getTooltip() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    // Everything the block's picture depends on, in the form it is drawn.
    struct Picture
    {
        int viewMode = -1;
        float x = 0.0f, y = 0.0f;
        juce::uint32 colour = 0, hoverColour = 0;
        bool dragOver = false, padHeld = false;
        int readoutStep = -1;
        bool xActive = false, yActive = false;
        // Pad: the values of the running sequencers' playing steps (the glow and ring).
        // Step editor: the shown sequencer's steps, length and playing step.
        float xGlow = 0.0f, yGlow = 0.0f;
        std::array<float, Torvelle::numSequencerSteps> steps {};
        int length = 0, playingStep = -1;
        bool stepFramed = false;
        int selectedStep = 0;

        bool operator== (const Picture& other) const;
        bool operator!= (const Picture& other) const { return ! operator== (other); }
    };
    Picture currentPicture() const;
    bool isStepFramed() const;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void setPadFromMouse (juce::Point<float> position);
    void movePad (const juce::MouseEvent& e);
    void showContextMenu();
    void menuItemChosen (int itemId);
    void drawStrokeTo (juce::Point<int> mouse);
    void drawStepFromRelease (const juce::MouseEvent& e);
    void storeStep (int step, int mouseY);
    void sendStepsEdited();
    void beginEdit();
    void endEdit();
    void paintPad (juce::Graphics& g);
    void paintSteps (juce::Graphics& g);

    juce::SharedResourcePointer<ColourPalette> palette;
    EditorLayout::BlockLayout layout { 0 };
    int viewMode = padMode;
    float x = 0.0f, y = 0.0f;
    juce::Colour effectColour { 0xffffffff };
    bool controlsColoured = false;
    juce::var dropDescription;
    juce::Component::SafePointer<juce::Component> dropSource;
    bool dragToMove = false;
    bool rightClickActive = false;
    bool editUnderWay = false;
    // Where the step stroke under way last drew, from the press on; none outside a stroke.
    std::optional<juce::Point<int>> strokePosition;
    // The last bar the stroke under way drew under the mouse, whose value the readout shows.
    std::optional<int> readoutStep;
    bool padHeld = false;
    // Where the mouse and the handle were when Shift came into play in the pad drag under way.
    struct FineDragStart
    {
        juce::Point<float> mouse, pad;
    };
    std::optional<FineDragStart> fineDragStart;
    bool dragOver = false;
    juce::Colour hoverColour;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> typeTable;
    MenuPresenter menuPresenter;
    std::function<bool()> controllerReceived = [] { return false; };
    int selectedStep = 0;
    // Whether a key has been used since the focus came: the selected step shows from then on.
    bool keysUsed = false;
    std::function<int (Torvelle::SlotParameter)> assignedController = [] (Torvelle::SlotParameter) { return -1; };
    Picture requestedPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectBlockComponent)
};
