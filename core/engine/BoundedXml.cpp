#include "BoundedXml.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Torvelle::boundedXml
{
namespace
{
// The scan walks bytes: every character that matters is ASCII, and unlike a UTF-8 character
// pointer a byte pointer never steps over the end of malformed text.
using Pointer = const char*;

bool startsWith (Pointer p, const char* prefix) noexcept
{
    for (; *prefix != 0; ++prefix, ++p)
        if (*p != *prefix)
            return false;
    return true;
}

// Moves past the first occurrence of the terminator, or to the end of the text.
Pointer skipPast (Pointer p, const char* terminator) noexcept
{
    const auto length = std::strlen (terminator);
    for (; *p != 0; ++p)
        if (startsWith (p, terminator))
            return p + length;
    return p;
}

Pointer skipWhitespace (Pointer p) noexcept
{
    while (*p != 0 && juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    return p;
}

// The characters the parser reads as part of a tag or attribute name; every byte of a non-ASCII
// character counts, which can only make a name longer than the parser's.
bool isNameCharacter (char c) noexcept
{
    const auto byte = (unsigned char) c;
    return byte >= 0x80 || juce::CharacterFunctions::isLetterOrDigit ((juce::juce_wchar) byte)
        || c == '_' || c == '-' || c == ':' || c == '.';
}

Pointer skipName (Pointer p) noexcept
{
    while (*p != 0 && isNameCharacter (*p))
        ++p;
    return p;
}

// Reads an opening tag after its '<' the way the parser does. Returns whether the parser would go
// on to read the element's children, and leaves p where the parser would continue.
bool readOpeningTag (Pointer& p) noexcept
{
    p = skipName (p);
    for (;;)
    {
        p = skipWhitespace (p);
        const auto c = *p;
        if (c == '/' && p[1] == '>')
        {
            p += 2;
            return false;
        }
        if (c == '>')
        {
            ++p;
            return true;
        }
        if (c == 0 || ! isNameCharacter (c))
            return false;

        p = skipWhitespace (skipName (p));
        if (*p != '=')
            return false;
        p = skipWhitespace (p + 1);
        const auto quote = *p;
        if (quote != '"' && quote != '\'')
            return false;
        for (++p; *p != 0 && *p != quote; ++p) {}
        if (*p != 0)
            ++p;
    }
}
// Any processing instruction but a leading XML declaration: our documents have none, and the
// framework's parser loops forever on one followed by text inside an element.
bool hasInnerProcessingInstruction (const juce::String& text)
{
    auto rest = text.trimStart();
    if (rest.startsWith ("<?"))
    {
        const int end = rest.indexOf ("?>");
        if (end < 0)
            return true;
        rest = rest.substring (end + 2);
    }
    return rest.contains ("<?");
}
// Every '&' must start a complete reference such as "&amp;" or "&#x2e;": on one cut short at the end
// of the text the framework's parser steps past the end (found by fuzzing). Ours are all complete.
bool hasIncompleteReference (const juce::String& text)
{
    for (Pointer p = text.toRawUTF8(); *p != 0; ++p)
    {
        if (*p != '&')
            continue;
        Pointer q = p + 1;
        if (*q == '#')
        {
            ++q;
            const bool hex = *q == 'x' || *q == 'X';
            if (hex)
                ++q;
            const auto digits = q;
            while (q - digits < 9 && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *q) >= 0
                                          : juce::CharacterFunctions::isDigit (*q)))
                ++q;
            if (q == digits)
                return true;
        }
        else
        {
            const auto name = q;
            while (q - name < 32 && juce::CharacterFunctions::isLetterOrDigit (*q))
                ++q;
            if (q == name)
                return true;
        }
        if (*q != ';')
            return true;
    }
    return false;
}
} // namespace

int nestingDepth (const juce::String& text)
{
    int depth = 0, deepest = 0;
    Pointer p = text.toRawUTF8();
    while (*p != 0)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (startsWith (p, "<!--"))
            p = skipPast (p + 4, "-->");
        else if (startsWith (p, "<![CDATA["))
            p = skipPast (p + 9, "]]>");
        else if (startsWith (p, "<?"))
            p = skipPast (p + 2, "?>");
        else if (p[1] == '/')
        {
            depth = juce::jmax (0, depth - 1);
            p = skipPast (p + 2, ">");
        }
        else
        {
            // The parser allows blanks between '<' and the tag's name.
            auto tag = skipWhitespace (p + 1);
            if (*tag != 0 && isNameCharacter (*tag))
            {
                if (readOpeningTag (tag))
                    deepest = juce::jmax (deepest, ++depth);
                p = tag;
            }
            else
            {
                ++p;
            }
        }
    }
    return deepest;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The parser's character pointer steps over the end of malformed UTF-8.
    if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
        return {};
    if (text.containsIgnoreCase ("<!DOCTYPE") || hasInnerProcessingInstruction (text) || hasIncompleteReference (text)
        || nestingDepth (text) > maximumDepth)
        return {};
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseData (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (numBytes >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                          || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return parse (juce::String::createStringFromData (data, (int) numBytes));

    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        numBytes -= 3;
    }
    // The text ends at its first zero byte, as it would for the parser.
    numBytes = (size_t) (std::find (bytes, bytes + numBytes, 0) - bytes);
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) numBytes))
        return {};
    return parse (juce::String::fromUTF8 (bytes, (int) numBytes));
}

std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};
    return parseData (data.getData(), data.getSize());
}
} // namespace Torvelle::boundedXml
