/*
 * Fills the palette's table once, in the constructor, by asking colourOf for each role in
 * enumeration order, so getColour is only an array lookup. The roles share five base colours,
 * apart from the two translucent step roles: white at alpha 0x7f for the playing step and light
 * grey at 0x3f for the beat step, roughly half and a quarter opacity.
 */
#include "ColourPalette.h"

namespace Torvelle
{
namespace
{
// The few colours the editor is made of; every role takes one of them.
const juce::Colour black { 0xff000000 };
const juce::Colour darkGrey { 0xff272727 };
const juce::Colour panelGrey { 0xff303030 };
const juce::Colour lightGrey { 0xffbdbdbd };
const juce::Colour teal { 0xff1c91ab };

juce::Colour colourOf (ColourPalette::Role role)
{
    switch (role)
    {
        case ColourPalette::background:          return darkGrey;
        case ColourPalette::panel:               return panelGrey;
        case ColourPalette::lightText:           return lightGrey;
        case ColourPalette::accent:              return teal;
        case ColourPalette::knobFill:            return teal;
        case ColourPalette::blockInterior:       return black;
        case ColourPalette::playingStep:         return juce::Colours::white.withAlpha ((juce::uint8) 0x7f);
        case ColourPalette::beatStep:            return lightGrey.withAlpha ((juce::uint8) 0x3f);
        case ColourPalette::idleStep:            return lightGrey;
        case ColourPalette::captionBackground:   return lightGrey;
        case ColourPalette::captionText:         return black;
        case ColourPalette::sequencerPanel:      return darkGrey;
        case ColourPalette::columnUnderline:     return lightGrey;
        case ColourPalette::slotNameBackground:  return lightGrey;
        case ColourPalette::slotNameText:        return black;
        case ColourPalette::randomizerLit:       return teal;
        case ColourPalette::randomizerButton:    return darkGrey;
        case ColourPalette::backdrop:            return black;
        case ColourPalette::outline:             return black;
        case ColourPalette::textOnColour:        return black;
        case ColourPalette::scopeBackground:     return black;
        case ColourPalette::textFieldBackground: return black;
        // numRoles names no colour; it, and any value outside the enumeration, reaches the
        // assertion below and gets black.
        case ColourPalette::numRoles:            break;
    }
    jassertfalse;
    return black;
}
} // namespace

ColourPalette::ColourPalette()
{
    // Every role goes through colourOf here, so a role added to the enumeration without a case in
    // the switch hits its assertion as soon as a palette is constructed.
    for (int role = 0; role < numRoles; ++role)
        colours[(size_t) role] = colourOf ((Role) role);
}

juce::Colour ColourPalette::getColour (Role role) const
{
    jassert (juce::isPositiveAndBelow (role, numRoles));
    // A bad role asserts in debug builds and is clamped in every build: -1 reads the background
    // colour and numRoles reads textFieldBackground.
    return colours[(size_t) juce::jlimit (0, numRoles - 1, (int) role)];
}
} // namespace Torvelle
