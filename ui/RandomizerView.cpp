/*
 * Builds the randomizer panel with its title, four action buttons and one toggle per slot, all
 * coloured from the shared palette. resized stacks a 20-pixel title strip, a two-by-two grid of
 * actions, and a bottom row of toggles that is normally 22 pixels high.
 */
#include "RandomizerView.h"

#include "KeyboardButton.h"

namespace Torvelle
{
namespace
{
// On and off share one background, so the toggle state shows only in the text colour.
void setButtonColours (juce::TextButton& button, juce::Colour background, juce::Colour textOff, juce::Colour textOn)
{
    button.setColour (juce::TextButton::buttonColourId, background);
    button.setColour (juce::TextButton::buttonOnColourId, background);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

// A cell with its button placed inside, reduced on each side but never to a negative size.
juce::Rectangle<int> inset (int x, int y, int width, int height, int dx, int dy)
{
    // For example, inset (0, 20, 50, 29, 2, 2) gives x 2, y 22, width 46 and height 25.
    return { x + dx, y + dy, juce::jmax (width - 2 * dx, 0), juce::jmax (height - 2 * dy, 0) };
}
} // namespace

RandomizerView::RandomizerView()
{
    const auto buttonBackground = palette->getColour (ColourPalette::randomizerButton);

    title.setText ("RANDOM", juce::dontSendNotification);
    title.setFont (juce::Font (14.0f, juce::Font::plain));
    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::textColourId, palette->getColour (ColourPalette::lightText));
    addAndMakeVisible (title);

    // Indices match those that RandomizerController compares against: 0 is XY, 1 is FX, 2 is SEQ
    // and 3 is ALL.
    const char* const actionTexts[numActions] = { "XY", "FX", "SEQ", "ALL" };
    const char* const actionTitles[numActions] = { "Randomize X and Y", "Randomize effects", "Randomize sequencers", "Randomize all" };
    const char* const actionTooltips[numActions] = { "New pad positions for the lit slots.",
                                                     "New effect types for the lit slots.",
                                                     "New sequencer settings and steps for the lit slots.",
                                                     "New effects, pad positions and sequencers for the lit slots." };
    for (int i = 0; i < numActions; ++i)
    {
        auto& button = actionButtons[(size_t) i];
        button = std::make_unique<KeyboardButton<juce::TextButton>> (actionTexts[i], actionTooltips[i]);
        // The title gives assistive technology a full name in place of the short label.
        button->setTitle (actionTitles[i]);
        setButtonColours (*button, buttonBackground, palette->getColour (ColourPalette::lightText), palette->getColour (ColourPalette::randomizerLit));
        addAndMakeVisible (*button);
    }

    for (int i = 0; i < numSlotToggles; ++i)
    {
        auto& toggle = slotToggles[(size_t) i];
        toggle = std::make_unique<KeyboardButton<juce::TextButton>> (juce::String (i + 1),
                                                                     "While lit, the randomizer changes slot " + juce::String (i + 1) + ". Click to switch.");
        // On while the slot takes part, off while it is locked.
        toggle->setTitle ("Randomize slot " + juce::String (i + 1));
        toggle->setClickingTogglesState (true);
        setButtonColours (*toggle, buttonBackground, palette->getColour (ColourPalette::textOnColour), palette->getColour (ColourPalette::randomizerLit));
        addAndMakeVisible (*toggle);
    }
}

void RandomizerView::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::panel));
}

void RandomizerView::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    title.setBounds (0, 0, width, 20);
    const int top = 20;

    // Keeps 22 pixels below the grid for the toggles; below a height of 42 gridH turns negative
    // and inset clamps the action buttons to zero size.
    const int gridH = juce::jmax (height - top, 0) - 22;
    const int rowH = gridH / 2;
    const int colW = width / 2;
    actionButtons[0]->setBounds (inset (0, top, colW, rowH, 2, 2));
    // The right column takes width - colW, so with an odd width such as 101 it gets 51 pixels
    // against 50.
    actionButtons[1]->setBounds (inset (colW, top, width - colW, rowH, 2, 2));
    // The lower row takes gridH - rowH, which picks up the odd pixel left by halving.
    actionButtons[2]->setBounds (inset (0, top + rowH, colW, gridH - rowH, 2, 2));
    actionButtons[3]->setBounds (inset (colW, top + rowH, width - colW, gridH - rowH, 2, 2));

    const int y0 = top + gridH;
    const int rowHeight = juce::jmax (height - y0, 0);
    // Cells have equal whole-pixel widths and the leftover is split to centre the row: for width
    // 100 and six toggles, cellW is 16 and x0 is 2.
    const int cellW = width / numSlotToggles;
    const int x0 = (width - numSlotToggles * cellW) / 2;
    for (int i = 0; i < numSlotToggles; ++i)
        slotToggles[(size_t) i]->setBounds (inset (x0 + i * cellW, y0, cellW, rowHeight, 1, 3));
}
} // namespace Torvelle
