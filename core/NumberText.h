#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle
{
// Whether the framework's number readers (JSON, String::getDoubleValue, String::getIntValue) would
// overflow a signed integer reading this text, which is undefined behaviour (found by fuzzing): a
// run of more than maxDigits digits, or of more than 9 after an exponent mark. No number we write
// comes near either.
inline bool hasOverlongDigits (const juce::String& text, int maxDigits = 18)
{
    int run = 0;
    bool afterExponent = false;
    juce::juce_wchar previous = 0, beforePrevious = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (juce::CharacterFunctions::isDigit (c))
        {
            if (run == 0)
                afterExponent = previous == 'e' || previous == 'E'
                             || ((previous == '+' || previous == '-') && (beforePrevious == 'e' || beforePrevious == 'E'));
            if (++run > (afterExponent ? 9 : maxDigits))
                return true;
        }
        else
        {
            run = 0;
        }
        beforePrevious = previous;
        previous = c;
    }
    return false;
}
} // namespace Torvelle
