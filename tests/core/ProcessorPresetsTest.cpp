/*
 * Tests how a TorvelleAudioProcessor uses the preset files on disk: which file a new instance
 * starts from, where it writes its user default and named presets, and what its preset library
 * lists from the presets folder and its MIDI subfolder. Each test constructs a PresetFolder before
 * any processor, so the folders the processor creates land under a temporary config home. The
 * first test asserts that this home lies inside the temp directory before it deletes anything.
 * Files a case depends on are written through PresetFolder::write before the processor is
 * constructed, because the cases check what a new instance finds when it starts.
 */
#include "core/engine/PresetStore.h"
#include "support/PresetFolder.h"
#include "support/StateSnapshot.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using TorvelleTest::PresetFolder;
namespace presetStore = Torvelle::presetStore;

namespace
{
// Returns the parameter's current value in its own range by mapping the normalised getValue() back
// through convertFrom0to1. The id must name a parameter of the tree, because the returned pointer
// is dereferenced without a check.
float value (TorvelleAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}
} // namespace

// The processor's use of the preset files: where an instance starts from, what it saves and lists.
TEST (ProcessorPresets, ANewInstanceCreatesItsFoldersInTheConfigHome)
{
    // Constructed first, so that XDG_CONFIG_HOME already points at the temporary home that the
    // next lines read and check.
    PresetFolder presets;
    const juce::File home (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}));
    ASSERT_TRUE (home.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));

    // Removing the vendor folder means the checks below can only pass if constructing the
    // processor creates the whole chain of folders.
    home.getChildFile ("Quorbit_Works").deleteRecursively();
    TorvelleAudioProcessor processor;
    // The MIDI folder is the deepest folder, so its existence shows that every folder above it was
    // created too.
    EXPECT_TRUE (presetStore::midiFolder().isDirectory());
    EXPECT_EQ (processor.getPresetLibrary().getUserDefaultFile(), home.getChildFile ("Quorbit_Works/Presets/Torvelle/User_Default.tvlp"));
}

TEST (ProcessorPresets, NewInstanceStartsFromTheUserDefaultElseDubbed1ElseDefaults)
{
    struct Case
    {
        const char* name;
        const char* userDefault; // file content, or nullptr for no file
        const char* dubbed1;
        const char* expectedName;
        float expectedDryWet;
    };
    // The cases below hold raw UTF-8 pointers into these strings, so both strings must outlive the
    // loop and stay unmodified.
    const auto userDefault = PresetFolder::document ("Mine", { { "Dry_Wet", 20.0f } });
    const auto dubbed = PresetFolder::document ("Dubbed1", { { "Dry_Wet", 70.0f } });
    // Priority traced case by case: no files gives INIT with Dry_Wet at 100; Dubbed1 alone gives
    // 70; a user default beats Dubbed1 and gives 20; a user default that exists but does not parse
    // still blocks Dubbed1 and gives INIT.
    const Case cases[] = {
        { "nothing installed", nullptr, nullptr, "INIT", 100.0f },
        { "factory preset only", nullptr, dubbed.toRawUTF8(), "Dubbed1", 70.0f },
        { "user default first", userDefault.toRawUTF8(), dubbed.toRawUTF8(), "Mine", 20.0f },
        // An existing default decides, even when it does not parse.
        { "unreadable user default", "not xml at all", dubbed.toRawUTF8(), "INIT", 100.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Constructed inside the loop, so each case gets its own folder scope and the files of one
        // case do not decide the next.
        PresetFolder presets;
        if (c.userDefault != nullptr)
            PresetFolder::write ("User_Default.tvlp", c.userDefault);
        if (c.dubbed1 != nullptr)
            PresetFolder::write ("Dubbed1.tvlp", c.dubbed1);

        TorvelleAudioProcessor processor;
        EXPECT_EQ (processor.getPresetName(), c.expectedName);
        EXPECT_EQ (value (processor, "Dry_Wet"), c.expectedDryWet);
        // Whatever preset is loaded, the view modes start at zero, because presets do not carry
        // them.
        EXPECT_EQ (processor.getViewModes().getAll(), (std::array<int, 6> {}));
    }
}

TEST (ProcessorPresets, SavedDefaultStartsEveryNewInstance)
{
    PresetFolder presets;
    PresetFolder::write ("Dubbed1.tvlp", PresetFolder::document ("Dubbed1", { { "Dry_Wet", 70.0f } }));
    TorvelleTest::StateSnapshot saved;
    {
        TorvelleAudioProcessor processor;
        // A fixed seed makes the randomised state the same on every run.
        juce::Random random (17);
        TorvelleTest::randomiseState (processor, random, "Anything");
        processor.saveStateAsDefault();
        EXPECT_EQ (processor.getPresetName(), "User_Default");
        // The snapshot is taken inside the scope, before this processor is destroyed.
        saved = TorvelleTest::StateSnapshot::of (processor);
    }

    const auto file = presetStore::presetsFolder().getChildFile ("User_Default.tvlp");
    EXPECT_TRUE (file.loadFileAsString().startsWith (R"(<?xml version="1.0" encoding="UTF-8"?>)"));

    // This is built after the first processor is gone, and it must pick the saved default over the
    // Dubbed1 file written above.
    TorvelleAudioProcessor next;
    // Only the view modes and the MIDI map are reset. Every other part of the randomised state
    // must survive the round trip through the file.
    auto expected = saved;
    expected.viewModes = {};
    expected.midiMap = "<Torvelle_MIDI_MAP/>"; // neither is part of a preset
    EXPECT_EQ (TorvelleTest::StateSnapshot::of (next), expected);
    EXPECT_TRUE (next.getPresetLibrary().scanPresetNames().contains ("User_Default"));
}

TEST (ProcessorPresets, TheLibraryListsThePresetsFolderAndItsMidiFolder)
{
    PresetFolder presets;
    // The list mixes .tvlp files, other files and a MIDI subfolder, so the test can show what each
    // scan includes.
    for (const char* name : { "Preset 10.tvlp", "b.tvlp", "A.tvlp", "notes.txt", "MIDI/Preset 10.tvlp", "MIDI/Preset 2.tvlp", "MIDI/readme.txt" })
        PresetFolder::write (name, "<x/>");

    TorvelleAudioProcessor processor;
    // The top-level scan drops the .tvlp extension, skips the .txt file and the MIDI subfolder,
    // and sorts without regard to case ("A", "b", "Preset 10").
    EXPECT_EQ (processor.getPresetLibrary().scanPresetNames(), (juce::StringArray { "A", "b", "Preset 10" }));
    // The MIDI scan keeps the extension and orders numbers naturally, so "Preset 2" comes before
    // "Preset 10".
    EXPECT_EQ (processor.getPresetLibrary().scanMidiPresets(), (juce::StringArray { "Preset 2.tvlp", "Preset 10.tvlp" }));
    EXPECT_EQ (processor.getPresetLibrary().getMidiPresetNames(), processor.getPresetLibrary().scanMidiPresets());
    EXPECT_EQ (processor.getPresetLibrary().getMidiPresetFile (0), presetStore::midiFolder().getChildFile ("Preset 2.tvlp"));
    // An index past the end (2 of two entries) and a negative index both give a
    // default-constructed juce::File.
    EXPECT_EQ (processor.getPresetLibrary().getMidiPresetFile (2), juce::File());
    EXPECT_EQ (processor.getPresetLibrary().getMidiPresetFile (-1), juce::File());
}

// The names the preset store makes legal are tested with it; here the processor saves under them.
TEST (ProcessorPresets, SavedPresetsStayInsideThePresetsFolder)
{
    struct Case
    {
        juce::String name;
        juce::String fileName; // empty when the name is refused
    };
    // Traced results: separators become underscores ("../escape" is saved as "_escape",
    // "/etc/passwd" as "_etc_passwd"), a 300-character name is cut to 200, and ".." and the empty
    // name are refused.
    const Case cases[] = {
        { "My Preset", "My Preset" },
        { "../escape", "_escape" },
        { "/etc/passwd", "_etc_passwd" },
        { juce::String::repeatedString ("n", 300), juce::String::repeatedString ("n", 200) },
        { "..", {} },
        { "", {} },
    };

    PresetFolder presets;
    TorvelleAudioProcessor processor;
    // Files are counted from the parent of the presets folder, so a file that escaped one level up
    // would also be caught.
    const auto parent = presetStore::presetsFolder().getParentDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        // Resetting the name before each case lets a refused save be seen keeping "Before".
        processor.setPresetName ("Before");
        // The save reports success exactly when the case expects a file name.
        EXPECT_EQ (processor.savePreset (c.name).wasOk(), c.fileName.isNotEmpty());
        EXPECT_FALSE (processor.isSuspended());

        if (c.fileName.isEmpty())
        {
            EXPECT_EQ (processor.getPresetName(), "Before");
            EXPECT_TRUE (processor.getPresetLibrary().scanPresetNames().isEmpty());
        }
        else
        {
            EXPECT_EQ (processor.getPresetName(), c.fileName);
            EXPECT_EQ (processor.getPresetLibrary().scanPresetNames(), juce::StringArray (c.fileName));
            const auto xml = juce::parseXML (presetStore::presetsFolder().getChildFile (c.fileName + ".tvlp"));
            ASSERT_NE (xml, nullptr);
            // The name stored inside the file is the cleaned file name, not the name that was
            // requested.
            EXPECT_EQ (xml->getChildByName ("Metadata")->getStringAttribute ("Preset_Name"), c.fileName);
        }

        // Nothing else appeared anywhere: no stray files beside or above the presets folder.
        EXPECT_EQ (parent.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 2 + processor.getPresetLibrary().scanPresetNames().size());
        // Deleting this case's files means the next case's scan and file count see only what that
        // case writes.
        for (const auto& file : presetStore::presetsFolder().findChildFiles (juce::File::findFiles, false))
            file.deleteFile();
    }
}

TEST (ProcessorPresets, SavingReplacesAPresetOnlyWithACompleteFile)
{
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    const auto file = presetStore::presetsFolder().getChildFile ("Keep.tvlp");
    // Gives the file contents that are not XML, so a parse that succeeds afterwards proves the
    // file was replaced.
    file.replaceWithText ("old contents");

    processor.getParameterTree().getParameter ("Dry_Wet")->setValueNotifyingHost (0.3f);
    processor.savePreset ("Keep");
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Torvelle_Saved_Data"));
    // Exactly one file remains, so the replacement left no temporary file beside the preset.
    EXPECT_EQ (presetStore::presetsFolder().getNumberOfChildFiles (juce::File::findFiles), 1);

    // A preset that cannot be replaced (here a folder stands in its place) stays, no file is left
    // over, and the name stays that of the last file written.
    const auto blocked = presetStore::presetsFolder().getChildFile ("Blocked.tvlp");
    // A directory holding a file cannot be replaced by a file, so saving under this name must
    // fail.
    blocked.createDirectory();
    blocked.getChildFile ("inside").replaceWithText ("x");
    EXPECT_TRUE (processor.savePreset ("Blocked").failed());
    EXPECT_TRUE (blocked.isDirectory());
    EXPECT_EQ (presetStore::presetsFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
    // A failed save keeps the name of the last preset that was written.
    EXPECT_EQ (processor.getPresetName(), "Keep");
}
