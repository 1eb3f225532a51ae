/*
 * Tests where the preset store and settings file live, how preset folders are scanned, which files
 * count as loadable, how user-typed names become file names, and how documents are written. Every
 * folder derives from the config home, and applicationDataFolder takes it from XDG_CONFIG_HOME
 * only when the value is an absolute path. A write must either replace the target whole or leave
 * it, without leaving stray files.
 */
#include "core/engine/ApplicationDataFolder.h"
#include "core/engine/PresetStore.h"
#include "core/engine/SettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace presetStore = Torvelle::presetStore;

namespace
{
juce::String configHome()
{
    // Returns an empty string when the variable is unset.
    return juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
}

void writeFile (const juce::File& file, const juce::String& text)
{
    // Creates the parent first, so names such as MIDI/Preset 2.tvlp get their subfolder.
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}

juce::XmlElement presetDocument()
{
    // A minimal preset document; its content matters only for comparing what is read back.
    juce::XmlElement xml ("Torvelle_Saved_Data");
    xml.createNewChildElement ("Metadata")->setAttribute ("Preset_Name", "Written");
    return xml;
}
} // namespace

TEST (PresetStore, FoldersLieInTheConfigHome)
{
    const juce::File home (configHome());
    // The run must point XDG_CONFIG_HOME inside the temp directory, otherwise the paths below
    // would be compared against the user's real folders.
    ASSERT_TRUE (home.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));

    EXPECT_EQ (presetStore::presetsFolder(), home.getChildFile ("Quorbit_Works/Presets/Torvelle"));
    EXPECT_EQ (presetStore::midiFolder(), home.getChildFile ("Quorbit_Works/Presets/Torvelle/MIDI"));
    // The settings file sits in the company folder, beside Presets rather than inside it.
    EXPECT_EQ (Torvelle::settingsFile::location(), home.getChildFile ("Quorbit_Works/Torvelle.prefs"));
    EXPECT_EQ (presetStore::presetFile (presetStore::presetsFolder(), "User_Default"),
               home.getChildFile ("Quorbit_Works/Presets/Torvelle/User_Default.tvlp"));
}

TEST (PresetStore, ConfigHomeIsTakenFromTheEnvironmentOnlyWhenAbsolute)
{
    // Saved so the loop's setenv calls can be undone. The loop uses only EXPECT checks, so the
    // restore at the end is always reached and later tests see the original config home.
    const auto saved = configHome();
    struct Case
    {
        const char* value;
        juce::File expected;
    };
    // A relative path and an empty value both fall back to the user application data folder.
    const Case cases[] = {
        { "/srv/elsewhere", juce::File ("/srv/elsewhere") },
        { "relative/folder", juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory) },
        { "", juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory) },
    };
    for (const auto& c : cases)
    {
        ::setenv ("XDG_CONFIG_HOME", c.value, 1);
        EXPECT_EQ (Torvelle::applicationDataFolder(), c.expected) << c.value;
        EXPECT_EQ (Torvelle::companyDataFolder(), c.expected.getChildFile ("Quorbit_Works")) << c.value;
    }
    ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
}

TEST (PresetStore, ScansListPresetFilesInNaturalOrder)
{
    TorvelleTest::TempFolder temp;
    for (const char* name : { "Preset 10.tvlp", "Preset 2.tvlp", "b.tvlp", "A.tvlp", "User_Default.tvlp", "notes.txt", "x.tvlp.bak",
                              "MIDI/Preset 10.tvlp", "MIDI/Preset 2.tvlp", "MIDI/readme.txt" })
        writeFile (temp.file (name), "<x/>");
    temp.file ("Folder.tvlp").createDirectory();

    // Only regular .tvlp files directly inside the folder are listed, without extension, in
    // natural case-insensitive order: Preset 2 before Preset 10, and A before b before Preset. The
    // .bak, the .txt, the folder named Folder.tvlp and the MIDI subfolder's files are left out.
    EXPECT_EQ (presetStore::scanNames (temp.folder), (juce::StringArray { "A", "b", "Preset 2", "Preset 10", "User_Default" }));
    // scanFileNames keeps the extension.
    EXPECT_EQ (presetStore::scanFileNames (temp.file ("MIDI")), (juce::StringArray { "Preset 2.tvlp", "Preset 10.tvlp" }));
    EXPECT_TRUE (presetStore::scanNames (temp.file ("Missing")).isEmpty());
    // A missing folder, or a path that is a file, gives an empty list.
    EXPECT_TRUE (presetStore::scanFileNames (temp.file ("notes.txt")).isEmpty());
}

TEST (PresetStore, OnlyFilesThatExistAreLoaded)
{
    TorvelleTest::TempFolder temp;
    writeFile (temp.file ("Preset.tvlp"), "<Torvelle_Saved_Data/>");
    writeFile (temp.file ("Broken.tvlp"), "not xml at all");
    temp.file ("Folder.tvlp").createDirectory();

    struct Case
    {
        const char* name;
        juce::File file;
        // isLoadable accepts any existing regular file, even one that is not XML. readDocument
        // returns a document only when the file parses.
        bool loadable, parses;
    };
    const Case cases[] = {
        { "no file at all", juce::File(), false, false },
        { "missing", temp.file ("Missing.tvlp"), false, false },
        { "a folder", temp.file ("Folder.tvlp"), false, false },
        { "not XML", temp.file ("Broken.tvlp"), true, false },
        { "a preset", temp.file ("Preset.tvlp"), true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (presetStore::isLoadable (c.file), c.loadable);
        EXPECT_EQ (presetStore::readDocument (c.file) != nullptr, c.parses);
    }
}

// Whatever the user types, the preset is written inside the presets folder and nothing else appears.
TEST (PresetStore, PresetNamesStayInsideThePresetsFolder)
{
    struct Case
    {
        juce::String name;
        juce::String fileName; // empty when the name is refused
    };
    // Separators and characters such as ?*:<>|" or a tab become underscores, and leading and
    // trailing spaces and dots are dropped, so "../escape" ends as "_escape". Reserved device
    // names get an underscore before any extension, so "con" becomes "con_" and "LPT1.txt" becomes
    // "LPT1_.txt". Names are cut to 200 characters, and a name that strips to nothing comes back
    // empty, which means refused.
    const Case cases[] = {
        { "My Preset", "My Preset" },
        { juce::CharPointer_UTF8 ("D\xc3\xbc" "b \xe2\x9c\x93"), juce::CharPointer_UTF8 ("D\xc3\xbc" "b \xe2\x9c\x93") },
        { "../escape", "_escape" },
        { "..\\..\\escape", "_.._escape" },
        { "/etc/passwd", "_etc_passwd" },
        { "a/b", "a_b" },
        { "what?*:<>|\"", "what_______" },
        { "tab\there", "tab_here" },
        { "  spaced  ", "spaced" },
        { "name...", "name" },
        { ".hidden", "hidden" },
        { "con", "con_" },
        { "LPT1.txt", "LPT1_.txt" },
        { juce::String::repeatedString ("n", 300), juce::String::repeatedString ("n", 200) },
        { "..", {} },
        { " . . ", {} },
        { "", {} },
    };

    TorvelleTest::TempFolder temp;
    const auto folder = temp.file ("Presets");
    folder.createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        const auto legalName = presetStore::legalPresetName (c.name);
        EXPECT_EQ (legalName, c.fileName);
        if (legalName.isEmpty())
            continue;

        // The longest name leaves room for the temporary file written first.
        const auto file = presetStore::presetFile (folder, legalName);
        EXPECT_TRUE (presetStore::writeDocument (presetDocument(), file).wasOk());
        // The scan must find exactly the cleaned name, with no other file beside it.
        EXPECT_EQ (presetStore::scanNames (folder), juce::StringArray (legalName));
        // Two entries, the Presets folder and the one preset, so no temporary or stray file
        // remains.
        EXPECT_EQ (temp.folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 2);
        // Deleted so that the next case's scan sees only its own file.
        file.deleteFile();
    }
}

TEST (PresetStore, WritingReplacesAPresetOnlyWithACompleteFile)
{
    TorvelleTest::TempFolder temp;
    const auto file = temp.file ("Keep.tvlp");
    file.replaceWithText ("old contents");

    EXPECT_TRUE (presetStore::writeDocument (presetDocument(), file).wasOk());
    EXPECT_TRUE (file.loadFileAsString().startsWith (R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    const auto xml = juce::parseXML (file);
    const auto written = presetDocument();
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->isEquivalentTo (&written, false));
    // Only one file: the old contents were replaced, and no temporary file is left beside them.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 1);

    // A preset that cannot be replaced (here a folder stands in its place) stays, and no file is left over.
    const auto blocked = temp.file ("Blocked.tvlp");
    blocked.createDirectory();
    blocked.getChildFile ("inside").replaceWithText ("x");
    const auto outcome = presetStore::writeDocument (presetDocument(), blocked);
    EXPECT_TRUE (outcome.failed());
    EXPECT_TRUE (outcome.getErrorMessage().isNotEmpty());
    EXPECT_TRUE (blocked.isDirectory());
    EXPECT_EQ (blocked.getChildFile ("inside").loadFileAsString(), "x");
    // The one file is still Keep.tvlp; a directory is not counted, so any temporary file left over
    // would raise the count.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}
