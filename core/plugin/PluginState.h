#pragma once

#include "MidiControllerMap.h"
#include "core/engine/BlockViewModes.h"
#include "core/engine/StepStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Torvelle
{
// The plug-in's state as one document: the host parameters, the step values and the preset's
// name, with the MIDI map and the view modes for the host's saved state only (preset files leave
// them out). Writes the document from the live state and loads a document into it.
class PluginState
{
public:
    PluginState (juce::AudioProcessorValueTreeState& parameters, StepStore& steps, MidiControllerMap& midiMap, BlockViewModes& viewModes);

    std::unique_ptr<juce::XmlElement> createXml (const juce::String& presetName, bool includeMidiMap, bool includeViewModes) const;

    // Loads what the document holds; a document that is not a state document changes nothing and
    // returns false. The preset name changes only when the document names one.
    bool load (const juce::XmlElement& xml, juce::String& presetName, bool loadMidiMap, bool loadViewModes);

private:
    juce::AudioProcessorValueTreeState& parameters;
    StepStore& steps;
    MidiControllerMap& midiMap;
    BlockViewModes& viewModes;
};
} // namespace Torvelle
