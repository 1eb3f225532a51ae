/*
 * Tests ConfigMenuController against a real processor: the menu it builds, and what each item id
 * does when passed to menuItemChosen. The fixture owns a preset folder, a temporary folder, the
 * processor and the button the controller is given. GestureLog records the gestures and state
 * changes the processor reports to the host, while StateSnapshot and mapText compare state before
 * and after. One test drives the reset through MainComponent and calls its timerCallback by hand
 * to see what the views show after one tick. The folder items are checked through a recording
 * xdg-open script placed first on the PATH.
 */
#include "support/PresetFolder.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"
#include "ui/UiTestSupport.h"

#include "core/engine/PluginIdentity.h"
#include "core/engine/PresetStore.h"
#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/ConfigMenuController.h"
#include "editor/EffectBlockComponent.h"
#include "editor/MainComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;

struct ConfigMenuFixture : ::testing::Test
{
    // One line without the XML header, so two maps compare as plain strings.
    juce::String mapText() { return processor.getMidiMap().createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()); }

    // A map that fails to parse or load fails the test here.
    void loadMap (const juce::String& xml) { ASSERT_TRUE (processor.getMidiMap().loadFromXml (*juce::parseXML (xml))); }

    PresetFolder presets;
    TempFolder files;
    TorvelleAudioProcessor processor;
    juce::TextButton configButton;
    // Declared last: members are built in declaration order, so the processor and button exist
    // before the controller takes them.
    ConfigMenuController controller { processor, configButton };
};

TEST_F (ConfigMenuFixture, MenuHoldsTheActionsTheMidiSubmenuAndAGreyedVersion)
{
    struct Seen
    {
        int depth, id;
        juce::String text;
        bool enabled, hasSubMenu;
    };
    std::vector<Seen> seen;
    // Walks the menu depth first, recording each item before the items of its submenu, so a
    // submenu's entries follow their parent in the list.
    std::function<void (const juce::PopupMenu&, int)> collect = [&] (const juce::PopupMenu& menu, int depth)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            seen.push_back ({ depth, item.itemID, item.text, item.isEnabled, item.subMenu != nullptr });
            if (item.subMenu != nullptr)
                collect (*item.subMenu, depth + 1);
        }
    };
    collect (controller.createMenu(), 0);

    // The MIDI entry carries id 0 and only opens its submenu; the version line at the end is
    // greyed, with id 7.
    const std::vector<Seen> expected {
        { 0, 1, "RESET SETTINGS TO DEFAULT", true, false },
        { 0, 2, "SAVE CURRENT STATE AS DEFAULT", true, false },
        { 0, 0, "MIDI", true, true },
        { 1, 3, "LOAD MIDI MAP", true, false },
        { 1, 4, "SAVE MIDI MAP", true, false },
        { 0, 5, "OPEN PRESETS FOLDER", true, false },
        { 0, 6, "GO TO PREFERENCES FILE", true, false },
        { 0, 7, juce::String ("Torvelle v ") + Torvelle::identity::versionString, false, false },
    };
    ASSERT_EQ (seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE (expected[i].text);
        EXPECT_EQ (seen[i].depth, expected[i].depth);
        EXPECT_EQ (seen[i].id, expected[i].id);
        EXPECT_EQ (seen[i].text, expected[i].text);
        EXPECT_EQ (seen[i].enabled, expected[i].enabled);
        EXPECT_EQ (seen[i].hasSubMenu, expected[i].hasSubMenu);
    }
}

TEST_F (ConfigMenuFixture, ResetSetsEveryParameterToItsDefaultInOneGestureEachAndZeroesAllSteps)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue() > 0.5f ? 0.1f : 0.9f);
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        {
            processor.getSteps().setValue (slot, 0, step, 0.5f);
            processor.getSteps().setValue (slot, 1, step, 0.75f);
        }
    // The name and the locks are set so the test can show that a reset leaves them as they were.
    processor.setPresetName ("Kept");
    processor.getRandomizerLocks() = { true, false, true, false, false, true };
    // Consumed before the reset, so the true read after it comes from the reset alone.
    processor.getSteps().takeReplaced();
    // Started last, so it records only what the reset reports.
    GestureLog log (processor);

    controller.menuItemChosen (ConfigMenuController::resetItem);

    const auto numParameters = (size_t) processor.getParameters().size();
    EXPECT_EQ (numParameters, (size_t) Torvelle::numParameters);
    ASSERT_EQ (log.begun.size(), numParameters);
    GestureLog::Sequences oneEach;
    // The reset must begin gestures in parameter index order, and each parameter's record must be
    // exactly one "()".
    for (size_t i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (log.begun[i], (int) i) << "parameter order";
        oneEach[(int) i] = "()";
    }
    EXPECT_EQ (log.gestures, oneEach);
    EXPECT_EQ (log.stateChanges, 1) << "the zeroed steps, told once";
    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (64);

    int zeroed = 0;
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
            zeroed += (processor.getSteps().getValue (slot, 0, step) == 0.0f) + (processor.getSteps().getValue (slot, 1, step) == 0.0f);
    // Each value that reads exactly zero adds one; 192 is the count expected over both sequencers
    // of every slot.
    EXPECT_EQ (zeroed, 192);
    EXPECT_TRUE (processor.getSteps().takeReplaced()) << "the sequencer views must pick the zeroes up at their next tick";
    EXPECT_FALSE (processor.isSuspended());

    EXPECT_EQ (processor.getPresetName(), "Kept");
    EXPECT_EQ (processor.getRandomizerLocks(), (std::array<bool, 6> { true, false, true, false, false, true }));
}

TEST (ConfigMenuInTheEditor, AfterResetTheViewsShowTheDefaultsWithinOneTick)
{
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    MainComponent main (processor);
    main.setSize (980, 600);
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        // Every slot gets a pad X, and both sequencers a step value, away from the defaults.
        setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::xControl), 0.75f);
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        {
            processor.getSteps().setValue (slot, 0, step, 0.5f);
            processor.getSteps().setValue (slot, 1, step, 0.25f);
        }
    }
    setParameter (processor, "Dry_Wet", 30.0f);
    // Marked so the tick below takes the step values into the views, as the assertion after it
    // checks.
    processor.getSteps().markReplaced();
    // The timer is not running here; calling its callback by hand counts as one tick.
    main.timerCallback();
    // Proves the views showed the non-zero values before the reset, so zeroes after it come from
    // the reset.
    ASSERT_EQ (main.getChainView().getBlock (2).sequencers[0].steps[7], 0.5f);

    main.getConfigMenuController().menuItemChosen (ConfigMenuController::resetItem);
    main.timerCallback();

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto& block = main.getChainView().getBlock (slot);
        EXPECT_EQ (block.getPad().getPadX(), 0.0f) << "slot " << slot;
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        {
            EXPECT_EQ (block.sequencers[0].steps[(size_t) step], 0.0f) << "slot " << slot << " step " << step;
            EXPECT_EQ (block.sequencers[1].steps[(size_t) step], 0.0f) << "slot " << slot << " step " << step;
        }
    }
    // Dry_Wet was set to 30; after the one tick the knob must read its default of 100.
    EXPECT_EQ (main.getFooter().mixKnob.slider.getValue(), 100.0);
}

TEST_F (ConfigMenuFixture, SaveAsDefaultStoresTheStateThatTheNextInstanceStartsFrom)
{
    setParameter (processor, "fx_type_ctl_1", 9.0f);
    processor.getSteps().setValue (2, 1, 7, 0.625f);

    controller.menuItemChosen (ConfigMenuController::saveAsDefaultItem);

    EXPECT_EQ (processor.getPresetName(), "User_Default");
    EXPECT_TRUE (processor.getPresetLibrary().getUserDefaultFile().existsAsFile());
    EXPECT_FALSE (processor.isSuspended());
    // A second processor built after the save must start from the saved parameter, step value and
    // preset name.
    TorvelleAudioProcessor next;
    EXPECT_EQ (parameterValue (next, "fx_type_ctl_1"), 9.0f);
    EXPECT_EQ (next.getSteps().getValue (2, 1, 7), 0.625f);
    EXPECT_EQ (next.getPresetName(), "User_Default");
}

TEST_F (ConfigMenuFixture, MidiMapSavedAndLoadedBackRestoresTheSameAssignments)
{
    loadMap (R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/><y_ctl_0 cc="71"/><x_ctl_5 cc="1"/></Torvelle_MIDI_MAP>)");
    const auto assignments = mapText();
    const auto file = files.file ("live set.mpcc");

    controller.saveMidiMapTo (file);
    // The empty map clears all three assignments, so only the file can bring them back.
    loadMap ("<Torvelle_MIDI_MAP/>");
    controller.loadMidiMapFrom (file);

    EXPECT_EQ (mapText(), assignments);
    const auto written = file.loadFileAsString();
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << written;
    EXPECT_FALSE (written.contains ("<!DOCTYPE"));
}

// Every file under the test run's home, where the choosers start and a save would land.
juce::StringArray filesAtHome()
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File::getSpecialLocation (juce::File::userHomeDirectory), true, "*",
                                                            juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getFullPathName());
    // Sorted case-sensitively, so two listings compare equal whatever order the directory iterator
    // gave.
    paths.sort (false);
    return paths;
}

TEST_F (ConfigMenuFixture, CancelledChoosersChangeNothing)
{
    loadMap (R"(<Torvelle_MIDI_MAP><x_ctl_3 cc="20"/></Torvelle_MIDI_MAP>)");
    const auto state = StateSnapshot::of (processor);
    const auto filesBefore = filesAtHome();
    GestureLog host (processor);

    // A cancelled chooser hands back an empty file.
    controller.loadMidiMapFrom (juce::File());
    controller.saveMidiMapTo (juce::File());
    // 0 is the result a JUCE popup menu gives when dismissed without a choice; it must do nothing.
    controller.menuItemChosen (0);

    EXPECT_EQ (StateSnapshot::of (processor), state);
    // An unchanged listing shows the cancelled save wrote no file under home.
    EXPECT_EQ (filesAtHome(), filesBefore);
    EXPECT_EQ (host.stateChanges, 0) << "the host is told of no change";
    EXPECT_TRUE (host.gestures.empty());
}

struct UnloadableMapCase
{
    const char* description;
    const char* content; // nullptr: no file at all
};

// Names a failing case by its description.
void PrintTo (const UnloadableMapCase& c, std::ostream* out) { *out << c.description; }

struct UnloadableMaps : ConfigMenuFixture, ::testing::WithParamInterface<UnloadableMapCase>
{
};

TEST_P (UnloadableMaps, LeaveTheMapAsItWas)
{
    loadMap (R"(<Torvelle_MIDI_MAP><y_ctl_2 cc="11"/></Torvelle_MIDI_MAP>)");
    const auto before = mapText();
    const auto file = files.file ("chosen.mpcc");
    // The missing-file case never writes the file, so the controller is handed a path with nothing
    // there.
    if (GetParam().content != nullptr)
        file.replaceWithText (GetParam().content);

    controller.loadMidiMapFrom (file);

    EXPECT_EQ (mapText(), before);
}

// Cases are named by index because the descriptions hold spaces, which gtest test names may not
// contain.
INSTANTIATE_TEST_SUITE_P (
    LoadMidiMap, UnloadableMaps,
    ::testing::Values (UnloadableMapCase { "not XML", "cc=74 for x_ctl_0" },
                       UnloadableMapCase { "cut off", "<Torvelle_MIDI_MAP><x_ctl_0 cc=\"74\"" },
                       UnloadableMapCase { "empty", "" },
                       UnloadableMapCase { "another document", "<Torvelle_Saved_Data><x_ctl_0 cc=\"74\"/></Torvelle_Saved_Data>" },
                       UnloadableMapCase { "missing file", nullptr }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

// Stands in for the desktop's file opener while it lives: first on the PATH, it writes down each
// path it is asked to open, one a line.
struct RecordingOpener
{
    // Remembers PATH, or an empty string if it is unset, for the destructor to put back.
    RecordingOpener() : savedPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        const auto opener = bin.file ("xdg-open");
        // The script appends its first argument and a newline to the record file; plain text with
        // "\n" line ends and no header bytes keeps the #! line readable by the shell.
        opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.getFullPathName() + "'\n", false, false, "\n");
        opener.setExecutePermission (true);
        ::setenv ("PATH", (bin.folder.getFullPathName() + ":" + savedPath).toRawUTF8(), 1);
    }

    ~RecordingOpener() { ::setenv ("PATH", savedPath.toRawUTF8(), 1); }

    // The opener runs as a process of its own: waits until it has written the given number of lines.
    juce::StringArray opened (int count) const
    {
        juce::StringArray lines;
        // Polls up to 1000 times 10 ms, about ten seconds, then returns whatever lines it has, so
        // a missing open fails the comparison instead of hanging.
        for (int attempt = 0; attempt < 1000; ++attempt)
        {
            // trimEnd drops the final newline and removeEmptyStrings any blank line, so only
            // recorded paths count.
            lines = juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
            lines.removeEmptyStrings();
            if (lines.size() >= count)
                break;
            juce::Thread::sleep (10);
        }
        return lines;
    }

    TempFolder bin;
    // Built from bin, which is declared above it and so is created first.
    juce::File record { bin.file ("opened.txt") };
    juce::String savedPath;
};

TEST_F (ConfigMenuFixture, FolderItemsRevealThePresetsFolderAndThePreferencesFile)
{
    EXPECT_EQ (controller.presetsFolder(), Torvelle::presetStore::presetsFolder());
    EXPECT_EQ (controller.preferencesFile(), Torvelle::settingsFile::location());
    EXPECT_EQ (controller.preferencesFile().getFileName(), "Torvelle.prefs");

    ASSERT_TRUE (Torvelle::presetStore::presetsFolder().isDirectory());
    RecordingOpener opener;

    controller.menuItemChosen (ConfigMenuController::openPresetsFolderItem);
    // The record holds exactly one line: the presets folder's full path.
    ASSERT_EQ (opener.opened (1), juce::StringArray (Torvelle::presetStore::presetsFolder().getFullPathName()));

    // A file is revealed by opening the folder it lies in.
    controller.menuItemChosen (ConfigMenuController::preferencesFileItem);
    // The record keeps its first line, so after the second item it holds both paths in the order
    // chosen.
    EXPECT_EQ (opener.opened (2), juce::StringArray (Torvelle::presetStore::presetsFolder().getFullPathName(),
                                                     controller.preferencesFile().getParentDirectory().getFullPathName()));
}
} // namespace
