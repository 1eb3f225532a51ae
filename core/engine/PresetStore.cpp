/*
 * Finds the per-user presets folder and fills it once from a system folder, lists preset files,
 * turns typed names into usable file names, and reads and writes preset documents. Listing and
 * seeding both go through presetFiles, which looks only one level deep and only for the preset
 * extension. Saving writes a hidden temporary sibling and then swaps it in, so the preset file is
 * either the old one or the complete new one.
 */
#include "PresetStore.h"

#include "BoundedXml.h"

#include "ApplicationDataFolder.h"
#include "PluginIdentity.h"

namespace Torvelle::presetStore
{
namespace
{
// Leaves room for the extension and for the temporary name used while saving.
constexpr size_t maximumNameBytes = 200;

// A missing folder or a plain file gives an empty array, so scans and copies just see no presets;
// subfolders such as MIDI are not searched.
juce::Array<juce::File> presetFiles (const juce::File& folder)
{
    if (! folder.isDirectory())
        return {};
    return folder.findChildFiles (juce::File::findFiles, false, juce::String ("*.") + fileExtension);
}

void copyMissingPresets (const juce::File& from, const juce::File& to)
{
    for (const auto& preset : presetFiles (from))
    {
        // Matched by file name only: an existing file keeps its contents even when they differ
        // from the source.
        const auto target = to.getChildFile (preset.getFileName());
        if (! target.exists())
            preset.copyFileTo (target);
    }
}

// The part of a name that Windows compares with its device names: up to the first dot, without trailing blanks.
juce::String deviceNamePart (const juce::String& name)
{
    return name.upToFirstOccurrenceOf (".", false, false).trimEnd();
}

// Example: "com1.txt" gives base "COM1" and counts as a device name; "COM0" fails the digit check
// and "COM10" the length check.
bool isWindowsDeviceName (const juce::String& name)
{
    const auto base = deviceNamePart (name).toUpperCase();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
        && juce::CharacterFunctions::isDigit (base[3]) && base[3] != '0';
}

juce::String withoutEdgeDotsAndBlanks (juce::String name)
{
    // Leading dots make hidden files or "..", trailing dots and blanks are dropped by Windows.
    for (;;)
    {
        // One pass can expose new edge characters, so the loop repeats until a pass changes
        // nothing: " . x" becomes " x" in the first pass and "x" in the second.
        const auto trimmed = name.trim().trimCharactersAtStart (".").trimCharactersAtEnd (". ");
        if (trimmed == name)
            return name;
        name = trimmed;
    }
}

juce::String truncateToBytes (const juce::String& name, size_t maximumBytes)
{
    auto text = name;
    // Drops one whole character at a time, so a multi-byte UTF-8 character is never cut in half;
    // the result may end a few bytes under the limit.
    while (text.getNumBytesAsUTF8() > maximumBytes)
        text = text.dropLastCharacters (1);
    return text;
}
} // namespace

const juce::File& presetsFolder()
{
    // A static local, built on the first call and then the same File for the rest of the process.
    static const juce::File folder = companyDataFolder().getChildFile ("Presets").getChildFile (identity::productName);
    return folder;
}

juce::File midiFolder()
{
    return presetsFolder().getChildFile (midiFolderName);
}

juce::File systemPresetsFolder()
{
    return juce::File ("/usr/share/torvelle/presets");
}

void createFolders (const juce::File& folder, const juce::File& systemFolder)
{
    // Noted before creating the folder, because afterwards a first use could no longer be told
    // apart from a later one.
    const bool firstUse = ! folder.isDirectory();
    if (firstUse)
        folder.createDirectory();

    const auto midi = folder.getChildFile (midiFolderName);
    if (! midi.isDirectory())
        midi.createDirectory();

    // Also needs the creation to have worked; a MIDI subfolder that was missing on its own, in an
    // existing folder, gets no factory presets.
    if (firstUse && folder.isDirectory())
    {
        copyMissingPresets (systemFolder, folder);
        copyMissingPresets (systemFolder.getChildFile (midiFolderName), midi);
    }
}

juce::File presetFile (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name + "." + fileExtension);
}

juce::StringArray scanNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : presetFiles (folder))
        names.add (file.getFileNameWithoutExtension());
    // Natural order puts "Pad 2" before "Pad 10", which plain text order would not.
    names.sortNatural();
    return names;
}

juce::StringArray scanFileNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : presetFiles (folder))
        names.add (file.getFileName());
    names.sortNatural();
    return names;
}

bool isLoadable (const juce::File& file)
{
    return file != juce::File() && file.existsAsFile();
}

std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file)
{
    if (! isLoadable (file))
        return {};
    return boundedXml::parse (file);
}

juce::String legalPresetName (const juce::String& name)
{
    juce::String legal;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Control characters, DEL and the characters Windows forbids become '_' one for one: "a/b"
        // gives "a_b".
        const bool refused = c < 0x20 || c == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (c);
        legal += refused ? juce::juce_wchar ('_') : c;
    }

    // Edges are trimmed before truncating, so leading dots do not use up the byte budget, and
    // again after, since the cut can leave a trailing dot or blank.
    legal = withoutEdgeDotsAndBlanks (truncateToBytes (withoutEdgeDotsAndBlanks (legal), maximumNameBytes));
    if (isWindowsDeviceName (legal))
    {
        const int end = deviceNamePart (legal).length();
        // The '_' goes after the base, before the first dot: "CON.x" becomes "CON_.x" and "NUL"
        // becomes "NUL_".
        legal = legal.substring (0, end) + "_" + legal.substring (end);
    }
    return legal;
}

juce::Result writeDocument (const juce::XmlElement& xml, const juce::File& file)
{
    // A hidden name without the preset extension, so that an interrupted save never lists as a preset.
    const auto temporary = file.getSiblingFile ("." + file.getFileName() + "."
                                                + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".saving");
    auto outcome = juce::Result::ok();
    {
        // Scoped so the stream is closed before replaceFileIn moves the file.
        juce::FileOutputStream out (temporary);
        outcome = out.getStatus();
        if (outcome.wasOk())
            outcome = out.truncate();
        if (outcome.wasOk())
        {
            xml.writeTo (out);
            out.flush();
            // The status is read after the flush, so a write error during writeTo, which returns
            // nothing checked here, still fails the save.
            outcome = out.getStatus();
        }
    }

    // The target is touched only once the whole document was written without error.
    if (outcome.wasOk() && ! temporary.replaceFileIn (file))
        outcome = juce::Result::fail ("the file could not be replaced");

    if (outcome.failed())
    {
        // Removed on every failure, including a failed open where it may never have been created.
        temporary.deleteFile();
        // Some systems give no reason at all for a failed open.
        return juce::Result::fail (outcome.getErrorMessage().isNotEmpty() ? outcome.getErrorMessage() : "the file could not be written");
    }
    return outcome;
}
} // namespace Torvelle::presetStore
