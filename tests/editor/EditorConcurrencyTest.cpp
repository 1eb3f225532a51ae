#include "chain/ChainTestSupport.h"
#include "core/StateDocument.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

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

        Gesture stroke { block };
        stroke.press ({ 12.0f, 10.0f });
        stroke.drag ({ 80.0f, 60.0f });
        stroke.release ({ 150.0f, 30.0f });
        main.getChainController().randomizeXSteps ((round + 1) % 6);
        Gesture pad { main.getChainView().getBlock ((round + 2) % 6) };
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
