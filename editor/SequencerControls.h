#pragma once

#include "EditorLayout.h"
#include "ui/KeyboardButton.h"
#include "ui/KeyboardKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Torvelle
{
class ColourPalette;

// The controls under the step bars of one sequencer (X or Y): rate and length with their value
// labels and captions, the direction button and the "RND" button. They are children of the effect
// block and shown only while the block edits this sequencer.
class SequencerControls
{
public:
    enum Panel
    {
        rate = 0,
        length = 1
    };

    SequencerControls();

    // Adds every control to the block as a hidden child.
    void addTo (juce::Component& block);
    void setVisible (bool shouldBeVisible);
    void setColours (juce::Colour effectColour, const ColourPalette& palette);

    // Places both panels below the step bars, as the block's layout has them.
    void layOut (const EditorLayout::BlockLayout& layout);

    std::array<juce::Label, 2> valueLabels;
    std::array<juce::Label, 2> captionLabels;
    std::array<KeyboardKnob, 2> sliders;
    KeyboardButton<juce::TextButton> directionButton;
    KeyboardButton<juce::TextButton> randomButton { "RND" };

    JUCE_DECLARE_NON_COPYABLE (SequencerControls)
};
} // namespace Torvelle
