#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle
{
// Whether the framework's number readers (JSON, String::getDoubleValue, String::getIntValue) would
// overflow a signed integer reading this text, which is undefined behaviour (found by fuzzing): a
// run of more than maxDigits digits in a whole part, or of more than 9 after an exponent mark.
// Digits after a decimal point are never summed into an integer, and a small value such as
// 0.0007086370605975389 has more than 18 of them, so they are not limited. No number we write
// comes near either limit.
inline bool hasOverlongDigits (const juce::String& text, int maxDigits = 18)
{
    int run = 0;
    bool afterExponent = false, afterPoint = false;
    juce::juce_wchar previous = 0, beforePrevious = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (juce::CharacterFunctions::isDigit (c))
        {
            if (run == 0)
            {
                afterExponent = previous == 'e' || previous == 'E'
                             || ((previous == '+' || previous == '-') && (beforePrevious == 'e' || beforePrevious == 'E'));
                afterPoint = previous == '.';
            }
            if (++run > (afterExponent ? 9 : maxDigits) && ! afterPoint)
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
