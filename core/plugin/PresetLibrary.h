#pragma once

#include "ProgramPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace Torvelle
{
// The plug-in's preset files: the presets folder and its user default state, the start-up
// preset, saving under a name, and the MIDI folder's presets that program changes select, read
// ahead so that the audio thread applies them without a file or a parser. Message thread, apart
// from findProgram.
class PresetLibrary
{
public:
    // Where a state is saved: the name it is saved under and its file.
    struct Target
    {
        juce::String name;
        juce::File file;
    };

    juce::File getUserDefaultFile() const;
    Target userDefaultTarget() const;
    // The preset file for a name typed by the user, always inside the presets folder; fails when
    // nothing of the name is left to name a file.
    juce::Result presetTarget (const juce::String& name, Target& target) const;
    // Writes a state document under the target's name, which it sets in the document first.
    juce::Result save (juce::XmlElement& state, const Target& target) const;

    // The document to start with: the user default state when its file exists (even when it does
    // not parse), else the named factory preset, else nothing.
    std::unique_ptr<juce::XmlElement> readStartupDocument (const juce::String& factoryName) const;

    juce::StringArray scanPresetNames() const;
    juce::StringArray scanMidiPresets() const;

    // Lists the MIDI folder's presets and reads each into what a program change applies. Call only
    // while the audio thread does not process.
    void loadMidiPresets (const juce::Array<juce::AudioProcessorParameter*>& parameters);
    const juce::StringArray& getMidiPresetNames() const noexcept { return midiPresetNames; }
    juce::File getMidiPresetFile (int index) const;
    // The preset a program number selects, or nullptr (audio thread).
    const ProgramPreset* findProgram (int program) const noexcept;

private:
    juce::StringArray midiPresetNames;
    std::vector<ProgramPreset> midiPresets;
};
} // namespace Torvelle
