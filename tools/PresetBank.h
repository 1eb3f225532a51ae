#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>


namespace Torvelle
{
class TorvelleAudioProcessor;
} // namespace Torvelle

namespace Torvelle::presetBank
{
// One preset of a bank description: the folder below the presets folder ("" or "MIDI"), the name,
// parameter values in their own ranges over the defaults, and step rows over all-zero rows.
struct PresetDescription
{
    juce::String folder;
    juce::String name;
    std::vector<std::pair<juce::String, float>> parameterValues;
    std::vector<std::pair<std::pair<int, int>, std::vector<float>>> stepRows; // (slot, axis), values
};

struct ParseResult
{
    std::vector<PresetDescription> presets;
    juce::String error; // "line N: ..." when the description is faulty
};

// The bank's text format, one statement per line ('#' starts a comment):
//   [Name] or [MIDI/Name]                      starts a preset
//   slot S TYPE x X y Y [bypass]               slot S (0-5) plays TYPE (name or index) at X, Y
//   xseq S RATE STEPS DIRECTION : V1 ... Vn    turns slot S's X sequencer on (RATE as 1/16 or 16,
//   yseq S RATE STEPS DIRECTION : V1 ... Vn    DIRECTION as -->, <-- or ???) with up to 16 step values
//   set ID VALUE                               any parameter, in its own range
ParseResult parse (const juce::String& text, const juce::StringArray& typeNames);

// Puts the processor in the described state, starting from every default and empty sequences.
// Returns an error text when a parameter is unknown or out of its range.
juce::String apply (const PresetDescription& preset, TorvelleAudioProcessor& processor);
} // namespace Torvelle::presetBank
