// Writes the factory preset bank: every preset of a bank description as a .tvlp file made by the
// processor itself, so that the files are valid state documents by construction.
#include "PresetBank.h"
#include "core/engine/PresetStore.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <iostream>

int main (int argc, char** argv)
{
    // Exit code 2 means wrong usage or a bad bank, and 1 means a file could not be read or
    // written.
    if (argc != 3)
    {
        std::cerr << "usage: torvelle-make-presets BANK.txt OUTPUT_FOLDER\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto bankFile = cwd.getChildFile (juce::CharPointer_UTF8 (argv[1]));
    const auto outputFolder = cwd.getChildFile (juce::CharPointer_UTF8 (argv[2]));
    if (! bankFile.existsAsFile())
    {
        std::cerr << "torvelle-make-presets: cannot read " << bankFile.getFullPathName() << '\n';
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Torvelle::TorvelleAudioProcessor processor;

    // The processor's effect type names are handed to the parser so that it can check the effect
    // types the bank text names.
    juce::StringArray typeNames;
    for (const auto& type : processor.getEffectTypes().entries)
        typeNames.add (type.name);

    // A non-empty error stops the tool before any preset is written.
    const auto bank = Torvelle::presetBank::parse (bankFile.loadFileAsString(), typeNames);
    if (bank.error.isNotEmpty())
    {
        std::cerr << "torvelle-make-presets: " << bankFile.getFileName() << ", " << bank.error << '\n';
        return 2;
    }

    for (const auto& preset : bank.presets)
    {
        // The name becomes a file name, so a name that legalPresetName would change is refused
        // instead of being silently altered.
        if (Torvelle::presetStore::legalPresetName (preset.name) != preset.name)
        {
            std::cerr << "torvelle-make-presets: '" << preset.name << "' cannot be a preset file name\n";
            return 2;
        }

        // One processor is reused for every preset, so the state written below is whatever apply
        // has left in it.
        if (const auto error = Torvelle::presetBank::apply (preset, processor); error.isNotEmpty())
        {
            std::cerr << "torvelle-make-presets: " << error << '\n';
            return 2;
        }

        // An empty folder writes the preset at the top of the output folder; any other folder
        // becomes a subfolder of it.
        const auto folder = preset.folder.isEmpty() ? outputFolder : outputFolder.getChildFile (preset.folder);
        const auto file = Torvelle::presetStore::presetFile (folder, preset.name);
        // createDirectory also succeeds when the folder already exists. On the first failure the
        // tool stops, and presets written earlier stay on disk.
        if (! folder.createDirectory() || Torvelle::presetStore::writeDocument (*processor.createStateXml (false, false), file).failed())
        {
            std::cerr << "torvelle-make-presets: cannot write " << file.getFullPathName() << '\n';
            return 1;
        }
    }

    std::cout << "wrote " << bank.presets.size() << " presets to " << outputFolder.getFullPathName() << '\n';
    return 0;
}
