#include "support/AllocationCounter.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

using TorvelleTest::PresetFolder;
using TorvelleTest::StateSnapshot;

namespace
{
juce::MidiBuffer programChange (int program)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
    return midi;
}

// Documents that exercise every rule of a preset load: parameters missing, repeated, not finite or
// out of range; step rows missing or short; no name; no metadata; another root.
const char* const documents[] = {
    R"(<Torvelle_Saved_Data><Torvelle><PARAM id="Dry_Wet" value="20"/><PARAM id="x_ctl_2" value="0.25"/><PARAM id="x_ctl_2" value="0.75"/>
       <PARAM id="fx_type_ctl_1" value="nan"/><PARAM id="Output_Amp" value="99"/><PARAM id="y_ctl_0"/><PARAM id="unknown" value="1"/></Torvelle>
       <SequenceData seq_0_0="[0.5, 1, 0.25]" seq_5_1="[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]"/><Metadata Preset_Name="Full"/></Torvelle_Saved_Data>)",
    R"(<Torvelle_Saved_Data><Torvelle><PARAM id="x_ctl_0" value="0.5"/></Torvelle><Metadata/></Torvelle_Saved_Data>)",
    R"(<Torvelle_Saved_Data><SequenceData seq_1_0="[0.125]"/></Torvelle_Saved_Data>)",
    R"(<Torvelle_Saved_Data/>)",
    R"(<Something_Else><Torvelle><PARAM id="Dry_Wet" value="5"/></Torvelle></Something_Else>)",
};

void prepareStart (TorvelleAudioProcessor& processor)
{
    juce::Random random (42);
    TorvelleTest::randomiseState (processor, random, "Start");
    processor.getSteps().takeReplaced();
}
} // namespace

// A program change applied on the audio thread leaves exactly the state that loading the same
// file as a preset from the header leaves; a file that holds no state changes nothing.
TEST (ProgramPreset, ProgramChangeGivesWhatLoadingTheFileGives)
{
    PresetFolder presets;
    for (int i = 0; i < (int) std::size (documents); ++i)
        PresetFolder::write ("MIDI/" + juce::String (i) + ".tvlp", documents[i]);

    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    ASSERT_EQ (processor.getPresetLibrary().getMidiPresetNames().size(), (int) std::size (documents));

    for (int i = 0; i < (int) std::size (documents); ++i)
    {
        prepareStart (processor);
        const bool isState = juce::parseXML (juce::String (documents[i]))->hasTagName ("Torvelle_Saved_Data");
        if (isState)
            processor.loadPresetFile (processor.getPresetLibrary().getMidiPresetFile (i));
        const auto loaded = StateSnapshot::of (processor);
        const bool loadedFlag = processor.getSteps().takeReplaced();

        prepareStart (processor);
        host.process (TorvelleTest::noise (256), 0, programChange (i));
        processor.finishProgramChange();
        EXPECT_EQ (StateSnapshot::of (processor), loaded) << documents[i];
        EXPECT_EQ ((bool) processor.getSteps().takeReplaced(), loadedFlag) << documents[i];
    }
}

// The program change is applied in its block without a file, a parser, the callback lock or the heap.
TEST (ProgramPreset, ProgramChangeAllocatesNothingAndNeverSuspends)
{
    PresetFolder presets;
    PresetFolder::write ("MIDI/a.tvlp", documents[0]);
    PresetFolder::write ("MIDI/b.tvlp", PresetFolder::document ("B", { { "Dry_Wet", 50.0f }, { "fx_type_ctl_0", 7.0f } }));
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;

    struct SuspendWatch final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor* p, int, float) override { suspended |= p->isSuspended(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        bool suspended = false;
    } watch;
    processor.addListener (&watch);

    auto audio = TorvelleTest::noise (512);
    auto first = programChange (1), second = programChange (0);
    processor.processBlock (audio, first);
    {
        TorvelleTest::ScopedAllocationCounter counter;
        processor.processBlock (audio, second);
        processor.processBlock (audio, first);
        EXPECT_EQ (counter.getCount(), 0u);
    }
    processor.removeListener (&watch);
    EXPECT_FALSE (watch.suspended);
    EXPECT_EQ (processor.getPresetName(), "B");
    EXPECT_EQ (processor.getParameterTree().getRawParameterValue ("Dry_Wet")->load(), 50.0f);
}

// Program changes on the audio thread while the host saves and restores its state on another
// thread: nothing is shared without synchronisation (run under ThreadSanitizer by scripts/test-tsan),
// and every saved state names one of the presets or the restored state.
TEST (ProgramPresetConcurrency, ProgramChangesRaceNothingWithTheHostsStateCalls)
{
    PresetFolder presets;
    PresetFolder::write ("MIDI/a.tvlp", PresetFolder::document ("Alpha", { { "Dry_Wet", 30.0f }, { "x_ctl_0", 0.25f } }));
    PresetFolder::write ("MIDI/b.tvlp", PresetFolder::document ("Beta", { { "Dry_Wet", 70.0f }, { "x_ctl_0", 0.75f } }));
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;

    juce::MemoryBlock restored;
    processor.setPresetName ("Restored");
    processor.getStateInformation (restored);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        auto buffer = TorvelleTest::noise (256);
        std::vector<juce::MidiBuffer> changes { programChange (0), programChange (1), juce::MidiBuffer() };
        for (int block = 0; ! stop.load(); ++block)
        {
            processor.processBlock (buffer, changes[(size_t) block % changes.size()]);
            ++blocks;
        }
    });

    int badNames = 0;
    for (int round = 0; round < 300 || blocks.load() < 300; ++round)
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto xml = Torvelle::stateDocument::readDataBlock (saved.getData(), (int) saved.getSize());
        const auto name = xml != nullptr ? xml->getChildByName ("Metadata")->getStringAttribute ("Preset_Name") : juce::String();
        if (name != "Alpha" && name != "Beta" && name != "Restored")
            ++badNames;
        if (round % 3 == 0)
            processor.setStateInformation (restored.getData(), (int) restored.getSize());
    }
    stop = true;
    audio.join();

    EXPECT_EQ (badNames, 0);
    EXPECT_GT (blocks.load(), 0);
}
