#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Torvelle
{
// The editor's colours, named by what they colour. Every view and look asks for a role, never a
// colour of its own, so that each colour is set in one place. Views hold the one shared instance
// for their lifetime: juce::SharedResourcePointer<ColourPalette>.
class ColourPalette
{
public:
    enum Role
    {
        background,         // the panels: header, picker, footer, menus, dialogs, the blocks' frames
        panel,              // raised areas and edges: the strips, the picker's rules, frames, tracks
        lightText,          // text, icons, switches and thumbs at rest
        accent,             // the preset name's box, menu headers, front tabs, the dialogs' focus
        knobFill,           // the footer knobs' value wedge and the scope's trace
        blockInterior,      // inside the pad and the step editor
        playingStep,        // laid over the bar of the step that plays
        beatStep,           // behind every fourth step; the steps between at half its opacity
        idleStep,           // the bars of a sequencer that is off
        captionBackground,  // the RATE and LENGTH captions
        captionText,
        sequencerPanel,     // the rate and length panels, their values, the buttons under them
        columnUnderline,    // under the strip's columns not shown
        slotNameBackground, // the strip's name before its effect colours it
        slotNameText,
        randomizerLit,      // the randomizer's action buttons while pressed
        randomizerButton,   // the randomizer's buttons
        backdrop,           // what shows between and behind the panels
        outline,            // the edges of bubbles, tooltips and pressed buttons
        textOnColour,       // text on the accent or an effect's colour
        scopeBackground,
        textFieldBackground,
        numRoles
    };

    ColourPalette();

    juce::Colour getColour (Role role) const;

private:
    std::array<juce::Colour, numRoles> colours;

    JUCE_DECLARE_NON_COPYABLE (ColourPalette)
};
} // namespace Torvelle
