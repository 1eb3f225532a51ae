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

// The document element, or nothing when the text is nested too deep, carries a document type
// declaration (ours never do; through one the parser would expand entities into elements without
// bound and read other files), or does not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// The same for a file's text; nothing when the file cannot be read.
std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
} // namespace Torvelle::boundedXml
