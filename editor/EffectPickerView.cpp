/*
 * Builds one row of tiles per category from the shared type table, lays them out as a grid and
 * shows a tile's description in a bubble when the tile asks. The view registers itself as a
 * listener on every tile's rightClicked and removes itself in the destructor. The callback finds
 * the tile whose broadcaster fired and shows that type's description over it.
 */
#include "EffectPickerView.h"

namespace Torvelle
{
EffectPickerView::EffectPickerView()
{
    for (const auto& category : typeTable->typesByCategory)
    {
        // The row is added before its tiles, so an empty category still gets a row and takes a
        // row's height in resized.
        auto& row = miniatures.emplace_back();

        for (auto type : category)
        {
            auto& miniature = *row.emplace_back (std::make_unique<EffectMiniature>());
            miniature.setType (type);
            miniature.rightClicked.addChangeListener (this);
            addAndMakeVisible (miniature);
        }
    }

    // An alpha of 0xe6, 230 of 255, leaves the bubble nearly opaque over the tiles.
    bubble.setColour (juce::BubbleComponent::backgroundColourId, palette->getColour (ColourPalette::background).withAlpha ((juce::uint8) 0xe6));
    bubble.setColour (juce::BubbleComponent::outlineColourId, palette->getColour (ColourPalette::lightText));
    // Added after every tile, so it is the last child and draws in front of them.
    addAndMakeVisible (bubble);
}

EffectPickerView::~EffectPickerView()
{
    for (auto& row : miniatures)
        for (auto& miniature : row)
            miniature->rightClicked.removeChangeListener (this);
}

void EffectPickerView::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::background));
    g.setColour (palette->getColour (ColourPalette::panel));
    g.fillRect (0, 0, getWidth(), 2);
    g.fillRect (0, getHeight() - 2, getWidth(), 2);
}

void EffectPickerView::resized()
{
    if (miniatures.empty())
        return;

    // Example: a height of 200 with 4 rows gives (200 - 28) / 4 = 43, so the tiles are 39 tall at
    // y = 16, 59, 102 and 145; jmax guards against a divisor of zero when the table lists no
    // types.
    const auto rowHeight = juce::jmax (0, getHeight() - 28) / (int) miniatures.size();
    const auto columnWidth = juce::jmax (0, getWidth() - 40) / juce::jmax (1, typeTable->maxTypesPerCategory);

    for (size_t i = 0; i < miniatures.size(); ++i)
        for (size_t j = 0; j < miniatures[i].size(); ++j)
            miniatures[i][j]->setBounds (22 + (int) j * columnWidth, 16 + (int) i * rowHeight,
                                         juce::jmax (0, columnWidth - 4), juce::jmax (0, rowHeight - 4));
}

void EffectPickerView::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto& row : miniatures)
    {
        for (auto& miniature : row)
        {
            if (&miniature->rightClicked != source)
                continue;

            juce::AttributedString text;
            text.append (typeTable->entries[(size_t) miniature->getTypeIndex()].description, palette->getColour (ColourPalette::lightText));
            // The bubble is a member, so it must not delete itself after use; it disappears after
            // 8 seconds or on a click.
            bubble.showAt (miniature.get(), text, 8000, true, false);
            return;
        }
    }
}
} // namespace Torvelle
