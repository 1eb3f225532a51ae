#include "core/engine/PresetStore.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

using TorvelleTest::PresetFolder;
namespace presetStore = Torvelle::presetStore;

namespace
{
// The processor as an open editor sees it: program changes then wait for the editor's timer.
struct BareEditor final : juce::AudioProcessorEditor
{
    explicit BareEditor (juce::AudioProcessor& processor) : juce::AudioProcessorEditor (processor) {}
    void paint (juce::Graphics&) override {}
};

struct ProcessorWithEditor final : TorvelleAudioProcessor
{
    juce::AudioProcessorEditor* createEditor() override { return new BareEditor (*this); }
};

using Harness = TorvelleTest::BasicProcessorHarness<ProcessorWithEditor>;

juce::MidiBuffer programChanges (std::initializer_list<int> programs)
{
    juce::MidiBuffer midi;
    int position = 0;
    for (const int program : programs)
        midi.addEvent (juce::MidiMessage::programChange (1 + position % 16, program), position);
    return midi;
}

float gainOf (float decibels)
{
    return std::pow (10.0f, 0.05f * decibels);
}
} // namespace

// MIDI program changes select the presets of the MIDI folder, applied in the audio thread as a
// preset load from the header would apply them.
TEST (ProgramChanges, SelectMidiPresetsInNaturalOrder)
{
    PresetFolder presets;
    for (const char* name : { "a", "b", "c" })
        PresetFolder::write (juce::String ("MIDI/") + name + ".tvlp", PresetFolder::document (name));

    TorvelleTest::ProcessorHarness host;
    struct Case
    {
        int program;
        const char* expectedName;
    };
    for (const auto& c : { Case { 1, "b" }, Case { 3, "b" }, Case { 0, "a" }, Case { 127, "a" }, Case { 2, "c" } })
    {
        host.process (TorvelleTest::noise (512), 0, programChanges ({ c.program }));
        EXPECT_EQ (host.processor.getPresetName(), c.expectedName) << "program " << c.program;
        EXPECT_FALSE (host.processor.isSuspended());
    }

    // Files added later are reachable only by instances built afterwards.
    PresetFolder::write ("MIDI/d.tvlp", PresetFolder::document ("d"));
    host.process (TorvelleTest::noise (512), 0, programChanges ({ 3 }));
    EXPECT_EQ (host.processor.getPresetName(), "c");
}

class ProgramChangeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { host = std::make_unique<Harness>(); }
    static void TearDownTestSuite() { host.reset(); }

    void SetUp() override
    {
        PresetFolder::clear();
        PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump", { { "Input_Amp", -70.0f }, { "Output_Amp", -70.0f }, { "x_seq_active_0", 1.0f } }));
        PresetFolder::write ("MIDI/2 Other.tvlp", PresetFolder::document ("Other", { { "Dry_Wet", 10.0f } }));
        auto& processor = host->processor;
        processor.loadMidiPresets();
        TorvelleTest::resetState (processor);
        processor.getViewModes().replaceAll ({ 2, 2, 2, 2, 2, 2 });
        processor.getViewModes().takeReplaced(); // as if the editor had shown them
        host->prepare (44100.0, 512);
        host->attachPlayHead (120.0, 5512 * 3); // inside step 3
    }

    void TearDown() override { PresetFolder::clear(); }

    static inline std::unique_ptr<Harness> host;
};

TEST_F (ProgramChangeTest, AppliesInTheSameBlockBeforeTheSlots)
{
    auto& processor = host->processor;
    host->process (TorvelleTest::noise (512), 0, programChanges ({ 0 }));

    EXPECT_EQ (processor.getPresetName(), "Jump");
    // The input gain of this block was set before the change, the output gain after it.
    EXPECT_EQ (processor.getOutputStage().getInputGainTarget(), 1.0f);
    EXPECT_EQ (processor.getOutputStage().getOutputGainTarget(), gainOf (-70.0f));
    // The sequencer it switched on already ran in this block: the next block publishes its step.
    host->process (TorvelleTest::noise (512));
    EXPECT_EQ (processor.getSteps().getPlayingStep (0, 0), 3);
    // The message thread finishes the change with the view modes.
    processor.finishProgramChange();
    EXPECT_EQ (processor.getViewModes().getAll(), (std::array<int, 6> {}));
}

TEST_F (ProgramChangeTest, OnlyTheLastProgramChangeOfABlockCounts)
{
    host->process (TorvelleTest::noise (512), 0, programChanges ({ 0, 1 }));
    EXPECT_EQ (host->processor.getPresetName(), "Other");
    host->process (TorvelleTest::noise (512), 0, programChanges ({ 1, 0 }));
    EXPECT_EQ (host->processor.getPresetName(), "Jump");
}

TEST_F (ProgramChangeTest, AProgramWithoutAPresetChangesNothing)
{
    auto& processor = host->processor;
    host->process (TorvelleTest::noise (512));
    processor.setPresetName ("Untouched");
    const auto before = TorvelleTest::StateSnapshot::of (processor);

    host->process (TorvelleTest::noise (512), 0, programChanges ({ 9 }));

    EXPECT_EQ (TorvelleTest::StateSnapshot::of (processor), before);
    EXPECT_FALSE (processor.getViewModes().takeReplaced());
}

// A program change must sound and end up exactly as loading its preset from the header does,
// whether or not an editor is open: the parameters, steps, name and pads, and the effects started
// afresh. A preset load between two blocks is the reference.
class ProgramChangeIsAPresetLoad : public ::testing::TestWithParam<bool>
{
};

TEST_P (ProgramChangeIsAPresetLoad, WithOrWithoutAnEditor)
{
    const bool editorOpen = GetParam();
    PresetFolder folder;
    // PING-PONG in slot 0 either side of the change, so that its echoes show whether it restarted.
    PresetFolder::write ("MIDI/1 Echo.tvlp", PresetFolder::document ("Echo", { { "fx_type_ctl_0", 2.0f }, { "x_ctl_0", 0.3f }, { "y_ctl_0", 0.9f },
                                                                              { "Output_Amp", -6.0f }, { "x_seq_active_1", 1.0f }, { "fx_type_ctl_1", 10.0f } }));
    Harness changed, loaded;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    for (auto* harness : { &changed, &loaded })
    {
        harness->processor.loadMidiPresets();
        TorvelleTest::resetState (harness->processor);
        harness->processor.getViewModes().replaceAll ({ 2, 2, 2, 2, 2, 2 });
        harness->processor.getViewModes().takeReplaced(); // as if the editor had shown them
        harness->set ("fx_type_ctl_0", 2.0f);
        harness->set ("y_ctl_0", 1.0f);
        harness->attachPlayHead (120.0, 0);
        harness->process (TorvelleTest::noise (2048));
    }
    if (editorOpen)
        editor.reset (changed.processor.createEditorIfNeeded());

    const auto afterChange = changed.process (TorvelleTest::noise (1024, 1.0f, 7), 256, programChanges ({ 0 }));
    loaded.processor.loadPresetFile (presetStore::midiFolder().getChildFile ("1 Echo.tvlp"));
    const auto afterLoad = loaded.process (TorvelleTest::noise (1024, 1.0f, 7), 256);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < afterChange.getNumSamples(); ++i)
            ASSERT_EQ (afterChange.getSample (channel, i), afterLoad.getSample (channel, i)) << "channel " << channel << ", sample " << i;
    // What the message thread finishes, as the processor's hand-over or the editor's refresh does.
    changed.processor.finishProgramChange();
    EXPECT_EQ (TorvelleTest::StateSnapshot::of (changed.processor), TorvelleTest::StateSnapshot::of (loaded.processor));
    EXPECT_EQ (changed.processor.getPresetName(), "Echo");
    EXPECT_EQ (changed.processor.getViewModes().getAll(), (std::array<int, 6> {}));
    EXPECT_TRUE (changed.processor.getViewModes().takeReplaced());
}

INSTANTIATE_TEST_SUITE_P (ProgramChange, ProgramChangeIsAPresetLoad, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "EditorOpen" : "NoEditor"; });

// The framework holds its editor lock for as long as an editor is being built; a program change
// arriving meanwhile must not wait for it.
struct ProcessorWithSlowEditor final : TorvelleAudioProcessor
{
    juce::AudioProcessorEditor* createEditor() override
    {
        building.signal();
        blockReturnedInTime = blockReturned.wait (5000);
        return nullptr;
    }

    juce::WaitableEvent building, blockReturned;
    std::atomic<bool> blockReturnedInTime { false };
};

TEST_F (ProgramChangeTest, NeverWaitsForAnEditorBeingBuilt)
{
    TorvelleTest::BasicProcessorHarness<ProcessorWithSlowEditor> slow;
    slow.processor.loadMidiPresets();
    std::thread opener ([&] { slow.processor.createEditorIfNeeded(); });
    ASSERT_TRUE (slow.processor.building.wait (5000));

    slow.process (TorvelleTest::noise (512), 0, programChanges ({ 0 }));
    slow.processor.blockReturned.signal();
    opener.join();

    EXPECT_TRUE (slow.processor.blockReturnedInTime) << "the block waited for the editor to be built";
    EXPECT_EQ (slow.processor.getPresetName(), "Jump");
}

TEST_F (ProgramChangeTest, HeaderPresetLoadRestartsAndShowsThePads)
{
    auto& processor = host->processor;
    host->set ("Output_Amp", -20.0f);
    host->process (TorvelleTest::noise (512));
    ASSERT_TRUE (processor.getOutputStage().isGliding());

    struct Case
    {
        const char* name;
        juce::String file;
        bool loads, restarts;
        const char* expectedName;
    };
    const auto midiFolder = presetStore::midiFolder().getFullPathName();
    const auto foreign = PresetFolder::write ("Foreign.tvlp", "<Something_Else/>").getFullPathName();
    const Case cases[] = {
        { "missing file", presetStore::presetsFolder().getChildFile ("Missing.tvlp").getFullPathName(), false, false, "INIT" },
        { "a folder", midiFolder, false, false, "INIT" },
        { "another document", foreign, false, true, "INIT" },
        { "a preset", presetStore::midiFolder().getChildFile ("2 Other.tvlp").getFullPathName(), true, true, "Other" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.getViewModes().replaceAll ({ 2, 2, 2, 2, 2, 2 });
        processor.getViewModes().takeReplaced();
        processor.loadPresetFile (juce::File (c.file));
        EXPECT_EQ (processor.getPresetName(), c.expectedName);
        // The preset sets Dry_Wet to 10 and, by leaving it out, Output_Amp back to 0 dB.
        EXPECT_NEAR (processor.getParameterTree().getRawParameterValue ("Dry_Wet")->load(), c.loads ? 10.0f : 100.0f, 0.01f);
        EXPECT_NEAR (processor.getParameterTree().getRawParameterValue ("Output_Amp")->load(), c.loads ? 0.0f : -20.0f, 0.01f);
        EXPECT_EQ (processor.getViewModes().getAll(), c.restarts ? (std::array<int, 6> {}) : (std::array<int, 6> { 2, 2, 2, 2, 2, 2 }));
        EXPECT_EQ (processor.getViewModes().takeReplaced(), c.restarts);
        EXPECT_EQ (processor.getOutputStage().isGliding(), ! c.restarts);
        EXPECT_FALSE (processor.isSuspended());
    }
}
