#include "chain/ChainTestSupport.h"
#include "core/engine/StateDocument.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"
#include "ui/UiTestSupport.h"

#include "editor/MainComponent.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);

Torvelle::StepStore::Row rampRow (float start, float step)
{
    Torvelle::StepStore::Row row {};
    for (size_t k = 0; k < row.size(); ++k)
        row[k] = juce::jlimit (0.0f, 1.0f, start + step * (float) k);
    return row;
}

// A MIDI preset with its own parameters and a step row of its own in every slot and axis.
juce::String documentWithSteps (const juce::String& name, std::initializer_list<std::pair<const char*, float>> parameters, float rowStart)
{
    auto xml = juce::parseXML (PresetFolder::document (name, parameters));
    auto* sequences = xml->createNewChildElement (Torvelle::stateDocument::sequencesTag);
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
            sequences->setAttribute (Torvelle::stateDocument::stepRowName (slot, axis),
                                     Torvelle::stateDocument::stepRowToJson (rampRow (rowStart + 0.1f * (float) slot, axis == 0 ? 0.05f : -0.03f)));
    return xml->toString();
}

juce::MidiBuffer programChanges (std::initializer_list<int> programs)
{
    juce::MidiBuffer midi;
    int position = 0;
    for (const int program : programs)
        midi.addEvent (juce::MidiMessage::programChange (1, program), position++);
    return midi;
}

// The interface on a processor with three MIDI presets whose parameters and steps all differ from
// each other and from the state the test starts in; slot 3 shows its X steps, so that the view
// modes a program change resets count too.
struct ProgramChangeUndo : ::testing::Test
{
    ProgramChangeUndo()
    {
        PresetFolder::write ("MIDI/1 Jump.tvlp", documentWithSteps ("Jump", { { "Dry_Wet", 25.0f }, { "x_ctl_2", 0.3f } }, 0.1f));
        PresetFolder::write ("MIDI/2 Skip.tvlp", documentWithSteps ("Skip", { { "Output_Amp", -9.0f }, { "y_ctl_4", 0.6f } }, 0.4f));
        PresetFolder::write ("MIDI/3 Hop.tvlp", documentWithSteps ("Hop", { { "Dry_Wet", 60.0f }, { "fx_type_ctl_1", 7.0f } }, 0.7f));
        processor.loadMidiPresets();

        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
                processor.getSteps().setRow (slot, axis, rampRow (0.02f * (float) (slot + 1), axis == 0 ? 0.04f : 0.02f));
        processor.getSteps().markReplaced();
        processor.setViewMode (3, EffectBlockComponent::xSequenceMode);
        processor.getEditHistory().clear();
        main.setSize (980, 600);
        main.timerCallback();
    }

    // The audio thread applies the changes; nothing finishes them on the message thread.
    void play (std::initializer_list<int> programs) { host.process (noise (256), 0, programChanges (programs)); }

    void press (const juce::KeyPress& key) { ASSERT_TRUE (main.keyPressed (key)); }

    StateSnapshot now() { return StateSnapshot::of (processor); }

    ::testing::AssertionResult editorShowsSteps (const StateSnapshot& state)
    {
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            auto& block = main.getChainView().getBlock (slot);
            for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
            {
                const auto index = (size_t) (slot * Torvelle::numSequencerSteps + k);
                if (block.sequencers[0].steps[(size_t) k] != state.stepsX[index] || block.sequencers[1].steps[(size_t) k] != state.stepsY[index])
                    return ::testing::AssertionFailure() << "slot " << slot << " step " << k;
            }
        }
        return ::testing::AssertionSuccess();
    }

    EditorLook look;
    PresetFolder presets;
    TorvelleTest::ProcessorHarness host;
    TorvelleAudioProcessor& processor = host.processor;
    MainComponent main { processor };
};
} // namespace

// Ctrl+Z right after a program change the message thread has not finished yet: the change is
// finished first and is the step undone, whole; the drag before it is the next one.
TEST_F (ProgramChangeUndo, UndoBeforeTheRefreshTakesBackTheProgramChangeFirst)
{
    const auto beforeDrag = now();
    auto pad = blockGesture (main.getChainView().getBlock (2));
    pad.press ({ 30.0f, 30.0f });
    pad.drag ({ 100.0f, 20.0f });
    pad.release ({ 110.0f, 40.0f });
    const auto afterDrag = now();
    ASSERT_FALSE (afterDrag == beforeDrag);

    play ({ 1 });
    auto afterProgram = now();
    ASSERT_EQ (afterProgram.presetName, "Skip");
    // Finishing the change shows every slot's pad again.
    afterProgram.viewModes = {};

    press (undoKey);
    EXPECT_EQ (now(), afterDrag);
    EXPECT_TRUE (editorShowsSteps (afterDrag));
    EXPECT_EQ (main.getHeader().presetName.getText(), afterDrag.presetName);
    press (undoKey);
    EXPECT_EQ (now(), beforeDrag);
    EXPECT_FALSE (processor.getEditHistory().canUndo());

    press (redoKey);
    EXPECT_EQ (now(), afterDrag);
    press (redoKey);
    EXPECT_EQ (now(), afterProgram);
    EXPECT_EQ (main.getHeader().presetName.getText(), "Skip");
    EXPECT_FALSE (processor.getEditHistory().canRedo());
}

// A program change finished while the pad is still held is a step of its own: the drag's part
// before it and its part after it are steps around it, so that no undo brings back the old
// preset's name over the new preset's values, or the reverse.
TEST_F (ProgramChangeUndo, AProgramChangeDuringADragIsAStepOfItsOwn)
{
    const auto beforeDrag = now();
    auto pad = blockGesture (main.getChainView().getBlock (2));
    pad.press ({ 30.0f, 30.0f });
    pad.drag ({ 100.0f, 20.0f });
    const auto beforeProgram = now();

    play ({ 0 });
    main.timerCallback();
    const auto afterProgram = now();
    ASSERT_EQ (afterProgram.presetName, "Jump");

    pad.drag ({ 60.0f, 90.0f });
    pad.release ({ 70.0f, 100.0f });
    main.timerCallback();
    const auto afterDrag = now();
    ASSERT_FALSE (afterDrag == afterProgram);

    for (const auto* expected : { &afterProgram, &beforeProgram, &beforeDrag })
    {
        press (undoKey);
        EXPECT_EQ (now(), *expected);
        EXPECT_EQ (main.getHeader().presetName.getText(), expected->presetName);
    }
    EXPECT_FALSE (processor.getEditHistory().canUndo());

    for (const auto* expected : { &beforeProgram, &afterProgram, &afterDrag })
    {
        press (redoKey);
        EXPECT_EQ (now(), *expected);
    }
}

// Several changes before the message thread finishes them (two in one block, one in the next) are
// one step, undone to the steps from before the first; the editor shows those rows at once and
// has taken the flag that says the steps were replaced.
TEST_F (ProgramChangeUndo, UndoRestoresTheStepsFromBeforeTheFirstOfSeveralChanges)
{
    const auto before = now();
    play ({ 0, 2 });
    play ({ 1 });
    main.timerCallback();
    const auto after = now();
    ASSERT_EQ (after.presetName, "Skip");
    ASSERT_NE (after.stepsX, before.stepsX);
    ASSERT_NE (after.stepsY, before.stepsY);
    ASSERT_TRUE (editorShowsSteps (after));

    press (undoKey);
    EXPECT_EQ (now(), before);
    EXPECT_TRUE (editorShowsSteps (before));
    EXPECT_FALSE (processor.getSteps().takeReplaced()) << "the editor has not taken the restored steps";
    EXPECT_EQ (main.getChainView().getBlock (3).getViewMode(), EffectBlockComponent::xSequenceMode);
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "the changes took more than one step";

    press (redoKey);
    EXPECT_EQ (now(), after);
    EXPECT_TRUE (editorShowsSteps (after));
}

// Asking for the preset's name changes nothing: a host may save its state, or a view ask, while a
// program change waits for the message thread, and the change is still finished and recorded then.
TEST_F (ProgramChangeUndo, TheNameOfAWaitingProgramChangeIsReadWithoutFinishingIt)
{
    play ({ 2 });
    EXPECT_EQ (processor.getPresetName(), "Hop");
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto xml = Torvelle::stateDocument::readDataBlock (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName (Torvelle::stateDocument::metadataTag)->getStringAttribute (Torvelle::stateDocument::presetNameAttribute), "Hop");
    EXPECT_FALSE (processor.getEditHistory().canUndo()) << "reading the name recorded the change";
    EXPECT_EQ (processor.getViewModes().get (3), EffectBlockComponent::xSequenceMode) << "reading the name finished the change";

    processor.finishProgramChange();
    EXPECT_TRUE (processor.getEditHistory().canUndo());
    EXPECT_EQ (processor.getViewModes().get (3), 0);
}
