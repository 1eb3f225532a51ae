#include "BoundedXml.h"

namespace Torvelle::boundedXml
{
namespace
{
using Pointer = juce::String::CharPointerType;

bool startsWith (Pointer p, const char* prefix) noexcept
{
    for (; *prefix != 0; ++prefix, ++p)
        if (*p != (juce::juce_wchar) (unsigned char) *prefix)
            return false;
    return true;
}

// Moves past the first occurrence of the terminator, or to the end of the text.
Pointer skipPast (Pointer p, const char* terminator) noexcept
{
    for (; ! p.isEmpty(); ++p)
        if (startsWith (p, terminator))
            return p + (int) std::strlen (terminator);
    return p;
}

Pointer skipWhitespace (Pointer p) noexcept
{
    while (p.isWhitespace())
        ++p;
    return p;
}

// The characters the parser reads as part of a tag or attribute name.
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

Pointer skipName (Pointer p) noexcept
{
    while (! p.isEmpty() && isNameCharacter (*p))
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
        for (++p; ! p.isEmpty() && *p != quote; ++p) {}
        if (! p.isEmpty())
            ++p;
    }
}
} // namespace

int nestingDepth (const juce::String& text)
{
    int depth = 0, deepest = 0;
    auto p = text.getCharPointer();
    while (! p.isEmpty())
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
            if (! tag.isEmpty() && isNameCharacter (*tag))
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
    if (text.containsIgnoreCase ("<!DOCTYPE") || nestingDepth (text) > maximumDepth)
        return {};
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    juce::String text;
    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};
        text = in.readEntireStreamAsString();
    }
    return parse (text);
}
} // namespace Torvelle::boundedXml
