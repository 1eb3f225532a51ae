/*
 * Builds and lays out the strip under an effect block: for each of the three columns, a label, a
 * transparent select button over that label and a round toggle, plus the effect's name label below
 * them. The constructor creates all of these and forces the pad column's selection, so the labels
 * get their colours even though selectedColumn already starts at padColumn. setAccentColour
 * recolours the toggles, labels and name background, and selectColumn and paint use that accent
 * for the chosen column's text and underline. resized lays out the row of columns first, then
 * turns the pad column's toggle into a transparent click area over the name.
 */
#include "EffectBlockMetaComponent.h"

namespace Torvelle
{
EffectBlockMetaComponent::EffectBlockMetaComponent()
{
    // The ellipse is not resized to fit the button, so only its proportions matter once the button
    // draws it within its bounds.
    toggleShape.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);
    const char* columnTexts[numColumns] = { "PAD", "X SEQ", "Y SEQ" };
    const char* selectTooltips[numColumns] = { "Show the X/Y pad.", "Show the steps of the X sequencer.", "Show the steps of the Y sequencer." };
    const char* toggleTooltips[numColumns] = { "Click to bypass this effect; click again to bring it back.",
                                               "Switch the X sequencer on or off.", "Switch the Y sequencer on or off." };
    const auto grey = palette->getColour (ColourPalette::lightText);

    for (size_t i = 0; i < numColumns; ++i)
    {
        auto& toggle = toggles[i];
        // All three toggle colours start grey; setAccentColour replaces them once the effect's
        // colour is known.
        toggle = std::make_unique<KeyboardButton<juce::ShapeButton>> (juce::String(), grey, grey, grey);
        toggle->setShape (toggleShape, false, false, false);
        // With on colours in use, a toggle that is on draws in the on colours, so a bypassed slot
        // or a running sequencer looks different from one that is off.
        toggle->shouldUseOnColours (true);
        toggle->setClickingTogglesState (true);
        toggle->setTooltip (toggleTooltips[i]);

        auto& label = columnLabels[i];
        label.setJustificationType (juce::Justification::centredLeft);
        label.setFont (juce::Font (12.0f, juce::Font::plain));
        label.setText (columnTexts[i], juce::dontSendNotification);

        auto& select = selectButtons[i];
        // The select button only catches clicks: it has a transparent look and zero alpha, and it
        // lies over the label that shows the column's text.
        select.setLookAndFeel (&transparentLook.get());
        select.setAlpha (0.0f);
        select.setTooltip (selectTooltips[i]);

        addAndMakeVisible (*toggle);
        addAndMakeVisible (label);
        addAndMakeVisible (select);
    }

    addAndMakeVisible (nameLabel);
    nameLabel.setFont (juce::Font (14.0f));
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::backgroundColourId, palette->getColour (ColourPalette::slotNameBackground));
    nameLabel.setColour (juce::Label::textColourId, palette->getColour (ColourPalette::slotNameText));

    // Forced, because selectedColumn already equals padColumn and an unforced call would return
    // before colouring any label.
    selectColumn (padColumn, true);
}

EffectBlockMetaComponent::~EffectBlockMetaComponent()
{
    // Each select button lets go of the shared look-and-feel before the members are destroyed.
    for (auto& select : selectButtons)
        select.setLookAndFeel (nullptr);
}

void EffectBlockMetaComponent::selectColumn (int index, bool force)
{
    // Repeated calls for the column already shown do nothing unless forced.
    if (index == selectedColumn && ! force)
        return;

    selectedColumn = index;

    // Only the label text colours change here; the chosen column's underline is drawn by paint,
    // which the repaint below triggers.
    for (int i = 0; i < numColumns; ++i)
        columnLabels[(size_t) i].setColour (juce::Label::textColourId, i == index ? accentColour : palette->getColour (ColourPalette::lightText));

    repaint();
}

void EffectBlockMetaComponent::setAccentColour (juce::Colour colour)
{
    const auto grey = palette->getColour (ColourPalette::lightText);
    // A bypassed slot shows its name on grey.
    const auto nameBackground = toggles[padColumn]->getToggleState() ? grey : colour;
    // Applied at every refresh: what is already shown is not drawn again.
    if (colour == accentColour && nameLabel.findColour (juce::Label::backgroundColourId) == nameBackground)
        return;

    // From here on, everything that follows the accent is set again: the toggle colours, every
    // label's text and background, and the name's background.
    accentColour = colour;

    for (auto& toggle : toggles)
    {
        // Off: grey at rest and on hover, the accent while pressed. On: the accent at rest and on
        // hover, grey while pressed.
        toggle->setColours (grey, grey, colour);
        toggle->setOnColours (colour, colour, grey);
    }

    for (int i = 0; i < numColumns; ++i)
    {
        auto& label = columnLabels[(size_t) i];
        label.setColour (juce::Label::backgroundColourId, palette->getColour (ColourPalette::background));
        label.setColour (juce::Label::textColourId, i == selectedColumn ? accentColour : grey);
    }

    nameLabel.setColour (juce::Label::backgroundColourId, nameBackground);
    repaint();
}

void EffectBlockMetaComponent::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::backdrop));
    g.setColour (palette->getColour (ColourPalette::panel));
    // The backdrop shows as a border EditorLayout::edge pixels wide around the panel.
    g.fillRect (getLocalBounds().reduced (EditorLayout::edge));

    for (int i = 0; i < numColumns; ++i)
    {
        // A bar 2 pixels high directly under each label: the accent for the selected column, the
        // underline colour for the others.
        const auto label = columnLabels[(size_t) i].getBounds();
        g.setColour (i == selectedColumn ? accentColour : palette->getColour (ColourPalette::columnUnderline));
        g.fillRect (label.getX(), label.getBottom(), label.getWidth(), 2);
    }
}

void EffectBlockMetaComponent::resized()
{
    // The columns in a row along the top, the last taking what the others leave, and the name
    // under them down to the edge.
    constexpr int rowHeight = 30;
    const auto inside = getLocalBounds().reduced (EditorLayout::edge);
    const auto column = inside.getWidth() / numColumns;
    // The name starts 4 pixels below the 30-pixel row, and jmax keeps its height from going
    // negative on a short strip.
    const auto nameTop = inside.getY() + rowHeight + 4;

    nameLabel.setBounds (inside.getX(), nameTop, inside.getWidth(), juce::jmax (0, inside.getBottom() - nameTop));

    for (size_t i = 0; i < numColumns; ++i)
    {
        // The last column takes the rounding remainder; for example, 200 pixels inside gives
        // columns 66, 66 and 200 - 2 * 66 = 68 pixels wide.
        const auto width = i + 1 < numColumns ? column : juce::jmax (0, inside.getWidth() - (numColumns - 1) * column);
        // reduced (1) leaves a 1-pixel gap around each label and its select button.
        const auto label = juce::Rectangle<int> (inside.getX() + (int) i * column, inside.getY(), width, rowHeight).reduced (1);
        columnLabels[i].setBounds (label);
        selectButtons[i].setBounds (label);

        // Columns 1 and 2 get a 9x9 toggle, 3 pixels in from the label's right edge and centred
        // vertically; a label 28 pixels high at y = 1 puts the toggle at y = 1 + (28 - 9) / 2 =
        // 10.
        if (i != padColumn)
            toggles[i]->setBounds (label.getRight() - 9 - 3, label.getY() + (label.getHeight() - 9) / 2, 9, 9);
    }

    // The bypass toggle is an invisible click area over the effect's name.
    toggles[padColumn]->setBounds (nameLabel.getBounds());
    toggles[padColumn]->setAlpha (0.0f);

    // The toggles were added before the labels, select buttons and name label that overlap them,
    // so they are raised above these to receive the clicks.
    for (auto& toggle : toggles)
        toggle->toFront (false);
}
} // namespace Torvelle
