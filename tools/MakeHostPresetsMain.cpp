// Publishes the factory presets (.tvlp files) to the hosts' own preset menus: as LV2 presets in the
// plug-in's bundle and as .vstpreset files. Each holds the state the plug-in has once it has
// loaded the .tvlp, taken from the processor itself.
#include "Lv2PresetDocument.h"
#include "VstPresetFile.h"
#include "core/engine/PresetStore.h"
#include "core/engine/StateDocument.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <cstdlib>
#include <iostream>

namespace
{
constexpr const char* toolName = "torvelle-make-host-presets";
constexpr const char* lv2PresetsFileName = "presets.ttl";
constexpr const char* vst3Extension = ".vstpreset";

int fail (int code, const juce::String& message)
{
    std::cerr << toolName << ": " << message << '\n';
    return code;
}

// The processor keeps its settings and presets under the user's folders; the presets made here
// must not depend on them, nor may a build write there, so it gets a folder of its own.
struct PrivateDataFolder
{
    PrivateDataFolder() { folder.createDirectory(); ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1); }
    ~PrivateDataFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (toolName, "", false);
};

// The state a host session of the plug-in would hold after the .tvlp was loaded, without the MIDI
// map: loading a preset leaves the learned controllers alone, and so does choosing it in a host.
juce::MemoryBlock hostPresetState (Torvelle::TorvelleAudioProcessor& processor)
{
    juce::MemoryBlock state;
    Torvelle::stateDocument::writeDataBlock (*processor.createStateXml (false, true), state);
    return state;
}

// Removes what an earlier run wrote, so that a preset taken out of the bank leaves no file behind.
void removeVstPresets (const juce::File& folder)
{
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, juce::String ("*") + vst3Extension))
        file.deleteFile();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
        return fail (2, "usage: torvelle-make-host-presets PRESETS_FOLDER LV2_BUNDLE VST3_PRESETS_FOLDER");

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto presetsFolder = cwd.getChildFile (juce::CharPointer_UTF8 (argv[1]));
    const auto bundle = cwd.getChildFile (juce::CharPointer_UTF8 (argv[2]));
    const auto vst3Folder = cwd.getChildFile (juce::CharPointer_UTF8 (argv[3]));
    const juce::String pluginUri (JucePlugin_LV2URI);

    const auto manifestFile = bundle.getChildFile ("manifest.ttl");
    const auto manifest = manifestFile.loadFileAsString();
    if (! manifest.contains ("<" + pluginUri + ">"))
        return fail (1, manifestFile.getFullPathName() + " does not declare the plug-in <" + pluginUri + ">");

    const PrivateDataFolder dataFolder;
    juce::ScopedJuceInitialiser_GUI juce;
    Torvelle::TorvelleAudioProcessor processor;
    const auto classId = Torvelle::vstPreset::componentClassId();

    std::vector<Torvelle::lv2Preset::Description> presets;
    for (const juce::String folder : { juce::String(), juce::String (Torvelle::presetStore::midiFolderName) })
    {
        const auto source = folder.isEmpty() ? presetsFolder : presetsFolder.getChildFile (folder);
        for (const auto& fileName : Torvelle::presetStore::scanFileNames (source))
        {
            const auto file = source.getChildFile (fileName);
            const auto xml = Torvelle::presetStore::readDocument (file);
            if (xml == nullptr || ! xml->hasTagName (Torvelle::stateDocument::rootTag))
                return fail (2, file.getFullPathName() + " is not a Torvelle preset");

            processor.loadPresetFile (file);
            const auto name = processor.getPresetName();
            // The name becomes a file name below: one that could reach outside the folder is refused.
            if (Torvelle::presetStore::legalPresetName (name) != name)
                return fail (2, "'" + name + "' (" + file.getFullPathName() + ") cannot be a preset file name");
            if (name != file.getFileNameWithoutExtension())
                return fail (2, file.getFullPathName() + " names its preset '" + name + "' instead of its file's name");

            presets.push_back ({ folder, name, hostPresetState (processor) });
        }
    }

    // Only a bank read whole replaces what an earlier build wrote.
    removeVstPresets (vst3Folder);
    for (const auto& preset : presets)
    {
        const auto destination = (preset.folder.isEmpty() ? vst3Folder : vst3Folder.getChildFile (preset.folder)).getChildFile (preset.name + vst3Extension);
        const auto data = Torvelle::vstPreset::fileData (classId, preset.state);
        if (! destination.getParentDirectory().createDirectory() || ! destination.replaceWithData (data.getData(), data.getSize()))
            return fail (1, "cannot write " + destination.getFullPathName());
    }

    const auto presetsFile = bundle.getChildFile (lv2PresetsFileName);
    if (! presetsFile.replaceWithText (Torvelle::lv2Preset::presetsDocument (pluginUri, presets), false, false, "\n")
        || ! manifestFile.replaceWithText (Torvelle::lv2Preset::manifestWithPresets (manifest, pluginUri, presets, lv2PresetsFileName), false, false, "\n"))
        return fail (1, "cannot write the presets into " + bundle.getFullPathName());

    std::cout << "wrote " << presets.size() << " presets to " << bundle.getFullPathName() << " and " << vst3Folder.getFullPathName() << '\n';
    return 0;
}
