#pragma once

#include "EditorLayout.h"
#include "ui/ColourPalette.h"
#include "ui/KeyboardButton.h"
#include "ui/QWTransparentLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Torvelle
{
// The strip under an effect block: the effect's name (a click on it bypasses the slot), and three
// columns PAD, X SEQ and Y SEQ that choose what the block shows, the last two with the on/off
// toggle of their sequencer. It holds no parameter: the chain controller binds its toggles.
class EffectBlockMetaComponent : public juce::Component
{
public:
    enum Column
    {
        padColumn = 0,
        xSequenceColumn = 1,
        ySequenceColumn = 2,
        numColumns = 3
    };

    EffectBlockMetaComponent();
    ~EffectBlockMetaComponent() override;

    // Underlines the column and writes its label in the accent colour.
    void selectColumn (int index, bool force = false);
    int getSelectedColumn() const noexcept { return selectedColumn; }

    // Takes the effect's category colour for the toggles, labels and name.
    void setAccentColour (juce::Colour colour);
    juce::Colour getAccentColour() const noexcept { return accentColour; }

    // Column 0's toggle is the bypass; columns 1 and 2 switch the X and Y sequencers.
    juce::ShapeButton& getToggle (int column) { return *toggles[(size_t) column]; }
    juce::TextButton& getSelectButton (int column) { return selectButtons[(size_t) column]; }
    juce::Label& getColumnLabel (int column) { return columnLabels[(size_t) column]; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<QWTransparentLook> transparentLook;
    std::array<std::unique_ptr<juce::ShapeButton>, numColumns> toggles;
    std::array<juce::Label, numColumns> columnLabels;
    std::array<KeyboardButton<juce::TextButton>, numColumns> selectButtons;
    juce::Label nameLabel;
    juce::Colour accentColour { 0x00000000 };
    int selectedColumn = padColumn;
    juce::Path toggleShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectBlockMetaComponent)
};
} // namespace Torvelle
