/*
 * Builds one sequencer's rate and length panels (value label, caption and knob each) plus its
 * direction and random buttons, and handles them as a group inside an effect block. The owner
 * calls addTo once, which adds them hidden, then setColours and layOut as the block's colour and
 * size change, and setVisible to show or hide them together.
 */
#include "SequencerControls.h"

#include "ui/ColourPalette.h"

namespace Torvelle
{
SequencerControls::SequencerControls()
{
    // Captions are indexed by Panel, so rate is 0 and length is 1 in every array here.
    captionLabels[rate].setText ("RATE", juce::dontSendNotification);
    captionLabels[length].setText ("LENGTH", juce::dontSendNotification);

    for (auto& caption : captionLabels)
    {
        caption.setJustificationType (juce::Justification::centred);
        caption.setFont (juce::Font (12.0f));
    }

    for (auto& value : valueLabels)
        value.setJustificationType (juce::Justification::centred);

    sliders[rate].describe ("How long each step lasts, as a note value.");
    sliders[length].describe ("How many steps play before the sequence starts again.");
    // The parameter's text is a bare count; the readout names what is counted.
    sliders[length].setTextValueSuffix (" steps");

    // Runs after describe, so each label and caption takes the tooltip its knob has by then;
    // hovering either explains the same knob.
    for (size_t k = 0; k < sliders.size(); ++k)
    {
        valueLabels[k].setTooltip (sliders[k].getTooltip());
        captionLabels[k].setTooltip (sliders[k].getTooltip());
    }

    directionButton.setTooltip ("The order the steps play in: forwards, backwards or at random. Click to change.");
    randomButton.setTooltip ("Draw all 16 steps anew at random.");
}

void SequencerControls::addTo (juce::Component& block)
{
    // Added in this order, each knob sits in front of its two labels where their bounds overlap.
    for (int k = 0; k < 2; ++k)
    {
        block.addChildComponent (valueLabels[(size_t) k]);
        block.addChildComponent (captionLabels[(size_t) k]);
        block.addChildComponent (sliders[(size_t) k]);
    }

    block.addChildComponent (directionButton);
    block.addChildComponent (randomButton);
}

void SequencerControls::setVisible (bool shouldBeVisible)
{
    // Not a Component method: it shows or hides each of the eight children in turn.
    for (int k = 0; k < 2; ++k)
    {
        valueLabels[(size_t) k].setVisible (shouldBeVisible);
        captionLabels[(size_t) k].setVisible (shouldBeVisible);
        sliders[(size_t) k].setVisible (shouldBeVisible);
    }

    directionButton.setVisible (shouldBeVisible);
    randomButton.setVisible (shouldBeVisible);
}

void SequencerControls::setColours (juce::Colour effectColour, const ColourPalette& palette)
{
    for (auto& value : valueLabels)
    {
        // Values follow the effect's colour; captions keep the palette's neutral colours.
        value.setColour (juce::Label::backgroundColourId, palette.getColour (ColourPalette::sequencerPanel));
        value.setColour (juce::Label::textColourId, effectColour);
    }

    for (auto& caption : captionLabels)
    {
        caption.setColour (juce::Label::backgroundColourId, palette.getColour (ColourPalette::captionBackground));
        caption.setColour (juce::Label::textColourId, palette.getColour (ColourPalette::captionText));
    }

    for (auto& slider : sliders)
        slider.setColour (juce::Slider::rotarySliderFillColourId, effectColour);

    // Both states share the background, so a state shows only in the text colour; the random
    // button's text is light when off and in the effect colour when on.
    directionButton.setColour (juce::TextButton::buttonColourId, palette.getColour (ColourPalette::background));
    directionButton.setColour (juce::TextButton::buttonOnColourId, palette.getColour (ColourPalette::background));
    directionButton.setColour (juce::TextButton::textColourOffId, effectColour);
    directionButton.setColour (juce::TextButton::textColourOnId, effectColour);

    randomButton.setColour (juce::TextButton::buttonColourId, palette.getColour (ColourPalette::background));
    randomButton.setColour (juce::TextButton::buttonOnColourId, palette.getColour (ColourPalette::background));
    randomButton.setColour (juce::TextButton::textColourOffId, palette.getColour (ColourPalette::lightText));
    randomButton.setColour (juce::TextButton::textColourOnId, effectColour);
}

void SequencerControls::layOut (const EditorLayout::BlockLayout& layout)
{
    for (size_t k = 0; k < 2; ++k)
    {
        captionLabels[k].setBounds (layout.captions[k]);
        valueLabels[k].setBounds (layout.values[k]);
        sliders[k].setBounds (layout.knobs[k]);
    }

    // Without room the buttons keep their previous bounds, empty if never placed.
    if (layout.buttonsFit)
    {
        directionButton.setBounds (layout.buttons[0]);
        randomButton.setBounds (layout.buttons[1]);
    }
}
} // namespace Torvelle
