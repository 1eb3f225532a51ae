#pragma once

#include <juce_core/juce_core.h>

namespace TorvelleTest
{
// Tags nested depth levels deep.
inline juce::String nested (int depth, const juce::String& tag = "a")
{
    juce::String text;
    text.preallocateBytes ((size_t) depth * 8);
    for (int i = 0; i < depth; ++i)
        text << "<" << tag << ">";
    for (int i = 0; i < depth; ++i)
        text << "</" << tag << ">";
    return text;
}

// A state document around other XML.
inline juce::String stateWrappedAround (const juce::String& inner)
{
    return "<Torvelle_Saved_Data><Metadata Preset_Name=\"Deep\"/>" + inner + "</Torvelle_Saved_Data>";
}
} // namespace TorvelleTest
