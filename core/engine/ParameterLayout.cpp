/*
 * Builds each slot parameter's host identifier and display name from the definition table, and
 * turns raw values into display text according to each parameter's ValueText kind.
 */
#include "ParameterLayout.h"

#include <cmath>
#include <limits>

namespace Torvelle
{
juce::String slotParameterId (int slot, SlotParameter parameter)
{
    // The slot index is zero-based: prefix "x_ctl_" in slot 2 gives "x_ctl_2".
    return juce::String (slotParameterDefinitions[(size_t) parameter].id) + juce::String (slot);
}

juce::String slotParameterName (int slot, SlotParameter parameter)
{
    // The shown slot number is one-based: slot 0's Bypass becomes "FX 1 Bypass".
    return "FX " + juce::String (slot + 1) + " " + slotParameterDefinitions[(size_t) parameter].name;
}

juce::String valueToText (ValueText kind, float value)
{
    switch (kind)
    {
        case ValueText::integer:
            return juce::String (roundHalfEven (value));
        case ValueText::onOff:
            return value > 0.5f ? "ON" : "OFF";
        case ValueText::rate:
            return "1/" + juce::String (roundHalfEven (value));
        case ValueText::direction:
            // Half-even rounding sends 0.5 to 0 ("-->") and 1.5 to 2. Any result outside 0 to 2
            // gives empty text.
            switch (roundHalfEven (value))
            {
                case 0: return "-->";
                case 1: return "<--";
                case 2: return "???";
                default: return {};
            }
        case ValueText::decibels:
            // -70 is where the gain ranges start, so their floor shows as "-INF dB".
            if (value <= -70.0f)
                return "-INF dB";
            return (value >= 0.0f ? "+" : "") + juce::String (value, 2) + " dB";
        case ValueText::percent:
            return juce::String (value, 2) + " %";
        // Number gives empty text so that the framework's default shows instead.
        case ValueText::number:
            break;
    }
    return {};
}
} // namespace Torvelle
