#pragma once

#include "core/engine/StateDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace Torvelle
{
// A preset that a MIDI program change selects, read from its file when the instance is created
// and turned into the values loading that document would give, so that the audio thread can apply
// it without touching a file, a parser, a lock of ours or the heap.
struct ProgramPreset
{
    // Whether the document was a state document at all; applying one that is not changes nothing.
    bool isState = false;

    // The normalised value of every parameter in host order, when the document has parameters.
    bool hasParameters = false;
    std::vector<float> parameterValues;

    // Every step row, by slot and axis, when the document has step values.
    bool hasSequences = false;
    std::array<std::array<stateDocument::StepValues, 2>, numSlots> stepValues {};

    // The preset's name, when the document names it. Only the message thread reads it.
    bool hasName = false;
    juce::String name;

    // What loading the document as a preset would set.
    static ProgramPreset fromDocument (const juce::XmlElement& xml, const juce::Array<juce::AudioProcessorParameter*>& parameters);
};
} // namespace Torvelle
