/*
 * Checks the committed factory presets three ways: each file must be byte-identical to what the
 * generator tool writes from the bank description, each must load into a processor with the
 * expected shape and name, and faulty bank descriptions must make the generator exit with code 2
 * and print a message naming the fault. The generator runs as a separate program through
 * runProgram, so these tests see only its exit code, its printed output and the files it leaves.
 */
#include "core/engine/PresetStore.h"
#include "support/PresetFolder.h"
#include "support/RenderToolRunner.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

using namespace Torvelle;

namespace
{
const juce::File sourcePresets = juce::File (TORVELLE_SOURCE_DIR).getChildFile ("presets");

// Runs the generator on a bank description, writing its presets into folder; the exit code and
// printed output come back in the result.
TorvelleTest::RunResult makePresets (const juce::File& bank, const juce::File& folder)
{
    return TorvelleTest::runProgram ({ TORVELLE_MAKE_PRESETS_TOOL, bank.getFullPathName(), folder.getFullPathName() });
}

// Sorted case-sensitively, so two listings compare equal only when they hold exactly the same
// paths, subfolders included.
juce::StringArray relativePresetPaths (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.tvlp"))
        paths.add (file.getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}
} // namespace

TEST (FactoryPresets, CommittedFilesAreWhatTheGeneratorWrites)
{
    TorvelleTest::PresetFolder presets;
    TorvelleTest::TempFolder temp;
    const auto result = makePresets (sourcePresets.getChildFile ("factory-bank.txt"), temp.folder);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto paths = relativePresetPaths (sourcePresets);
    // The path lists are compared first, so a preset the generator no longer writes, or a new one
    // never committed, fails even when every common file matches.
    EXPECT_EQ (relativePresetPaths (temp.folder), paths);
    for (const auto& path : paths)
    {
        juce::MemoryBlock committed, generated;
        sourcePresets.getChildFile (path).loadFileAsData (committed);
        temp.folder.getChildFile (path).loadFileAsData (generated);
        EXPECT_TRUE (committed == generated) << path << " differs from the bank description; regenerate it";
    }
}

TEST (FactoryPresets, BankIsCompleteAndEveryPresetLoads)
{
    TorvelleTest::PresetFolder presets;
    const auto names = Torvelle::presetStore::scanNames (sourcePresets);
    EXPECT_GE (names.size(), 24);
    EXPECT_TRUE (names.contains ("Dubbed1"));
    EXPECT_GE (Torvelle::presetStore::scanFileNames (sourcePresets.getChildFile ("MIDI")).size(), 3);

    TorvelleAudioProcessor processor;
    std::set<int> typesUsed;
    int sequenced = 0, presetCount = 0;
    for (const auto& file : sourcePresets.findChildFiles (juce::File::findFiles, true, "*.tvlp"))
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        TorvelleTest::resetState (processor);
        // No preset file has this name, so the check after loading proves the load itself set the
        // name from the file rather than leaving the earlier one.
        processor.setPresetName ("unchanged");
        const auto xml = Torvelle::presetStore::readDocument (file);
        ASSERT_NE (xml, nullptr);
        // Written as createStateXml (false, false) writes: no map, no view modes.
        EXPECT_EQ (xml->getNumChildElements(), 3);
        EXPECT_FALSE (xml->hasAttribute ("View_Mode_"));
        EXPECT_EQ (xml->getChildByName ("Torvelle")->getNumChildElements(), 75);

        processor.loadStateXml (*xml, false, false);
        EXPECT_EQ (processor.getPresetName(), file.getFileNameWithoutExtension());
        EXPECT_TRUE (TorvelleTest::isSane (processor));

        bool anySequencer = false;
        for (int slot = 0; slot < 6; ++slot)
        {
            const auto id = [slot] (const char* prefix) { return prefix + juce::String (slot); };
            // Only slots that are not bypassed count towards the effect types in use, while a
            // sequencer counts in any slot.
            if (processor.getParameterTree().getRawParameterValue (id ("bypass_"))->load() < 0.5f)
                typesUsed.insert ((int) processor.getParameterTree().getRawParameterValue (id ("fx_type_ctl_"))->load());
            anySequencer = anySequencer || processor.getParameterTree().getRawParameterValue (id ("x_seq_active_"))->load() > 0.5f
                        || processor.getParameterTree().getRawParameterValue (id ("y_seq_active_"))->load() > 0.5f;
        }
        sequenced += anySequencer ? 1 : 0;
        ++presetCount;
    }
    // Every file found by the recursive search must be counted by one of the two scans, the top
    // folder's or the MIDI folder's.
    EXPECT_EQ (presetCount, names.size() + Torvelle::presetStore::scanNames (sourcePresets.getChildFile ("MIDI")).size());
    // Type 0 is dropped, so the check needs 23 distinct nonzero types among the active slots.
    typesUsed.erase (0);
    EXPECT_EQ (typesUsed.size(), 23u) << "every effect type appears in some preset";
    EXPECT_GE (sequenced, 12);
}

TEST (FactoryPresets, FaultyBankDescriptionsAreReportedByLine)
{
    TorvelleTest::PresetFolder presets;
    TorvelleTest::TempFolder temp;
    struct Case
    {
        const char* bank;
        const char* message;
    };
    const Case cases[] = {
        { "slot 0 LPF x 0.5 y 0.5", "line 1: a statement before the first [preset]" },
        { "[A]\nslot 0 WARBLER x 0.5 y 0.5", "line 2: unknown effect type 'WARBLER'" },
        { "[A]\n\nslot 6 LPF x 0.5 y 0.5", "line 3: slot needs" },
        { "[A]\nxseq 0 1/16 16 sideways : 0.5", "line 2: the direction is" },
        { "[A]\nxseq 0 1/16 16 --> : 1.5", "line 2: step values are numbers from 0 to 1" },
        { "[A]\nset Dry_Wet 150", "A: Dry_Wet 150 is outside 0 to 100" },
        { "[A]\nset Wet 10", "A: unknown parameter 'Wet'" },
        { "[Other/A]", "line 1: a preset header is [Name] or [MIDI/Name]" },
        { "[A/B]", "line 1: a preset header" },
        { "[CON]", "'CON' cannot be a preset file name" },
    };
    // Each bank is written over the same file, and the generator must refuse it with exit code 2
    // and print the expected fragment, which gives the line for syntax faults and the preset's
    // name for out-of-range or unknown parameters.
    for (const auto& c : cases)
    {
        temp.file ("bank.txt").replaceWithText (c.bank);
        const auto result = makePresets (temp.file ("bank.txt"), temp.file ("out"));
        EXPECT_EQ (result.exitCode, 2) << c.bank;
        EXPECT_TRUE (result.output.contains (c.message)) << c.bank << " -> " << result.output;
    }
}
