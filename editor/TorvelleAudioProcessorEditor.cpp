#include "TorvelleAudioProcessorEditor.h"

#include "EditorLayout.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "ui/RotaryKnob.h"

namespace Torvelle
{
namespace
{
// Every knob draws its value bubble over the whole interface, where there is room above each knob.
void showKnobReadoutsIn (juce::Component& interface, juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* knob = dynamic_cast<RotaryKnob*> (child))
            knob->showReadoutIn (interface);
        showKnobReadoutsIn (interface, *child);
    }
}
} // namespace

TorvelleAudioProcessorEditor::TorvelleAudioProcessorEditor (TorvelleAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      torvelleProcessor (processorToUse),
      main (processorToUse)
{
    main.setSizeKeys ("editor_width", "editor_height");
    addAndMakeVisible (main);
    showKnobReadoutsIn (main, main);

    setResizable (true, true);
    const auto baseWidth = EditorLayout::designWidth;
    const auto baseHeight = EditorLayout::designHeight;
    const auto aspectRatio = (double) baseWidth / (double) baseHeight;
    const auto minimumWidth = baseWidth / 4;
    auto& constrainer = *getConstrainer();
    constrainer.setFixedAspectRatio (aspectRatio);
    constrainer.setMinimumWidth (minimumWidth);
    // The framework's constrainer skips the proportion for a size with no height, so the minimum
    // height that follows from the proportion is set as well: no drag can flatten the window.
    constrainer.setMinimumHeight (juce::roundToInt (minimumWidth / aspectRatio));

    auto width = baseWidth;
    auto height = baseHeight;
    if (auto* settings = torvelleProcessor.getSettings())
    {
        width = settings->getIntValue (main.getWidthKey(), baseWidth);
        height = settings->getIntValue (main.getHeightKey(), baseHeight);
    }
    // A stored size goes through the constrainer too, so a damaged file cannot open a window
    // that is out of proportion or too small to see.
    setBoundsConstrained ({ 0, 0, width, height });
}

void TorvelleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::backdrop));
}

void TorvelleAudioProcessorEditor::resized()
{
    // The interface is laid out once at its design size; a new window size only rescales it.
    main.setBounds (0, 0, EditorLayout::designWidth, EditorLayout::designHeight);
    const auto scale = (float) getWidth() / (float) EditorLayout::designWidth;
    main.setTransform (juce::AffineTransform::scale (scale));

    if (auto* settings = torvelleProcessor.getSettings())
    {
        settings->setValue (main.getWidthKey(), getWidth());
        settings->setValue (main.getHeightKey(), getHeight());
        settings->saveIfNeeded();
    }
}

bool TorvelleAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::tabKey) || ! main.hasKeyboardFocus (false))
        return false;

    const auto controls = juce::KeyboardFocusTraverser().getAllComponents (&main);
    if (controls.empty())
        return false;

    // On from the last control the order wraps round to the first (and back from the first to the
    // last), so the focus arrives as by Tab and shows its ring.
    const auto forwards = ! key.getModifiers().isShiftDown();
    (forwards ? controls.back() : controls.front())->moveKeyboardFocusToSibling (forwards);
    return true;
}
} // namespace Torvelle
