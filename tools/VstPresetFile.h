#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle::vstPreset
{
// The 32 hexadecimal digits of the class ID under which the built VST3 plug-in registers its
// component, as a .vstpreset names it; hosts offer a preset only to the class it names.
juce::String componentClassId();

// A .vstpreset file: the header ("VST3", format version 1, the class ID, the offset of the chunk
// list), the component state as the "Comp" chunk and the chunk list, all numbers little-endian.
juce::MemoryBlock fileData (const juce::String& classId, const juce::MemoryBlock& componentState);
} // namespace Torvelle::vstPreset
