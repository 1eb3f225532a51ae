#include "StepEditor.h"

#include "CornerReadout.h"
#include "ui/TypedNumbers.h"

#include <cmath>

namespace Torvelle
{
namespace
{
// The editor's value for assistive technology is the selected step, a number from 0 to 1, read out
// as "Step 5: 42.0 %". A value set from outside is an edit like one made with the keys; past the
// range it stops at the range's end. A typed percentage, alone or after the step's number, sets
// it; a text with any other count of numbers, or unreadable, changes nothing.
class StepValue final : public juce::AccessibilityValueInterface
{
public:
    explicit StepValue (StepEditor& editorToShow) : editor (editorToShow) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return (double) selectedValue(); }
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, (double) BlockView::keyStep }; }

    juce::String getCurrentValueAsString() const override
    {
        return "Step " + juce::String (editor.getSelectedStep() + 1) + ": " + BlockView::spokenPercent (selectedValue());
    }

    void setValue (double newValue) override
    {
        if (! std::isnan (newValue))
            editor.editSelectedStep ((float) newValue);
    }

    void setValueAsString (const juce::String& newValue) override
    {
        const auto numbers = TypedNumbers::read (newValue);
        if (numbers.has_value() && (numbers->size() == 1 || numbers->size() == 2))
            editor.editSelectedStep ((float) numbers->back() / 100.0f);
    }

private:
    float selectedValue() const { return editor.shownSequencer().steps[(size_t) editor.getSelectedStep()]; }

    StepEditor& editor;
};

// A slider named after its slot and the axis it shows.
class StepAccessibility final : public juce::AccessibilityHandler
{
public:
    explicit StepAccessibility (StepEditor& editorToDescribe)
        : juce::AccessibilityHandler (editorToDescribe, juce::AccessibilityRole::slider, {},
                                      Interfaces { std::make_unique<StepValue> (editorToDescribe) }),
          editor (editorToDescribe)
    {
    }

    juce::String getTitle() const override
    {
        return (editor.getTitle() + " " + axisNames[(size_t) editor.getAxis()] + " steps").trim();
    }

private:
    StepEditor& editor;
};
} // namespace

StepEditor::StepEditor (BlockSequencers& sequencersToEdit) : BlockView (sequencersToEdit)
{
    setTooltip ("Draw the steps with the mouse; above or below the bars draws 1 or 0.");
}

juce::String StepEditor::getReadoutText() const
{
    return readoutStep.has_value() ? CornerReadout::percent (shownSequencer().steps[(size_t) *readoutStep]) : juce::String();
}

juce::Rectangle<int> StepEditor::getReadoutBounds() const
{
    if (! readoutStep.has_value())
        return {};

    return CornerReadout::boxFor (getReadoutText(), layout.sequencerArea, layout.steps[(size_t) *readoutStep].getCentre().toFloat(), true);
}

//==============================================================================
StepEditor::Picture StepEditor::currentPicture() const
{
    const auto& sequencer = shownSequencer();
    Picture picture;
    picture.axis = axis;
    picture.colour = effectColour.getARGB();
    picture.steps = sequencer.steps;
    picture.active = sequencer.active;
    picture.length = sequencer.length;
    picture.playingStep = sequencer.active ? sequencer.playingStep : -1;
    picture.readoutStep = readoutStep.value_or (-1);
    picture.stepFramed = isStepFramed();
    picture.selectedStep = picture.stepFramed ? selectedStep : 0;
    return picture;
}

void StepEditor::repaintIfChanged()
{
    // Compared with what was asked rather than what was painted: a paint clipped to a small area
    // (a tooltip's, a readout's) must not count as the whole new picture.
    if (auto picture = currentPicture(); picture != requestedPicture)
    {
        requestedPicture = picture;
        repaint();
    }
}

void StepEditor::paint (juce::Graphics& g)
{
    const auto& sequencer = shownSequencer();
    const auto grey = palette->getColour (ColourPalette::idleStep);
    const auto bright = sequencer.active ? effectColour : grey;
    const auto dimmed = bright.withMultipliedBrightness (0.5f);
    const auto greyDimmed = grey.withMultipliedBrightness (0.5f);
    const auto beatBackground = palette->getColour (ColourPalette::beatStep);
    const auto stepBackground = beatBackground.withAlpha ((juce::uint8) juce::roundToInt (beatBackground.getAlpha() * 0.5f));

    for (int k = 0; k < numSequencerSteps; ++k)
    {
        const auto& step = layout.steps[(size_t) k];
        const auto onBeat = k % 4 == 0;

        g.setColour (onBeat ? beatBackground : stepBackground);
        g.fillRect (step.withHeight (step.getHeight() + 2));

        const auto value = juce::jlimit (0.0f, 1.0f, sequencer.steps[(size_t) k]);
        const auto barHeight = (int) std::floor ((float) step.getHeight() * value);
        const auto bar = juce::Rectangle<int> (step.getX(), step.getBottom() - barHeight, step.getWidth(), barHeight);

        if (k < sequencer.length)
            g.setColour (onBeat ? bright : dimmed);
        else
            g.setColour (onBeat ? grey : greyDimmed);

        g.fillRect (bar);

        if (sequencer.active && k == sequencer.playingStep)
        {
            g.setColour (palette->getColour (ColourPalette::playingStep));
            g.fillRect (bar.withHeight (bar.getHeight() + 2));
        }
    }

    g.setColour (palette->getColour (ColourPalette::sequencerPanel));
    for (const auto& panel : layout.panels)
        g.fillRect (panel);

    if (const auto readout = getReadoutText(); readout.isNotEmpty())
        CornerReadout::draw (g, readout, getReadoutBounds(), effectColour, *palette);

    // Above the step, clear of the sequencer controls drawn over the editor.
    if (isStepFramed())
    {
        const auto& step = layout.steps[(size_t) selectedStep];
        g.setColour (palette->getColour (ColourPalette::lightText));
        g.drawRect (step.expanded (1).withBottom (step.getBottom() + 4));
    }
}

//==============================================================================
void StepEditor::forgetGesture()
{
    strokePosition.reset();
    readoutStep.reset();
}

void StepEditor::pressed (const juce::MouseEvent& e)
{
    // A press alone sets no step; it is where a stroke starts.
    if (e.mods.isLeftButtonDown() && layout.sequencerArea.contains (e.getPosition()))
    {
        beginEdit();
        strokePosition = e.getPosition();
    }
}

void StepEditor::dragged (const juce::MouseEvent& e)
{
    // A stroke starts on the bars; once started it goes on wherever the mouse goes.
    if (strokePosition.has_value() || layout.sequencerArea.contains (e.getPosition()))
        drawStrokeTo (e.getPosition());
}

void StepEditor::released (const juce::MouseEvent& e)
{
    if (strokePosition.has_value() && *strokePosition != e.getPosition())
        drawStrokeTo (e.getPosition());
    else
        drawStepFromRelease (e.getPosition());

    forgetGesture();
}

void StepEditor::drawStrokeTo (juce::Point<int> mouse)
{
    // Mouse events arrive far apart in a fast stroke: every bar between the last position and this
    // one takes the height of the line joining them there, so no bar is skipped. Above or below the
    // bars the stroke sets 1 or 0.
    const auto from = strokePosition.value_or (mouse);
    strokePosition = mouse;

    const auto left = juce::jmin (from.x, mouse.x);
    const auto right = juce::jmax (from.x, mouse.x);
    for (int k = 0; k < numSequencerSteps; ++k)
    {
        const auto& step = layout.steps[(size_t) k];
        if (step.getRight() < left || step.getX() > right)
            continue;

        // The bar under the mouse takes the mouse's height; the others the line's height at their
        // middle, or at the stroke's end where it stops inside them.
        int y = mouse.y;
        if (mouse.x >= step.getX() && mouse.x <= step.getRight())
        {
            readoutStep = k;
        }
        else
        {
            const auto x = juce::jlimit (left, right, step.getCentreX());
            const auto t = (double) (x - from.x) / (double) (mouse.x - from.x);
            y = juce::roundToInt (from.y + t * (mouse.y - from.y));
        }
        storeStep (k, juce::jlimit (layout.sequencerArea.getY(), layout.sequencerArea.getBottom(), y));
    }

    reportStepsEdited();
}

void StepEditor::drawStepFromRelease (juce::Point<int> mouse)
{
    if (! layout.sequencerArea.contains (mouse))
        return;

    for (int k = 0; k < numSequencerSteps; ++k)
    {
        if (layout.steps[(size_t) k].contains (mouse))
        {
            storeStep (k, mouse.y);
            break;
        }
    }

    reportStepsEdited();
}

void StepEditor::storeStep (int step, int mouseY)
{
    const auto& bounds = layout.steps[(size_t) step];
    const auto value = (float) (bounds.getBottom() - mouseY) / (float) bounds.getHeight();
    shownSequencer().steps[(size_t) step] = juce::jlimit (0.0f, 1.0f, value);
    repaint (bounds.withHeight (bounds.getHeight() + 2));
}

void StepEditor::reportStepsEdited()
{
    if (onStepsEdited != nullptr)
        onStepsEdited (axis);
}

//==============================================================================
void StepEditor::arrowPressed (int horizontal, int vertical, float step)
{
    if (horizontal != 0)
        selectStep (selectedStep + horizontal);
    else
        editSelectedStep (shownSequencer().steps[(size_t) selectedStep] + (float) vertical * step);

    // The selected step shows from the first key on.
    repaint();
}

void StepEditor::editSelectedStep (float value)
{
    // Thousandths, so that a hundred presses of the key make exactly 1.
    const auto newValue = juce::jlimit (0.0f, 1.0f, std::round (value * 1000.0f) / 1000.0f);
    auto& step = shownSequencer().steps[(size_t) selectedStep];
    if (newValue == step)
        return;

    beginEdit();
    step = newValue;
    reportStepsEdited();
    endEdit();
    repaint();
}

void StepEditor::selectStep (int step)
{
    selectedStep = juce::jlimit (0, numSequencerSteps - 1, step);
    repaint();
}

void StepEditor::focusGained (FocusChangeType cause)
{
    BlockView::focusGained (cause);
    repaint();
}

void StepEditor::focusLost (FocusChangeType)
{
    repaint();
}

bool StepEditor::isStepFramed() const
{
    // The step the keys edit is framed while the keyboard is in use on the editor.
    return hasKeyboardFocus (false) && (areKeysInUse() || hasFocusOutline());
}

std::unique_ptr<juce::AccessibilityHandler> StepEditor::createAccessibilityHandler()
{
    return std::make_unique<StepAccessibility> (*this);
}
} // namespace Torvelle
