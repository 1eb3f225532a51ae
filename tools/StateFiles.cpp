/*
 * Checks preset and saved-state files before the processor is given them, and writes the
 * processor's state through a temporary file. Each failure returns a fileError outcome that names
 * the file, and success is the default Outcome. Loading checks that the file exists, then that it
 * parses, then its root tag, so a missing file is never reported as a malformed one.
 */
#include "StateFiles.h"

#include "core/engine/PresetStore.h"
#include "core/engine/StateDocument.h"
#include "core/plugin/TorvelleAudioProcessor.h"

namespace Torvelle::render
{
Outcome loadPreset (TorvelleAudioProcessor& processor, const juce::File& file)
{
    if (! file.existsAsFile())
        return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };

    // Parsed only to check the root tag; loadPresetFile is then given the file itself, not this
    // document.
    const auto xml = presetStore::readDocument (file);
    if (xml == nullptr)
        return { fileError, "cannot read " + file.getFullPathName() + ": not an XML file" };
    if (xml->getTagName() != stateDocument::rootTag)
        return { fileError, file.getFullPathName() + " is not a Torvelle preset" };

    processor.loadPresetFile (file);
    return {};
}

Outcome restoreState (juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock block;
    if (! file.existsAsFile())
        return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };
    if (! file.loadFileAsData (block))
        return { fileError, "cannot read " + file.getFullPathName() };

    const auto xml = stateDocument::readDataBlock (block.getData(), (int) block.getSize());
    if (xml == nullptr || xml->getTagName() != stateDocument::rootTag)
        return { fileError, file.getFullPathName() + " is not a saved Torvelle state" };

    // Restores from the same bytes that passed the check above, so what is restored is exactly
    // what was checked.
    processor.setStateInformation (block.getData(), (int) block.getSize());
    return {};
}

Outcome checkStateDestination (const juce::File& file)
{
    if (! file.getParentDirectory().isDirectory())
        return { fileError, "cannot write " + file.getFullPathName() + ": no such folder" };
    return {};
}

Outcome saveState (juce::AudioProcessor& processor, const juce::File& file)
{
    if (auto outcome = checkStateDestination (file); outcome.code != success)
        return outcome;

    juce::MemoryBlock block;
    processor.getStateInformation (block);

    // The state is written to a temporary file first and moved over the target only if that write
    // succeeded; a failure at either step gives the same fileError.
    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithData (block.getData(), block.getSize()) || ! temporary.overwriteTargetFileWithTemporary())
        return { fileError, "cannot write " + file.getFullPathName() };
    return {};
}
} // namespace Torvelle::render
