#pragma once

#include "BlockView.h"

#include <optional>
#include <tuple>

namespace Torvelle
{
// The effect block's step editor: the sixteen steps of one of the slot's sequencers as bars, the
// steps past the sequence's length greyed and the playing step lit while the sequencer runs. A
// stroke of the mouse draws them; above or below the bars it draws 1 or 0, and while it lasts a top
// corner shows the value of the bar under the mouse. With the keyboard, Left and Right choose a
// step, framed while the keys are in use, and Up and Down change it. It edits the sequencer as the
// block holds it, and tells through its callbacks which axis's steps it changed.
class StepEditor : public BlockView
{
public:
    explicit StepEditor (BlockSequencers& sequencers);

    std::function<void (int axis)> onStepsEdited;

    // The sequencer shown: 0 for X, 1 for Y.
    void setAxis (int newAxis) noexcept { axis = newAxis; }
    int getAxis() const noexcept { return axis; }
    BlockSequencer& shownSequencer() noexcept { return sequencers[(size_t) axis]; }
    const BlockSequencer& shownSequencer() const noexcept { return sequencers[(size_t) axis]; }

    juce::Rectangle<int> getSequencerArea() const noexcept { return layout.sequencerArea; }
    juce::Rectangle<int> getStepBounds (int step) const { return layout.steps[(size_t) step]; }
    juce::Rectangle<int> getRatePanel() const noexcept { return layout.panels[SequencerControls::rate]; }
    juce::Rectangle<int> getLengthPanel() const noexcept { return layout.panels[SequencerControls::length]; }

    // What the corner readout shows, e.g. "63%", and where; empty while no stroke draws.
    juce::String getReadoutText() const;
    juce::Rectangle<int> getReadoutBounds() const;

    // An edit from the keyboard or assistive technology: the selected step to a value from 0 to 1,
    // in thousandths, as one undoable action.
    void editSelectedStep (float value);
    // The step the keys edit.
    void selectStep (int step);
    int getSelectedStep() const noexcept { return selectedStep; }

    // Repaints the editor when what it would draw differs from what it was last asked to draw.
    void repaintIfChanged();

    void paint (juce::Graphics& g) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    // Everything the editor's picture depends on, in the form it is drawn.
    struct Picture
    {
        int axis = -1;
        juce::uint32 colour = 0;
        StepStore::Row steps {};
        bool active = false;
        int length = 0, playingStep = -1, readoutStep = -1;
        bool stepFramed = false;
        int selectedStep = 0;

        auto tied() const { return std::tie (axis, colour, steps, active, length, playingStep, readoutStep, stepFramed, selectedStep); }
        bool operator!= (const Picture& other) const { return tied() != other.tied(); }
    };
    Picture currentPicture() const;
    bool isStepFramed() const;

    void forgetGesture() override;
    void pressed (const juce::MouseEvent& e) override;
    void dragged (const juce::MouseEvent& e) override;
    void released (const juce::MouseEvent& e) override;
    void arrowPressed (int horizontal, int vertical, float step) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void drawStrokeTo (juce::Point<int> mouse);
    void drawStepFromRelease (juce::Point<int> mouse);
    void storeStep (int step, int mouseY);
    void reportStepsEdited();

    int axis = 0;
    // Where the step stroke under way last drew, from the press on; none outside a stroke.
    std::optional<juce::Point<int>> strokePosition;
    // The last bar the stroke under way drew under the mouse, whose value the readout shows.
    std::optional<int> readoutStep;
    int selectedStep = 0;
    Picture requestedPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepEditor)
};
} // namespace Torvelle
