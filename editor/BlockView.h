#pragma once

#include "BlockSequencer.h"
#include "EditorLayout.h"
#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Torvelle
{
// What the effect block's two views, the X/Y pad and the step editor, have in common. Each covers
// the whole block, whose frame shows around what it draws, and keeps to the slot's sequencers as
// the block holds them. Each takes the keyboard focus, and turns each arrow key into one edit; for
// the keyboard the two are one control, as the block shows either. Each tells of a press that
// edits, from the press to its release, as one undoable action, and leaves the presses that are
// the block's own to the block.
class BlockView : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    // How far an arrow key moves the pad or a step, from 0 to 1, and with Shift held.
    static constexpr float keyStep = 0.01f;
    static constexpr float fineKeyStep = 0.001f;

    // The presses the block takes for itself wherever they land: Ctrl with the left button drags the
    // effect to another slot, the right button opens the MIDI menu.
    static bool movesEffect (const juce::ModifierKeys& mods) { return mods.isCtrlDown() && mods.isLeftButtonDown(); }
    static bool opensMenu (const juce::ModifierKeys& mods) { return mods.isRightButtonDown(); }

    std::function<void()> onEditBegan, onEditEnded;

    void setEffectColour (juce::Colour colour) noexcept { effectColour = colour; }

    // The block's other view, with which this one shares the focus ring's state.
    void pairWith (BlockView& other) noexcept { partner = &other; }
    // Takes the keyboard focus when the paired view, which the block stops showing, has it: as it
    // was there, with its ring and with the keys in use.
    void takeKeyboardFromPartner();

    // A value from 0 to 1 as assistive technology reads it, e.g. "42.0 %".
    static juce::String spokenPercent (float value);

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;

protected:
    explicit BlockView (BlockSequencers& sequencers);

    // A press of the view's own, its drags and its release; every press first forgets the last.
    virtual void forgetGesture() = 0;
    virtual void pressed (const juce::MouseEvent& e) = 0;
    virtual void dragged (const juce::MouseEvent& e) = 0;
    virtual void released (const juce::MouseEvent& e) = 0;
    // An arrow key: right (1) or left (-1), up (1) or down (-1), by the step Shift chooses.
    virtual void arrowPressed (int horizontal, int vertical, float step) = 0;

    void beginEdit();
    void endEdit();

    // Whether an arrow key has been used since the focus came.
    bool areKeysInUse() const noexcept { return keysUsed; }

    BlockSequencers& sequencers;
    EditorLayout::BlockLayout layout { 0 };
    juce::Colour effectColour { juce::Colours::white };
    juce::SharedResourcePointer<ColourPalette> palette;

private:
    BlockView* partner = nullptr;
    bool keysUsed = false;
    bool editUnderWay = false;
    // Whether the press under way is the block's.
    bool blocksGesture = false;
};
} // namespace Torvelle
