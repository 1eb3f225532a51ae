#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor-wide colours. Views name them by entry number and hold the one shared instance
// for their lifetime: juce::SharedResourcePointer<ColourPalette>.
class ColourPalette
{
public:
    static constexpr int numEntries = 17;

    // The four colours the editor is built from; the other entries repeat them.
    enum Entry
    {
        background = 0,
        panel = 1,
        lightText = 2,
        accent = 3
    };

    ColourPalette();

    juce::Colour getColour (int entry) const;

private:
    std::array<juce::Colour, numEntries> colours;

    JUCE_DECLARE_NON_COPYABLE (ColourPalette)
};
