#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using TorvelleTest::PresetFolder;

// The header marks the name while the state differs from the preset last loaded or saved. It is a
// comparison of states, not a flag: an edit taken back leaves nothing to mark.
TEST (LastPreset, EditsMarkTheStateAndLoadsOrSavesClearIt)
{
    PresetFolder folder;
    const auto preset = PresetFolder::write ("Two.tvlp", PresetFolder::document ("Two", { { "Dry_Wet", 40.0f } }));
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    EXPECT_FALSE (processor.differsFromLastPreset()) << "a fresh instance is its start-up state";

    host.set ("x_ctl_2", 0.7f);
    EXPECT_TRUE (processor.differsFromLastPreset());
    host.set ("x_ctl_2", 0.0f);
    EXPECT_FALSE (processor.differsFromLastPreset()) << "the edit was taken back";

    processor.storeSteps (4, 1, { 0.5f });
    EXPECT_TRUE (processor.differsFromLastPreset()) << "steps count as much as parameters";

    processor.loadPresetFile (preset);
    EXPECT_FALSE (processor.differsFromLastPreset());
    host.set ("Output_Amp", -6.0f);
    EXPECT_TRUE (processor.differsFromLastPreset());

    ASSERT_TRUE (processor.savePreset ("Three").wasOk());
    EXPECT_FALSE (processor.differsFromLastPreset());

    // Only what a preset holds counts: the view modes and the MIDI map are not part of it.
    processor.setViewMode (0, 2);
    EXPECT_FALSE (processor.differsFromLastPreset());

    host.set ("y_ctl_0", 0.2f);
    juce::MemoryBlock session;
    processor.getStateInformation (session);
    host.set ("y_ctl_0", 0.9f);
    processor.setStateInformation (session.getData(), (int) session.getSize());
    EXPECT_FALSE (processor.differsFromLastPreset()) << "a restored session is what was last loaded";
}

// A failed save leaves the mark: nothing holds the edited state yet.
TEST (LastPreset, AFailedSaveKeepsTheMark)
{
    PresetFolder folder;
    TorvelleTest::ProcessorHarness host;
    host.set ("x_ctl_0", 0.5f);
    ASSERT_FALSE (host.processor.savePreset ("...").wasOk());
    EXPECT_TRUE (host.processor.differsFromLastPreset());
}

// A program change is a preset load: once the message thread has finished it, nothing is marked.
TEST (LastPreset, AProgramChangeIsALoad)
{
    PresetFolder folder;
    PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump", { { "Output_Amp", -12.0f } }));
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    processor.loadMidiPresets();
    host.set ("x_ctl_1", 0.3f);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    host.process (TorvelleTest::noise (512), 0, midi);
    processor.finishProgramChange();
    EXPECT_EQ (processor.getPresetName(), "Jump");
    EXPECT_FALSE (processor.differsFromLastPreset());
}
