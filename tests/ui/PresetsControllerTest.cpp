/*
 * Drives a PresetsController over a real processor and a HeaderView, with the save dialogs
 * answered by ScriptedAnswers. It covers the arrows (wrap-around and natural order), the menu's
 * contents and choices, and saving: name sanitising, asking again, confirming a replace, reporting
 * a failure, recreating the folder, and a round trip. Preset i written by the fixture carries
 * x_ctl_0 = 0.1 × (i + 1), and markState sets 0.987 first, so the parameter shows which file, if
 * any, was loaded. The controller holds the answers object, but every answer and record lives in
 * the fixture's Script.
 */
#include "support/PresetFolder.h"
#include "support/StateSnapshot.h"
#include "ui/UiTestSupport.h"

#include "core/engine/PresetStore.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/PresetsController.h"
#include "ui/ColourPalette.h"
#include "ui/HeaderView.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;

// Answers the save dialogs as a user would: with a scripted name and a scripted yes or no to
// replacing, and keeps what was asked.
struct ScriptedAnswers final : PresetSaveQuestions
{
    // What the user will answer, and what the controller asked or reported. The fixture keeps it,
    // so a test reads it after the controller has taken the answers object.
    struct Script
    {
        // Indexed by question number. Running past the end or hitting nullopt calls nothing back,
        // as a dismissed dialog would.
        std::vector<std::optional<juce::String>> names; // one per question; nothing = cancel
        bool replace = false;
        juce::StringArray problems, replaceQuestions, failures;
        int nameQuestions = 0;
    };

    explicit ScriptedAnswers (Script& s) : script (s) {}

    // The problem text is recorded on every question. HostileNames expects none for usable names,
    // so a usable first name must not be asked about again.
    void askForName (const juce::String&, const juce::String& problem, std::function<void (const juce::String&)> onName) override
    {
        script.problems.add (problem);
        // Post-increment: the first question reads names[0] and leaves nameQuestions at 1.
        const auto question = (size_t) script.nameQuestions++;
        if (question < script.names.size() && script.names[question].has_value())
            onName (*script.names[question]);
    }

    // The name is recorded whether or not the replace goes ahead; onReplace runs only when
    // script.replace is set.
    void confirmReplace (const juce::String& name, std::function<void()> onReplace) override
    {
        script.replaceQuestions.add (name);
        if (script.replace)
            onReplace();
    }

    // Kept as "path: reason", so a test can check both the file named and that some reason
    // follows.
    void reportSaveFailure (const juce::File& file, const juce::String& reason) override
    {
        script.failures.add (file.getFullPathName() + ": " + reason);
    }

    // A reference, so the Script must outlive this object; the fixture declares script before
    // controller.
    Script& script;
};

// Preset i of a folder holds X of slot 1 at a value of its own, so a load shows which file it read.
float markerOf (int preset) { return 0.1f * (float) (preset + 1); }
// Differs from every marker 0.1 … 1.0, so a load of any preset shows.
constexpr float untouched = 0.987f;

struct PresetsFixture : ::testing::Test
{
    // Each file is "<name>.tvlp" and gets the marker of its place in the list as given, not in
    // sorted order.
    void writePresets (const juce::StringArray& names)
    {
        for (int i = 0; i < names.size(); ++i)
            PresetFolder::write (names[i] + ".tvlp", PresetFolder::document (names[i], { { "x_ctl_0", markerOf (i) } }));
    }

    // Marks the state so that a load, even of the current preset, shows.
    void markState (const juce::String& currentName)
    {
        // Sets the name that the arrows and the menu highlight start from.
        processor.setPresetName (currentName);
        setParameter (processor, "x_ctl_0", untouched);
    }

    float loadedMarker() { return parameterValue (processor, "x_ctl_0"); }

    PresetFolder folder;
    TorvelleAudioProcessor processor;
    HeaderView header;
    ScriptedAnswers::Script script;
    // Built last, from members declared above it; its answers write into script.
    PresetsController controller { processor, header, std::make_unique<ScriptedAnswers> (script) };
};

enum class Arrow
{
    previous,
    next
};

struct NavigationCase
{
    const char* description;
    juce::StringArray presets;
    juce::String current;
    Arrow arrow;
    // Indexes presets as listed. The navigation lists are already in sorted order, so the index is
    // also the menu position.
    int expectedPreset; // -1: nothing loaded
};

void PrintTo (const NavigationCase& c, std::ostream* out) { *out << c.description; }

struct PresetNavigation : PresetsFixture, ::testing::WithParamInterface<NavigationCase>
{
};

TEST_P (PresetNavigation, ArrowsLoadTheNeighbourAndWrapAround)
{
    const auto& c = GetParam();
    writePresets (c.presets);
    // Lays the header out at full width so its buttons have bounds before being clicked.
    header.setBounds (0, 0, 980, 60);
    markState (c.current);

    click (c.arrow == Arrow::next ? *header.nextButton : *header.prevButton);

    // Nothing loaded means both the marker and the name stay as markState left them.
    if (c.expectedPreset < 0)
    {
        EXPECT_FLOAT_EQ (loadedMarker(), untouched);
        EXPECT_EQ (processor.getPresetName(), c.current);
    }
    else
    {
        EXPECT_FLOAT_EQ (loadedMarker(), markerOf (c.expectedPreset));
        EXPECT_EQ (processor.getPresetName(), c.presets[c.expectedPreset]);
    }
}

// Descriptions hold spaces and colons, which GoogleTest forbids in test names, so cases are named
// by index. "Preset 2" before "Preset 10" needs a natural sort; a plain string sort puts 10 first.
INSTANTIATE_TEST_SUITE_P (
    HeaderArrows, PresetNavigation,
    ::testing::Values (NavigationCase { "one preset: next reloads it", { "Only" }, "Only", Arrow::next, 0 },
                       NavigationCase { "one preset: previous reloads it", { "Only" }, "Only", Arrow::previous, 0 },
                       NavigationCase { "empty folder: next loads nothing", {}, "INIT", Arrow::next, -1 },
                       NavigationCase { "empty folder: previous loads nothing", {}, "INIT", Arrow::previous, -1 },
                       NavigationCase { "absent name: next loads the first", { "A", "B", "C" }, "INIT", Arrow::next, 0 },
                       NavigationCase { "absent name: previous loads the last", { "A", "B", "C" }, "INIT", Arrow::previous, 2 },
                       NavigationCase { "middle: next", { "A", "B", "C" }, "B", Arrow::next, 2 },
                       NavigationCase { "middle: previous", { "A", "B", "C" }, "B", Arrow::previous, 0 },
                       NavigationCase { "last: next wraps to the first", { "A", "B", "C" }, "C", Arrow::next, 0 },
                       NavigationCase { "first: previous wraps to the last", { "A", "B", "C" }, "A", Arrow::previous, 2 },
                       NavigationCase { "natural order: 2 comes before 10", { "Preset 2", "Preset 10" }, "Preset 2", Arrow::next, 1 }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

struct MenuItemSeen
{
    int id;
    juce::String text;
    bool coloured;
    juce::Colour colour;
};

std::vector<MenuItemSeen> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItemSeen> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Colour() is transparent black, so any explicit item colour counts as coloured.
        items.push_back ({ item.itemID, item.text, item.colour != juce::Colour(), item.colour });
    }
    return items;
}

TEST_F (PresetsFixture, MenuListsThePresetsInOrderWithTheCurrentOneInTheAccentColour)
{
    // Written as Bass, Air 10, Air 9, and expected as Air 9, Air 10, Bass with ids from 1, since
    // id 0 is a dismissed menu.
    writePresets ({ "Bass", "Air 10", "Air 9" });
    processor.setPresetName ("Bass");

    const auto items = itemsOf (controller.createPresetsMenu());

    ASSERT_EQ (items.size(), 3u);
    const juce::StringArray expectedOrder { "Air 9", "Air 10", "Bass" };
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, (int) i + 1);
        EXPECT_EQ (items[i].text, expectedOrder[(int) i]);
    }
    EXPECT_FALSE (items[0].coloured);
    EXPECT_FALSE (items[1].coloured);
    ASSERT_TRUE (items[2].coloured);
    // Only the current preset, Bass, carries the accent colour.
    EXPECT_EQ (items[2].colour.getARGB(), 0xff1c91abu);
}

TEST_F (PresetsFixture, MenuOfAnEmptyFolderHasNoItemsAndChoosingNothingLoadsNothing)
{
    markState ("INIT");
    EXPECT_TRUE (itemsOf (controller.createPresetsMenu()).empty());

    // Id 0 is a dismissed menu, even with an empty name list.
    controller.presetMenuItemChosen (0, {});
    EXPECT_FLOAT_EQ (loadedMarker(), untouched);
}

TEST_F (PresetsFixture, ChoosingAMenuItemLoadsThatPresetAndDismissingLoadsNothing)
{
    writePresets ({ "A", "B", "C" });
    markState ("A");
    controller.createPresetsMenu();
    const auto names = controller.getPresetNames();

    controller.presetMenuItemChosen (0, names);
    EXPECT_FLOAT_EQ (loadedMarker(), untouched);

    // Id 3 is names[2], "C", which was written third with markerOf (2).
    controller.presetMenuItemChosen (3, names);
    EXPECT_FLOAT_EQ (loadedMarker(), markerOf (2));
    EXPECT_EQ (processor.getPresetName(), "C");
}

// The folder is read again on each click, so B written now is found.
TEST_F (PresetsFixture, PresetsAddedOnDiskShowAtTheNextClick)
{
    writePresets ({ "A" });
    markState ("A");
    click (*header.nextButton);
    EXPECT_EQ (processor.getPresetName(), "A");

    PresetFolder::write ("B.tvlp", PresetFolder::document ("B"));
    click (*header.nextButton);
    EXPECT_EQ (processor.getPresetName(), "B");
}

// Every file below the test run's home, so that a save can be shown to write nowhere else.
juce::Array<juce::File> everyFileUnderHome()
{
    // A recursive walk of home, sorted so two walks compare as equal lists.
    auto files = juce::File::getSpecialLocation (juce::File::userHomeDirectory).findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no);
    files.sort();
    return files;
}

struct HostileNameCase
{
    const char* typed;
    // Compared with the file name less its ".tvlp".
    const char* savedAs; // empty: nothing is left of the name, the dialog asks again and says why
};

void PrintTo (const HostileNameCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

struct HostileNames : PresetsFixture, ::testing::WithParamInterface<HostileNameCase>
{
};

TEST_P (HostileNames, NeverWriteOutsideThePresetsFolder)
{
    const auto& c = GetParam();
    const auto before = everyFileUnderHome();

    // Called directly, so the first name comes without a dialog.
    controller.presetNameChosen (c.typed);

    auto after = everyFileUnderHome();
    // Removing the old files leaves only those the save created.
    for (const auto& file : before)
        after.removeFirstMatchingValue (file);

    const juce::String savedAs (c.savedAs);
    if (savedAs.isEmpty())
    {
        // juce::Array returns a default File out of range, so the message can be built even when
        // after is empty.
        EXPECT_TRUE (after.isEmpty()) << after[0].getFullPathName();
        ASSERT_EQ (script.problems.size(), 1);
        EXPECT_EQ (script.problems[0], PresetsController::unusableNameProblem);
        EXPECT_EQ (processor.getPresetName(), "INIT");
        return;
    }

    ASSERT_EQ (after.size(), 1);
    // Directly inside the presets folder, not in a subfolder of it.
    EXPECT_EQ (after[0].getParentDirectory(), Torvelle::presetStore::presetsFolder());
    EXPECT_EQ (after[0].getFileName(), savedAs + ".tvlp");
    EXPECT_EQ (processor.getPresetName(), savedAs);
    EXPECT_TRUE (script.problems.isEmpty());
}

// From the table: leading dots go, separators become "_", so "../../escape" becomes "/../escape"
// and then "_.._escape". Reserved device names get "_" after the stem: "CON_" and "lpt1_.txt".
// Names that are only dots or spaces leave nothing.
INSTANTIATE_TEST_SUITE_P (
    SavePreset, HostileNames,
    ::testing::Values (HostileNameCase { "My Preset", "My Preset" },
                       HostileNameCase { "../../escape", "_.._escape" },
                       HostileNameCase { "/etc/passwd", "_etc_passwd" },
                       HostileNameCase { "..\\..\\windows", "_.._windows" },
                       HostileNameCase { "sub/folder", "sub_folder" },
                       HostileNameCase { "CON", "CON_" },
                       HostileNameCase { "lpt1.txt", "lpt1_.txt" },
                       HostileNameCase { "a:b*c?", "a_b_c_" },
                       HostileNameCase { "..", "" },
                       HostileNameCase { ".", "" },
                       HostileNameCase { "", "" },
                       HostileNameCase { "   ", "" },
                       HostileNameCase { " ... ", "" }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST_F (PresetsFixture, AnUnusableNameIsAskedForAgainAndTheSecondAnswerIsSaved)
{
    // ".." is unusable, so the dialog is asked a second time and saves "Second try".
    script.names = { juce::String (".."), juce::String ("Second try") };
    click (*header.saveButton);

    EXPECT_EQ (script.nameQuestions, 2);
    EXPECT_TRUE (Torvelle::presetStore::presetFile (Torvelle::presetStore::presetsFolder(), "Second try").existsAsFile());
    EXPECT_EQ (processor.getPresetName(), "Second try");
}

TEST_F (PresetsFixture, CancellingTheNameDialogChangesNothing)
{
    const auto before = everyFileUnderHome();
    const auto state = StateSnapshot::of (processor);
    // A single nullopt answer: the first question is cancelled.
    script.names = { std::nullopt };

    click (*header.saveButton);

    EXPECT_EQ (script.nameQuestions, 1);
    EXPECT_EQ (everyFileUnderHome(), before);
    EXPECT_EQ (StateSnapshot::of (processor), state);
}

TEST_F (PresetsFixture, ReplacingAPresetAsksFirstAndDecliningKeepsTheOldFileByteForByte)
{
    // A hand-written comment makes any rewrite of the file, even with equal values, fail the byte
    // comparison.
    const auto existing = PresetFolder::write ("Keep.tvlp", PresetFolder::document ("Keep", { { "x_ctl_0", 0.5f } }) + "\n<!-- by hand -->\n");
    juce::MemoryBlock original;
    existing.loadFileAsData (original);
    setParameter (processor, "x_ctl_0", 0.25f);
    script.replace = false;

    controller.presetNameChosen ("Keep");

    EXPECT_EQ (script.replaceQuestions, juce::StringArray ("Keep"));
    juce::MemoryBlock afterwards;
    existing.loadFileAsData (afterwards);
    EXPECT_EQ (afterwards, original);
    EXPECT_EQ (processor.getPresetName(), "INIT");
    // Still one file: a declined replace leaves no temporary file either.
    EXPECT_EQ (Torvelle::presetStore::presetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST_F (PresetsFixture, ReplacingAfterConfirmationWritesTheCurrentState)
{
    PresetFolder::write ("Keep.tvlp", PresetFolder::document ("Keep", { { "x_ctl_0", 0.5f } }));
    setParameter (processor, "x_ctl_0", 0.25f);
    script.replace = true;

    controller.presetNameChosen ("Keep");

    EXPECT_EQ (script.replaceQuestions.size(), 1);
    EXPECT_EQ (processor.getPresetName(), "Keep");
    setParameter (processor, "x_ctl_0", 0.75f);
    // 0.75 is set first, so getting 0.25 back proves the save wrote the current state rather than
    // the old 0.5.
    processor.loadPresetFile (controller.presetFileFor ("Keep"));
    EXPECT_FLOAT_EQ (parameterValue (processor, "x_ctl_0"), 0.25f);
}

TEST_F (PresetsFixture, ANewNameIsSavedWithoutAQuestionAndBecomesTheCurrentMenuItem)
{
    writePresets ({ "A", "C" });
    header.presetName.setText ("INIT", juce::dontSendNotification);

    controller.presetNameChosen ("B");

    EXPECT_TRUE (script.replaceQuestions.isEmpty());
    EXPECT_EQ (header.presetName.getText(), "B");
    const auto items = itemsOf (controller.createPresetsMenu());
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[1].text, "B");
    EXPECT_TRUE (items[1].coloured);
    EXPECT_FALSE (items[0].coloured || items[2].coloured);
}

TEST_F (PresetsFixture, AFailedSaveSaysWhichFileAndKeepsThePreviousName)
{
    // A folder with something in it where the file should go: the finished file cannot take its
    // place, even for root.
    const auto blocked = controller.presetFileFor ("Blocked");
    // A non-empty directory at the preset's own path.
    ASSERT_TRUE (blocked.getChildFile ("inside").create());
    header.presetName.setText ("INIT", juce::dontSendNotification);
    script.replace = true;

    controller.presetNameChosen ("Blocked");

    ASSERT_EQ (script.failures.size(), 1);
    EXPECT_TRUE (script.failures[0].startsWith (blocked.getFullPathName() + ": ")) << script.failures[0];
    EXPECT_GT (script.failures[0].length(), blocked.getFullPathName().length() + 2) << "a reason is given";
    EXPECT_EQ (processor.getPresetName(), "INIT");
    EXPECT_EQ (header.presetName.getText(), "INIT");
    EXPECT_TRUE (blocked.isDirectory());
    // The blocking directory is not a file, so a count of zero means nothing else was written.
    EXPECT_EQ (Torvelle::presetStore::presetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 0) << "no temporary file is left";
}

TEST_F (PresetsFixture, SavingRecreatesAPresetsFolderRemovedMeanwhile)
{
    Torvelle::presetStore::presetsFolder().deleteRecursively();

    controller.presetNameChosen ("After removal");

    EXPECT_TRUE (controller.presetFileFor ("After removal").existsAsFile());
}

TEST_F (PresetsFixture, ASavedPresetLoadsBackToTheSameState)
{
    // Parameters of several kinds, so a save that drops any kind changes the snapshot.
    const std::pair<const char*, float> settings[] = { { "x_ctl_2", 0.321f }, { "fx_type_ctl_2", 17.0f }, { "bypass_4", 1.0f },
                                                       { "y_seq_steps_5", 7.0f }, { "Dry_Wet", 42.5f }, { "Input_Amp", -12.0f } };
    for (const auto& [id, value] : settings)
        setParameter (processor, id, value);
    for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
    {
        // Distinct ramps per step, so a lost or shifted step would differ.
        processor.getSteps().setValue (3, 0, (size_t) step, 0.05f * (float) step);
        processor.getSteps().setValue (0, 1, (size_t) step, 1.0f - 0.05f * (float) step);
    }
    script.names = { juce::String ("Round trip") };
    click (*header.saveButton);
    const auto saved = StateSnapshot::of (processor);

    // Every value changed here differs from the saved one, so only a full load restores the
    // snapshot.
    markState ("Other");
    setParameter (processor, "fx_type_ctl_2", 3.0f);
    processor.getSteps().setValue (3, 0, 5, 0.9f);
    processor.loadPresetFile (controller.presetFileFor ("Round trip"));

    EXPECT_EQ (StateSnapshot::of (processor), saved);
}
} // namespace
