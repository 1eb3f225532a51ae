#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace Torvelle
{
// The numbers in a value typed by assistive technology, written as the value is read: "X 42 %, Y 7 %"
// holds 42 and 7, "Step 5: 80 %" holds 5 and 80, "-INF dB" minus infinity. Words, units and the
// punctuation between them are skipped; a text with anything else where a number stands ("5-6",
// "1/8", "1e3") is unreadable as a whole, and gives no numbers at all.
namespace TypedNumbers
{
std::optional<std::vector<double>> read (const juce::String& text);
} // namespace TypedNumbers
} // namespace Torvelle
