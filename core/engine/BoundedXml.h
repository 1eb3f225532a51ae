#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// XML parsing that first refuses documents nested deeper than any file of ours could be: the
// framework's parser descends once per level, so a crafted document nested many thousands of
// levels deep would overflow the stack of whichever thread reads it.
namespace Torvelle::boundedXml
{
// Our documents are three levels deep; this leaves room for anything hand-edited.
inline constexpr int maximumDepth = 256;

// The deepest element nesting the framework's parser would descend into for this text,
// following its reading of tags, quoted attribute values, comments, CDATA and processing instructions.
int nestingDepth (const juce::String& text);

// The document element, or nothing when the text is not valid UTF-8, is nested too deep, carries a
// document type declaration (through one the parser would expand entities into elements without
// bound and read other files) or a processing instruction other than the leading XML declaration
// (on which, followed by text inside an element, the parser never returns), has an '&' that does not
// start a complete reference ("&amp;", "&#x2e;"; on one cut short the parser runs off the end), or
// does not parse. Our documents have none of these.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// The same for raw text: UTF-8 (with or without byte order mark, and refused unless valid) or UTF-16
// with a byte order mark. Malformed UTF-8 is refused before the framework turns it into a string,
// which would re-encode it into text its parser can run off the end of.
std::unique_ptr<juce::XmlElement> parseData (const void* data, size_t numBytes);

// The same for a file's text; nothing when the file cannot be read.
std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
} // namespace Torvelle::boundedXml
