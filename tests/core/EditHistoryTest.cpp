/*
 * Drives the processor's edit history through a test harness. Edits are made the way the editor
 * makes them, with change gestures, then undone and redone while parameters, step rows, view
 * modes, preset name and the unsaved mark are checked. Google Test builds a new fixture for each
 * test, so every test starts from a fresh processor, an empty history and its own preset folder.
 * The tests check what is recorded and what is not (writes without a gesture, other threads,
 * learned controllers), how actions group, preset and program loads, the history's bound, and
 * clearing on a host state load.
 */
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

using TorvelleTest::PresetFolder;

namespace
{
struct EditHistoryTest : ::testing::Test
{
    // Looks the id up in the processor's tree and dereferences the result, so every id a test uses
    // must name an existing parameter.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.getParameterTree().getParameter (id); }

    // Converts the stored normalised value back to the parameter's own range, so tests can compare
    // against plain numbers such as 0.61 or 7.0.
    float value (const juce::String& id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    // An edit as the editor makes one: a gesture around one or more writes.
    void edit (const juce::String& id, std::initializer_list<float> values)
    {
        auto& p = parameter (id);
        // Every write between begin and end forms one action; writes without this bracket are
        // treated as host automation and never recorded.
        p.beginChangeGesture();
        for (const float v : values)
            p.setValueNotifyingHost (p.convertTo0to1 (v));
        p.endChangeGesture();
    }

    // Sets all steps of the row to the given value; row (0.0f) is what a fresh step store holds.
    Torvelle::StepStore::Row row (float first) const
    {
        Torvelle::StepStore::Row r {};
        r.fill (first);
        return r;
    }

    PresetFolder folder;
    TorvelleTest::ProcessorHarness host;
    // These references are bound after host is constructed, because members initialise in
    // declaration order; host must stay declared above them.
    TorvelleAudioProcessor& processor = host.processor;
    Torvelle::EditHistory& history = processor.getEditHistory();
};
} // namespace

TEST_F (EditHistoryTest, AGestureIsOneActionThatUndoAndRedoRestoreExactly)
{
    EXPECT_FALSE (history.canUndo()) << "a fresh instance has nothing to undo";
    const float before = value ("x_ctl_3");

    // Three writes in one gesture, as in a drag; one undo must restore the value from before the
    // first write.
    edit ("x_ctl_3", { 0.2f, 0.37f, 0.61f });
    ASSERT_TRUE (history.canUndo());
    EXPECT_TRUE (processor.differsFromLastPreset());

    ASSERT_TRUE (history.undo());
    EXPECT_EQ (value ("x_ctl_3"), before) << "the whole drag goes back at once";
    EXPECT_FALSE (history.canUndo());
    // Undoing back to the fresh state also clears the unsaved mark.
    EXPECT_FALSE (processor.differsFromLastPreset());

    ASSERT_TRUE (history.redo());
    EXPECT_FLOAT_EQ (value ("x_ctl_3"), 0.61f);
    EXPECT_FALSE (history.canRedo());

    // A new action after an undo drops what could have been redone.
    ASSERT_TRUE (history.undo());
    // Recording a new action discards the redo entry left by the undo above.
    edit ("y_ctl_3", { 0.9f });
    EXPECT_FALSE (history.canRedo());
}

TEST_F (EditHistoryTest, AutomationLearnedControllersAndOtherThreadsAreNotRecorded)
{
    // The harness writes without a gesture, which is how host automation reaches the parameter.
    host.set ("x_ctl_0", 0.8f);
    EXPECT_FALSE (history.canUndo()) << "a write without a gesture is the host's automation";

    // This has a gesture but runs off the editor's thread, so it still records nothing.
    std::thread other ([this] { edit ("y_ctl_0", { 0.4f }); });
    other.join();
    EXPECT_FALSE (history.canUndo()) << "only the editor's thread records";

    // A learned controller moves its parameter with gestures on the audio thread.
    juce::MidiBuffer learn;
    // processMidi notes CC 74 as the last controller it saw, so assignLastController can bind it
    // to x_ctl_5.
    learn.addEvent (juce::MidiMessage::controllerEvent (1, 74, 100), 0);
    processor.getMidiMap().processMidi (learn, processor.getParameterTree());
    ASSERT_TRUE (processor.getMidiMap().assignLastController ("x_ctl_5"));
    juce::MidiBuffer controller;
    controller.addEvent (juce::MidiMessage::controllerEvent (1, 74, 30), 0);
    std::thread audio ([&] { host.process (TorvelleTest::noise (256), 0, controller); });
    audio.join();
    // CC value 30 of 127 moves the parameter to about 0.236 on the audio thread, without recording
    // an action.
    EXPECT_NEAR (value ("x_ctl_5"), 30.0f / 127.0f, 1.0e-3f);
    EXPECT_FALSE (history.canUndo());

    // Some hosts process on the message thread, for an offline render or a plug-in check.
    controller.clear();
    controller.addEvent (juce::MidiMessage::controllerEvent (1, 74, 90), 0);
    // This block runs on the test's own thread, the thread edits are recorded on, yet the
    // controller move must still stay out of the history.
    host.process (TorvelleTest::noise (256), 0, controller);
    EXPECT_NEAR (value ("x_ctl_5"), 90.0f / 127.0f, 1.0e-3f);
    EXPECT_FALSE (history.canUndo());
}

TEST_F (EditHistoryTest, UndoTakesBackOnlyWhatTheActionChanged)
{
    edit ("x_ctl_0", { 0.5f });
    host.set ("y_ctl_0", 0.3f); // automation after the edit
    ASSERT_TRUE (history.undo());
    // Undo writes back only x_ctl_0's earlier value, 0, and leaves the automated y_ctl_0 where the
    // automation put it.
    EXPECT_EQ (value ("x_ctl_0"), 0.0f);
    EXPECT_FLOAT_EQ (value ("y_ctl_0"), 0.3f);
}

TEST_F (EditHistoryTest, AnActionGathersEverythingInsideItAndRefusesUndoUntilItEnds)
{
    {
        // Everything done until this object is destroyed at the closing brace joins one action;
        // undo is refused while it is open.
        const Torvelle::EditHistory::ScopedAction action (history);
        edit ("Dry_Wet", { 30.0f });
        edit ("fx_type_ctl_1", { 7.0f });
        processor.storeSteps (1, 0, row (0.25f));
        processor.setViewMode (1, 1);
        EXPECT_FALSE (history.canUndo());
        EXPECT_FALSE (history.undo()) << "no undo in the middle of an action";
    }

    ASSERT_TRUE (history.undo());
    EXPECT_FALSE (history.canUndo()) << "one action, one undo";
    EXPECT_FLOAT_EQ (value ("Dry_Wet"), parameter ("Dry_Wet").convertFrom0to1 (parameter ("Dry_Wet").getDefaultValue()));
    EXPECT_EQ (value ("fx_type_ctl_1"), 0.0f);
    EXPECT_EQ (processor.getSteps().getRow (1, 0), row (0.0f));
    EXPECT_EQ (processor.getViewModes().get (1), 0);
    // Restoring steps and view modes raises their replaced flags, which the editor reads to
    // redraw.
    EXPECT_TRUE (processor.getSteps().takeReplaced()) << "the editor is told to show the restored steps";
    EXPECT_TRUE (processor.getViewModes().takeReplaced());

    ASSERT_TRUE (history.redo());
    EXPECT_EQ (processor.getSteps().getRow (1, 0), row (0.25f));
    EXPECT_EQ (processor.getViewModes().get (1), 1);
    EXPECT_EQ (value ("fx_type_ctl_1"), 7.0f);
}

// Outside an action, a step edit or a view change is an action of its own; one that changes
// nothing records nothing.
TEST_F (EditHistoryTest, StepsAndViewModesOnTheirOwn)
{
    processor.storeSteps (4, 1, row (0.75f));
    processor.setViewMode (4, 2);
    // Repeating the same view mode and the same row changes nothing, so only two actions exist,
    // undone newest first.
    processor.setViewMode (4, 2);
    processor.storeSteps (4, 1, row (0.75f));

    ASSERT_TRUE (history.undo());
    EXPECT_EQ (processor.getViewModes().get (4), 0);
    EXPECT_EQ (processor.getSteps().getRow (4, 1), row (0.75f));
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (processor.getSteps().getRow (4, 1), row (0.0f));
    EXPECT_FALSE (history.canUndo());
}

TEST_F (EditHistoryTest, APresetLoadIsUndoneWithItsNameAndMark)
{
    const auto preset = PresetFolder::write ("Loud.tvlp", PresetFolder::document ("Loud", { { "Output_Amp", -9.0f }, { "x_ctl_2", 0.6f } }));
    edit ("y_ctl_2", { 0.4f });
    processor.storeSteps (2, 0, row (0.5f));
    const auto nameBefore = processor.getPresetName();

    // The load is one action; undoing it brings back the name and the edits made before it.
    processor.loadPresetFile (preset);
    ASSERT_EQ (processor.getPresetName(), "Loud");
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (processor.getPresetName(), nameBefore);
    EXPECT_FLOAT_EQ (value ("y_ctl_2"), 0.4f);
    EXPECT_EQ (value ("x_ctl_2"), 0.0f);
    EXPECT_EQ (processor.getSteps().getRow (2, 0), row (0.5f));
    EXPECT_TRUE (processor.differsFromLastPreset()) << "the edits before the load are unsaved again";

    ASSERT_TRUE (history.redo());
    EXPECT_EQ (processor.getPresetName(), "Loud");
    EXPECT_FLOAT_EQ (value ("Output_Amp"), -9.0f);
    EXPECT_FALSE (processor.differsFromLastPreset());
}

TEST_F (EditHistoryTest, AProgramChangeIsUndoneToTheStateBeforeTheFirstOfItsBlock)
{
    PresetFolder::write ("MIDI/1 First.tvlp", PresetFolder::document ("First", { { "x_ctl_1", 0.9f } }));
    PresetFolder::write ("MIDI/2 Second.tvlp", PresetFolder::document ("Second", { { "Output_Amp", -12.0f } }));
    processor.loadMidiPresets();
    edit ("x_ctl_1", { 0.3f });
    processor.storeSteps (0, 1, row (0.5f));

    // Two changes before the message thread finishes either: one action back to before both.
    for (const int program : { 0, 1 })
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        host.process (TorvelleTest::noise (256), 0, midi);
        ASSERT_FLOAT_EQ (value ("x_ctl_1"), program == 0 ? 0.9f : 0.0f) << "program " << program;
    }
    // Both program changes ran inside audio blocks; finishing on the message thread records them
    // as one action going back to before the first.
    processor.finishProgramChange();
    ASSERT_EQ (processor.getPresetName(), "Second");
    ASSERT_FLOAT_EQ (value ("x_ctl_1"), 0.0f) << "the second preset holds the default";

    ASSERT_TRUE (history.undo());
    EXPECT_FLOAT_EQ (value ("x_ctl_1"), 0.3f);
    EXPECT_EQ (value ("Output_Amp"), 0.0f);
    // The name from before the first program change.
    EXPECT_EQ (processor.getPresetName(), "INIT");
    EXPECT_TRUE (processor.differsFromLastPreset()) << "the edits before the change are unsaved again";
    // The two earlier actions are still below the program-change action.
    ASSERT_TRUE (history.undo()) << "the steps stored before";
    ASSERT_TRUE (history.undo()) << "the edit before";
    EXPECT_FALSE (history.canUndo());
}

TEST_F (EditHistoryTest, TheHistoryIsBoundedAndAHostStateLoadClearsIt)
{
    // Each edit is its own action, setting i / 1000; this makes 50 more than the history holds.
    for (int i = 1; i <= Torvelle::EditHistory::maxActions + 50; ++i)
        edit ("x_ctl_0", { (float) i / 1000.0f });

    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ (undone, Torvelle::EditHistory::maxActions);
    // The 50 oldest actions are dropped, so undoing all that remain stops at the state after edit
    // 50, which is 0.05.
    EXPECT_FLOAT_EQ (value ("x_ctl_0"), 50.0f / 1000.0f) << "the oldest actions are the ones dropped";

    // With one action redone, there is both something to undo and something to redo when the host loads.
    juce::MemoryBlock session;
    // The session is saved before the redo, so loading it later also changes the state.
    processor.getStateInformation (session);
    ASSERT_TRUE (history.redo());
    ASSERT_TRUE (history.canUndo());
    ASSERT_TRUE (history.canRedo());
    processor.setStateInformation (session.getData(), (int) session.getSize());
    EXPECT_FALSE (history.canUndo());
    EXPECT_FALSE (history.canRedo());
    EXPECT_FALSE (history.redo());
}
