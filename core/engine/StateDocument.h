#pragma once

#include "ChainSize.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>

// The one XML layout shared by the host's saved state, preset files and the user default state,
// and the data block in which a host stores it.
namespace Torvelle::stateDocument
{
inline constexpr const char* rootTag = "Torvelle_Saved_Data";
inline constexpr const char* sequencesTag = "SequenceData";
inline constexpr const char* metadataTag = "Metadata";
inline constexpr const char* presetNameAttribute = "Preset_Name";
inline constexpr const char* viewModesAttribute = "View_Mode_";

inline constexpr int numViewModes = 3; // PAD, X SEQ, Y SEQ

using StepValues = std::array<float, numSequencerSteps>;
using ViewModes = std::array<int, numSlots>;

// "seq_<slot>_<axis>", axis 0 for X and 1 for Y.
juce::String stepRowName (int slot, int axis);

// The row as a JSON array on one line; every float is written as the double it equals.
juce::String stepRowToJson (const StepValues& values);

// Reads a JSON array of step values. Anything missing, unparsable or not a finite number reads as 0;
// only the first 16 elements are used.
StepValues parseStepRow (const juce::String& json);

// A copy of the parameter tree without the PARAM children whose value is not a finite number, so
// that those parameters fall back to their defaults instead of carrying a NaN into the audio.
juce::ValueTree withFiniteParameterValues (const juce::ValueTree& parameterTree);

juce::String viewModesToJson (const ViewModes& modes);

// Applies a JSON array of view modes over `modes`: element i replaces mode i when it is a valid mode;
// other elements and the slots beyond the array's end keep their mode. Returns whether the text was an array.
bool applyViewModes (const juce::String& json, ViewModes& modes);

// The host data block: "VC2!", the 32-bit little-endian length L of the XML text, the text on one
// line without declaration, and a zero byte.
void writeDataBlock (const juce::XmlElement& xml, juce::MemoryBlock& destination);

// The document held by a data block, or nothing when the block is not one or its XML does not parse.
std::unique_ptr<juce::XmlElement> readDataBlock (const void* data, int sizeInBytes);
} // namespace Torvelle::stateDocument
