#pragma once

#include "core/engine/NumberText.h"

#include <cmath>
#include <optional>

namespace Torvelle
{
// The tempo a text names, in bpm, as typed into the bar or kept in the settings file: a decimal
// number, optionally followed by "bpm"; anything else names no tempo.
inline std::optional<double> tempoFromText (const juce::String& text)
{
    auto number = text.trim();
    if (number.endsWithIgnoreCase ("bpm"))
        number = number.dropLastCharacters (3).trimEnd();
    if (! number.containsOnly ("0123456789+-.eE") || ! number.containsAnyOf ("0123456789") || hasOverlongDigits (number))
        return std::nullopt;

    auto reader = number.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (reader);
    if (! reader.isEmpty() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}
} // namespace Torvelle
