#include "chain/ChainTestSupport.h"
#include "core/engine/StateDocument.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

using namespace TorvelleTest;

// The audio thread plays with program changes and automation while the message thread opens the
// editor, draws steps, randomises, saves presets and the host state, and closes the editor again,
// round after round. Nothing may be shared without synchronisation (scripts/test-tsan runs this
// under ThreadSanitizer), and every state saved must read back.
TEST (EditorConcurrency, AudioPlaysOnWhileTheEditorOpensEditsSavesAndCloses)
{
    PresetFolder presets;
    PresetFolder::write ("MIDI/a.tvlp", PresetFolder::document ("Alpha", { { "fx_type_ctl_0", 2.0f }, { "x_seq_active_0", 1.0f } }));
    PresetFolder::write ("MIDI/b.tvlp", PresetFolder::document ("Beta", { { "fx_type_ctl_0", 9.0f }, { "Dry_Wet", 70.0f } }));
    ProcessorHarness host;
    auto& processor = host.processor;
    processor.loadMidiPresets();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        auto buffer = noise (256);
        juce::Random random (3);
        auto* automated = processor.getParameterTree().getParameter ("y_ctl_1");
        for (int block = 0; ! stop.load(); ++block)
        {
            juce::MidiBuffer midi;
            if (block % 5 == 0)
                midi.addEvent (juce::MidiMessage::programChange (1, (block / 5) % 2), 0);
            automated->setValueNotifyingHost (random.nextFloat());
            processor.processBlock (buffer, midi);
            ++blocks;
        }
    });

    int unreadableStates = 0;
    for (int round = 0; round < 40 || blocks.load() < 200; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        auto& main = dynamic_cast<TorvelleAudioProcessorEditor&> (*editor).getMainComponent();
        auto& meta = main.getChainView().getMeta (round % 6);
        auto& block = main.getChainView().getBlock (round % 6);
        clickAt (meta, meta.getSelectButton (1 + round % 2).getBounds().getCentre());
        main.timerCallback();

        auto stroke = blockGesture (block);
        stroke.press ({ 12.0f, 10.0f });
        stroke.drag ({ 80.0f, 60.0f });
        stroke.release ({ 150.0f, 30.0f });
        main.getChainController().randomizeSteps ((round + 1) % 6, 0);
        auto pad = blockGesture (main.getChainView().getBlock ((round + 2) % 6));
        if (main.getChainView().getBlock ((round + 2) % 6).getViewMode() == EffectBlockComponent::padMode)
        {
            pad.press ({ 40.0f, 40.0f });
            pad.release ({ 90.0f, 100.0f });
        }

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        if (Torvelle::stateDocument::readDataBlock (saved.getData(), (int) saved.getSize()) == nullptr)
            ++unreadableStates;
        if (round % 4 == 0)
            EXPECT_TRUE (processor.savePreset ("Round").wasOk());

        dispatchPendingMessages();
        main.timerCallback();
        editor.reset();
        dispatchPendingMessages();
    }
    stop = true;
    audio.join();

    EXPECT_EQ (unreadableStates, 0);
    EXPECT_GE (blocks.load(), 200);
}

namespace
{
juce::MemoryBlock stateNamed (TorvelleAudioProcessor& processor, const juce::String& name)
{
    processor.setPresetName (name);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

juce::String savedName (const juce::MemoryBlock& state)
{
    const auto xml = Torvelle::stateDocument::readDataBlock (state.getData(), (int) state.getSize());
    const auto* metadata = xml != nullptr ? xml->getChildByName (Torvelle::stateDocument::metadataTag) : nullptr;
    return metadata != nullptr ? metadata->getStringAttribute (Torvelle::stateDocument::presetNameAttribute) : "<unreadable>";
}
} // namespace

// Hosts load and save their state on threads of their own while the editor shows the name, marks
// unsaved changes and records edits, and the audio thread plays program changes. Nothing may be
// shared without synchronisation (scripts/test-tsan runs this under ThreadSanitizer), every state
// saved names a state or preset that was loaded, and the editor ends on the last state loaded.
TEST (EditorConcurrency, AHostThreadLoadsAndSavesStateWhileTheEditorRuns)
{
    PresetFolder presets;
    PresetFolder::write ("MIDI/a.tvlp", PresetFolder::document ("Alpha", { { "Dry_Wet", 30.0f } }));
    PresetFolder::write ("MIDI/b.tvlp", PresetFolder::document ("Beta", { { "Dry_Wet", 70.0f } }));
    ProcessorHarness host;
    auto& processor = host.processor;
    processor.loadMidiPresets();
    host.set ("x_ctl_1", 0.2f);
    const auto first = stateNamed (processor, "First");
    host.set ("x_ctl_1", 0.8f);
    const auto second = stateNamed (processor, "Second");

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, hostRounds { 0 }, badNames { 0 };
    std::thread audio ([&]
    {
        auto buffer = noise (256);
        for (int block = 0; ! stop.load(); ++block)
        {
            juce::MidiBuffer midi;
            if (block % 7 == 0)
                midi.addEvent (juce::MidiMessage::programChange (1, (block / 7) % 2), 0);
            processor.processBlock (buffer, midi);
            ++blocks;
        }
    });
    std::thread hostThread ([&]
    {
        for (int round = 0; ! stop.load(); ++round)
        {
            const auto& state = round % 2 == 0 ? first : second;
            processor.setStateInformation (state.getData(), (int) state.getSize());
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            const auto name = savedName (saved);
            if (! juce::StringArray { "First", "Second", "Alpha", "Beta" }.contains (name))
                ++badNames;
            ++hostRounds;
        }
    });

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& main = dynamic_cast<TorvelleAudioProcessorEditor&> (*editor).getMainComponent();
    for (int round = 0; round < 60 || hostRounds.load() < 100 || blocks.load() < 200; ++round)
    {
        auto pad = blockGesture (main.getChainView().getBlock (round % 6));
        pad.press ({ 40.0f, 40.0f });
        pad.drag ({ 60.0f + (float) round, 70.0f });
        pad.release ({ 90.0f, 100.0f });
        main.timerCallback();
        main.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
        dispatchPendingMessages();
    }
    stop = true;
    audio.join();
    hostThread.join();

    EXPECT_EQ (badNames.load(), 0);
    processor.setStateInformation (second.getData(), (int) second.getSize());
    main.timerCallback();
    EXPECT_EQ (main.getHeader().presetName.getText(), "Second");
    EXPECT_FALSE (processor.differsFromLastPreset());
}

// A state a host loads on a thread of its own replaces everything, so that nothing recorded before
// it is left to undo, not even the drag the hand was in the middle of.
TEST (EditorConcurrency, AHostLoadOnItsOwnThreadLeavesNothingToUndo)
{
    EditorLook look;
    PresetFolder presets;
    ProcessorHarness host;
    auto& processor = host.processor;
    host.set ("Dry_Wet", 35.0f);
    const auto loaded = stateNamed (processor, "Loaded");
    MainComponent main { processor };
    main.setSize (980, 600);
    const auto loadOnAHostThread = [&] { std::thread ([&] { processor.setStateInformation (loaded.getData(), (int) loaded.getSize()); }).join(); };

    processor.storeSteps (2, 0, { 0.25f, 0.75f });
    ASSERT_TRUE (processor.getEditHistory().canUndo());
    loadOnAHostThread();
    const auto afterLoad = StateSnapshot::of (processor);
    EXPECT_FALSE (processor.getEditHistory().canUndo());
    main.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (StateSnapshot::of (processor), afterLoad);

    auto pad = blockGesture (main.getChainView().getBlock (4));
    pad.press ({ 40.0f, 40.0f });
    pad.drag ({ 90.0f, 70.0f });
    loadOnAHostThread();
    pad.release ({ 100.0f, 80.0f });
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the drag's start belongs to the replaced state";

    // The history works again for what comes after.
    pad.press ({ 40.0f, 40.0f });
    pad.release ({ 120.0f, 20.0f });
    EXPECT_TRUE (processor.getEditHistory().canUndo());
}
