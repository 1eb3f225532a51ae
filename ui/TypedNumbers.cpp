/*
 * Splits the text into tokens at whitespace and the marks , ; : and %, then turns each token into
 * a number or an infinity, or skips it when it is letters only; any other token makes the whole
 * read fail.
 */
#include "TypedNumbers.h"

#include <limits>

namespace Torvelle
{
namespace TypedNumbers
{
namespace
{
bool isSeparator (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c) || c == ',' || c == ';' || c == ':' || c == '%';
}

bool isWord (const juce::String& token)
{
    return token.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// A sign, then digits with at most one decimal point among or around them.
bool isPlainNumber (const juce::String& token)
{
    // Only one leading sign is stripped, so "--5" fails; the dot test passes with no dot (both
    // indexes are -1) or one, as in ".5" or "5.".
    const auto magnitude = token.startsWithChar ('+') || token.startsWithChar ('-') ? token.substring (1) : token;
    return magnitude.containsOnly ("0123456789.") && magnitude.containsAnyOf ("0123456789")
        && magnitude.indexOfChar ('.') == magnitude.lastIndexOfChar ('.');
}
} // namespace

std::optional<std::vector<double>> read (const juce::String& text)
{
    std::vector<double> numbers;
    juce::String token;

    for (auto character = text.getCharPointer();; ++character)
    {
        const auto c = *character;
        if (c != 0 && ! isSeparator (c))
        {
            token << juce::String::charToString (c);
            continue;
        }

        if (token.isNotEmpty())
        {
            const auto sign = token.startsWithChar ('-') ? -1.0 : 1.0;
            // trimCharactersAtStart drops every leading sign, so the length cap allows just one:
            // "-INF" gives minus infinity, while "+-INF" is five long and fails.
            if (token.trimCharactersAtStart ("+-").equalsIgnoreCase ("INF") && token.length() <= 4)
                numbers.push_back (sign * std::numeric_limits<double>::infinity());
            else if (isPlainNumber (token))
                numbers.push_back (token.getDoubleValue());
            else if (! isWord (token))
                return std::nullopt;
        }
        token.clear();

        // The terminating zero flushes the last token first; empty or words-only text gives an
        // empty list, not a failure.
        if (c == 0)
            return numbers;
    }
}
} // namespace TypedNumbers
} // namespace Torvelle
