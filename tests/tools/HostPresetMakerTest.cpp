#include "support/PresetFolder.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// torvelle-make-host-presets, run as the build runs it, on preset folders and bundles of its own.
namespace
{
struct Workspace
{
    Workspace()
    {
        presets.createDirectory();
        bundle.createDirectory();
        // The manifest JUCE writes for the bundle, which the maker extends.
        juce::File (TORVELLE_LV2_BUNDLE).getChildFile ("manifest.ttl").copyFileTo (manifest());
        originalManifest = manifest().loadFileAsString().upToFirstOccurrenceOf ("# The factory presets", false, false);
    }

    juce::File manifest() const { return bundle.getChildFile ("manifest.ttl"); }

    void writePreset (const juce::String& relativePath, const juce::String& name) const
    {
        const auto file = presets.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (TorvelleTest::PresetFolder::document (name, { { "Dry_Wet", 40.0f } }));
    }

    TorvelleTest::RunResult make() const
    {
        return TorvelleTest::runProgram ({ TORVELLE_MAKE_HOST_PRESETS_TOOL, presets.getFullPathName(), bundle.getFullPathName(), vst3.getFullPathName() });
    }

    juce::StringArray vstPresets() const
    {
        juce::StringArray paths;
        for (const auto& file : temp.folder.findChildFiles (juce::File::findFiles, true, "*.vstpreset"))
            paths.add (file.getRelativePathFrom (vst3));
        paths.sort (false);
        return paths;
    }

    TorvelleTest::TempFolder temp;
    juce::File presets = temp.file ("presets");
    juce::File bundle = temp.file ("Torvelle.lv2");
    juce::File vst3 = temp.file ("vst3");
    juce::String originalManifest;
};
} // namespace

// A preset removed from the bank disappears from both forms; the manifest keeps JUCE's part once.
TEST (HostPresetMaker, RunAgainReplacesWhatItWroteBefore)
{
    Workspace workspace;
    workspace.writePreset ("Kept.tvlp", "Kept");
    workspace.writePreset ("Gone.tvlp", "Gone");
    workspace.writePreset ("MIDI/01 Program.tvlp", "01 Program");
    auto result = workspace.make();
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (workspace.vstPresets(), juce::StringArray ({ "Gone.vstpreset", "Kept.vstpreset", "MIDI/01 Program.vstpreset" }));
    EXPECT_TRUE (workspace.bundle.getChildFile ("presets.ttl").loadFileAsString().contains ("rdfs:label \"01 Program\""));

    workspace.presets.getChildFile ("Gone.tvlp").deleteFile();
    result = workspace.make();
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (workspace.vstPresets(), juce::StringArray ({ "Kept.vstpreset", "MIDI/01 Program.vstpreset" }));

    const auto manifest = workspace.manifest().loadFileAsString();
    EXPECT_TRUE (manifest.startsWith (workspace.originalManifest.trimEnd()));
    EXPECT_EQ (manifest.indexOf ("a lv2:Plugin"), manifest.lastIndexOf ("a lv2:Plugin"));
    EXPECT_TRUE (manifest.contains ("/presets/Kept>"));
    EXPECT_TRUE (manifest.contains ("/presets/MIDI/01%20Program>"));
    EXPECT_FALSE (manifest.contains ("/presets/Gone>"));
    EXPECT_FALSE (workspace.bundle.getChildFile ("presets.ttl").loadFileAsString().contains ("Gone"));
}

// A preset whose name could not be a file name in the folder, or is not its file's name, is
// refused before anything is written, so no name can place a file outside the output folder.
TEST (HostPresetMaker, PresetsThatCannotBeFilesAreRefused)
{
    struct Case
    {
        const char* file;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        { "Escape.tvlp", "../../Escape", "cannot be a preset file name" },
        { "Nested.tvlp", "a/b", "cannot be a preset file name" },
        { "CON.tvlp", "CON", "cannot be a preset file name" },
        { "Mine.tvlp", "Other", "names its preset 'Other' instead of its file's name" },
    };
    for (const auto& c : cases)
    {
        Workspace workspace;
        workspace.writePreset (c.file, c.name);
        const auto result = workspace.make();
        EXPECT_EQ (result.exitCode, 2) << c.name;
        EXPECT_TRUE (result.output.contains (c.message)) << c.name << " -> " << result.output;
        EXPECT_TRUE (workspace.vstPresets().isEmpty()) << c.name;
        EXPECT_FALSE (workspace.temp.folder.getParentDirectory().getChildFile ("Escape.vstpreset").exists());
        EXPECT_FALSE (workspace.bundle.getChildFile ("presets.ttl").exists()) << c.name;
    }

    Workspace notAPreset;
    notAPreset.presets.getChildFile ("Text.tvlp").replaceWithText ("not a preset");
    const auto result = notAPreset.make();
    EXPECT_EQ (result.exitCode, 2);
    EXPECT_TRUE (result.output.contains ("is not a Torvelle preset")) << result.output;
}

// A refused build writes no part of the bundle: the manifest keeps every byte, whether it is
// JUCE's alone or already lists the presets of an earlier build, and that build's VST3 presets stay.
TEST (HostPresetMaker, ARefusedBuildLeavesTheManifestAndTheVst3PresetsAsTheyWere)
{
    for (const bool builtBefore : { false, true })
    {
        SCOPED_TRACE (builtBefore ? "after an earlier build" : "JUCE's manifest");
        Workspace workspace;
        workspace.writePreset ("Kept.tvlp", "Kept");
        if (builtBefore)
            ASSERT_EQ (workspace.make().exitCode, 0);
        juce::MemoryBlock before;
        ASSERT_TRUE (workspace.manifest().loadFileAsData (before));
        const auto vstPresetsBefore = workspace.vstPresets();

        workspace.writePreset ("Mine.tvlp", "Other");
        const auto result = workspace.make();
        ASSERT_EQ (result.exitCode, 2) << result.output;

        juce::MemoryBlock after;
        ASSERT_TRUE (workspace.manifest().loadFileAsData (after));
        EXPECT_TRUE (after == before) << after.toString();
        EXPECT_EQ (workspace.vstPresets(), vstPresetsBefore);
    }
}
