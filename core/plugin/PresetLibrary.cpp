/*
 * Finds, reads and writes preset documents in the presets and MIDI folders through the presetStore
 * helpers, and picks the document an instance starts from. The MIDI side is filled by
 * loadMidiPresets: it lists file names into midiPresetNames, then parses each into midiPresets at
 * the same index. Because of that shared index, a program number picks both the file from
 * getMidiPresetFile and the values from findProgram. Until loadMidiPresets has run, findProgram
 * returns nullptr.
 */
#include "PresetLibrary.h"

#include "core/engine/PresetStore.h"

namespace Torvelle
{
juce::File PresetLibrary::getUserDefaultFile() const
{
    return presetStore::presetFile (presetStore::presetsFolder(), presetStore::userDefaultName);
}

PresetLibrary::Target PresetLibrary::userDefaultTarget() const
{
    const auto file = getUserDefaultFile();
    return { file.getFileNameWithoutExtension(), file };
}

juce::Result PresetLibrary::presetTarget (const juce::String& name, Target& target) const
{
    const auto legalName = presetStore::legalPresetName (name);
    if (legalName.isEmpty())
        return juce::Result::fail ("\"" + name + "\" cannot be used as a file name");

    // The sanitised name is both what the document records and the file name, so the two always
    // agree.
    target = { legalName, presetStore::presetFile (presetStore::presetsFolder(), legalName) };
    return juce::Result::ok();
}

juce::Result PresetLibrary::save (juce::XmlElement& state, const Target& target) const
{
    // A state with no metadata child is still written, but without the name.
    if (auto* metadata = state.getChildByName (stateDocument::metadataTag))
        metadata->setAttribute (stateDocument::presetNameAttribute, target.name);
    return presetStore::writeDocument (state, target.file);
}

std::unique_ptr<juce::XmlElement> PresetLibrary::readStartupDocument (const juce::String& factoryName) const
{
    auto file = getUserDefaultFile();
    // The factory preset is read only when the user default file is not loadable.
    if (! presetStore::isLoadable (file))
    {
        if (factoryName.isEmpty())
            return {};
        file = presetStore::presetFile (presetStore::presetsFolder(), factoryName);
    }
    return presetStore::readDocument (file);
}

juce::StringArray PresetLibrary::scanPresetNames() const
{
    return presetStore::scanNames (presetStore::presetsFolder());
}

juce::StringArray PresetLibrary::scanMidiPresets() const
{
    return presetStore::scanFileNames (presetStore::midiFolder());
}

void PresetLibrary::loadMidiPresets (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    midiPresetNames = scanMidiPresets();
    midiPresets.clear();

    // Program numbers stop at 127; files beyond that are listed but never selected.
    for (int program = 0; program < juce::jmin (128, midiPresetNames.size()); ++program)
    {
        // A file that fails to read still takes a default entry with isState false, so later
        // programs keep their index and applying this one changes nothing.
        if (const auto xml = presetStore::readDocument (getMidiPresetFile (program)))
            midiPresets.push_back (ProgramPreset::fromDocument (*xml, parameters));
        else
            midiPresets.emplace_back();
    }
}

juce::File PresetLibrary::getMidiPresetFile (int index) const
{
    // Negative or too-large indices give an empty File.
    if (! juce::isPositiveAndBelow (index, midiPresetNames.size()))
        return {};
    return presetStore::midiFolder().getChildFile (midiPresetNames[index]);
}

const ProgramPreset* PresetLibrary::findProgram (int program) const noexcept
{
    // With five files, program 7 or -1 gives nullptr.
    return juce::isPositiveAndBelow (program, (int) midiPresets.size()) ? &midiPresets[(size_t) program] : nullptr;
}
} // namespace Torvelle
