/*
 * Opens the whole editor on a processor the way a host does, then drives it with simulated mouse
 * gestures, MIDI and timer ticks. The tests check what the host sees: each touch of a pad or knob
 * is one gesture per parameter, and edits held outside the parameters report a state change. They
 * also check that strokes reach the processor before the editor closes or the host saves, and that
 * the MIDI-learn menu items are enabled only when they can act.
 */
#include "chain/ChainTestSupport.h"
#include "core/engine/StateDocument.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// A processor with its whole editor open, as a host shows it.
struct EditorFixture : ::testing::Test
{
    EditorFixture()
    {
        harness.processor.loadMidiPresets();
        editor.reset (dynamic_cast<TorvelleAudioProcessorEditor*> (harness.processor.createEditorIfNeeded()));
        // One refresh lets the editor read the processor's state before a test touches it, so
        // later refreshes see only the test's own edits.
        main().timerCallback();
    }

    ~EditorFixture() override { closeEditor(); }

    // Tests call this in the middle of a gesture, as a host would close the window. Resetting an
    // already empty unique_ptr does nothing, so the destructor may call it again.
    void closeEditor()
    {
        editor.reset();
    }

    MainComponent& main() { return editor->getMainComponent(); }
    EffectBlockComponent& block (int slot) { return main().getChainView().getBlock (slot); }
    EffectBlockMetaComponent& meta (int slot) { return main().getChainView().getMeta (slot); }

    // Mode is the index of the meta's select button. The tests below show that mode 1 draws into
    // row axis 0 and mode 2 into axis 1. The timer tick makes the view switch before any stroke.
    void showSteps (int slot, int mode)
    {
        clickAt (meta (slot), meta (slot).getSelectButton (mode).getBounds().getCentre());
        main().timerCallback();
    }

    std::array<float, 16> processorSteps (int slot, int axis)
    {
        return harness.processor.getSteps().getRow (slot, axis);
    }

    // A stroke over the X steps of the block, through the middle of every bar.
    void strokeAcrossTheBars (int slot, float height)
    {
        auto& target = block (slot).getStepEditor();
        // Height is a fraction of the bar measured up from its bottom. With step 0 spanning y 20
        // to 120 (height 100), height 0.5 gives 120 - 50 = 70, and height 1.0 gives the bar's top.
        // Step 0's vertical extent is used for every bar.
        const auto y = (float) target.getStepBounds (0).getBottom() - height * (float) target.getStepBounds (0).getHeight();
        auto stroke = blockGesture (block (slot));
        stroke.press ({ (float) target.getStepBounds (0).getCentreX(), y });
        // The drag passes through the centre of each of bars 1 to 15 in turn, so no bar is skipped
        // between press and release.
        for (int k = 1; k < 16; ++k)
            stroke.drag ({ (float) target.getStepBounds (k).getCentreX(), y });
        stroke.release ({ (float) target.getStepBounds (15).getCentreX(), y });
    }

    // Members are destroyed in reverse order: the editor goes before the processor it points into,
    // and the preset folder outlives the processor.
    PresetFolder presets;
    ProcessorHarness harness;
    std::unique_ptr<TorvelleAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorFixture, APadPressDragAndReleaseIsOneTouchOfXAndY)
{
    GestureLog host (harness.processor);
    auto pad = blockGesture (block (2));
    pad.press ({ 30.0f, 120.0f });
    pad.drag ({ 60.0f, 90.0f });
    pad.drag ({ 100.0f, 60.0f });
    pad.release ({ 120.0f, 10.0f });

    // Exactly one begin and end for slot 2's X and Y, even though the pad moved several times.
    EXPECT_EQ (host.gestures, oneGestureEach (harness.processor, { "x_ctl_2", "y_ctl_2" })) << "and no other parameter is touched";
}

TEST_F (EditorFixture, ATouchCutShortByClosingTheEditorStillEnds)
{
    GestureLog host (harness.processor);
    auto pad = blockGesture (block (0));
    pad.press ({ 30.0f, 120.0f });
    pad.drag ({ 60.0f, 90.0f });
    // The drag is still open here, so the editor's destruction must end both gestures.
    closeEditor();

    EXPECT_EQ (host.gestures, oneGestureEach (harness.processor, { "x_ctl_0", "y_ctl_0" }));
}

TEST_F (EditorFixture, AKnobDragIsOneTouch)
{
    GestureLog host (harness.processor);
    auto& knob = main().getFooter().outKnob.slider;
    Gesture drag { knob };
    drag.press ({ 20.0f, 20.0f });
    drag.drag ({ 20.0f, 10.0f });
    drag.drag ({ 20.0f, 0.0f });
    // The drag moves upward from y 20 to y 0, which raises the knob above its default.
    drag.release ({ 20.0f, 0.0f });

    EXPECT_EQ (host.gestures, oneGestureEach (harness.processor, { "Output_Amp" }));
    EXPECT_GT (harness.processor.getParameterTree().getParameter ("Output_Amp")->getValue(),
               harness.processor.getParameterTree().getParameter ("Output_Amp")->getDefaultValue());
}

// Every edit that the saved state holds outside the parameters tells the host, so that it knows the
// session has unsaved changes.
TEST_F (EditorFixture, EditsOutsideTheParametersTellTheHost)
{
    PresetFolder::write ("Stored.tvlp", PresetFolder::document ("Stored", { { "x_ctl_1", 0.5f } }));
    PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump"));
    harness.processor.loadMidiPresets();

    // Prepare runs before the log is attached, so only what act does is counted.
    struct Case
    {
        const char* edit;
        std::function<void (EditorFixture&)> prepare, act;
    };
    const auto nothing = [] (EditorFixture&) {};
    // Controller 74 is received first so that MIDI learn has a controller to map; the last test
    // shows the map items are greyed until one arrives.
    const auto receiveController = [] (EditorFixture& f)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 10), 0);
        f.harness.process (noise (64), 0, midi);
    };
    const Case cases[] = {
        { "a stroke", [] (EditorFixture& f) { f.showSteps (1, 1); }, [] (EditorFixture& f) { f.strokeAcrossTheBars (1, 0.5f); } },
        { "RND", [] (EditorFixture& f) { f.showSteps (1, 2); },
          [] (EditorFixture& f) { clickAt (f.block (1), f.block (1).sequencers[1].controls.randomButton.getBounds().getCentre()); } },
        { "a view change", nothing, [] (EditorFixture& f) { clickAt (f.meta (4), f.meta (4).getSelectButton (1).getBounds().getCentre()); } },
        { "an effect move", [] (EditorFixture& f) { f.showSteps (4, 2); },
          [] (EditorFixture& f) { f.block (1).itemDropped ({ EffectBlockComponent::slotDragDescription, &f.block (4), { 80, 80 } }); } },
        { "MIDI learn", receiveController, [] (EditorFixture& f) { f.block (3).onMapController (0); } },
        { "forgetting a controller", nothing, [] (EditorFixture& f) { f.block (3).onClearController (0); } },
        { "a preset load", nothing, [] (EditorFixture& f) { f.main().getPresetsController().loadNext(); } },
        { "a program change", nothing, [] (EditorFixture& f)
          {
              juce::MidiBuffer midi;
              midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
              f.harness.process (noise (64), 0, midi);
              f.main().timerCallback();
          } },
    };

    // All cases share one editor and run in this order, so each starts from whatever state the one
    // before left.
    for (const auto& c : cases)
    {
        c.prepare (*this);
        GestureLog host (harness.processor);
        c.act (*this);
        EXPECT_GE (host.stateChanges, 1) << c.edit;
    }

    // A refresh with nothing edited tells the host nothing.
    GestureLog host (harness.processor);
    main().timerCallback();
    EXPECT_EQ (host.stateChanges, 0);
}

TEST_F (EditorFixture, AProgramChangeTellsTheHostWithoutAnEditor)
{
    PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump"));
    harness.processor.loadMidiPresets();
    closeEditor();
    GestureLog host (harness.processor);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    harness.process (noise (64), 0, midi);
    // The test thread stands in for the audio thread here, and no state change may be reported
    // from inside processing.
    EXPECT_EQ (host.stateChanges, 0) << "never from the audio thread";

    // The processor's own timer finishes the change on the message thread.
    EXPECT_TRUE (dispatchMessagesUntil ([&host] { return host.stateChanges > 0; }));
    // The change is reported exactly once.
    EXPECT_EQ (host.stateChanges, 1);
    EXPECT_EQ (harness.processor.getPresetName(), "Jump");
}

// Steps drawn just before the editor closes or the host saves must not wait for a refresh.
TEST_F (EditorFixture, AStrokeReachesTheProcessorBeforeTheEditorCloses)
{
    showSteps (3, 1);
    strokeAcrossTheBars (3, 1.0f);
    closeEditor();

    std::array<float, 16> full;
    full.fill (1.0f);
    // Height 1.0 drew each bar to its top, so every step of row axis 0 is 1.0.
    EXPECT_EQ (processorSteps (3, 0), full);
}

TEST_F (EditorFixture, AStrokeReachesTheStateTheHostSavesRightAfterIt)
{
    showSteps (5, 2);
    strokeAcrossTheBars (5, 1.0f);

    juce::MemoryBlock saved;
    harness.processor.getStateInformation (saved);
    const auto xml = Torvelle::stateDocument::readDataBlock (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    // Mode 2 drew into slot 5's axis 1 row, read back from the saved document without any refresh
    // in between.
    const auto row = xml->getChildByName (Torvelle::stateDocument::sequencesTag)->getStringAttribute (Torvelle::stateDocument::stepRowName (5, 1));
    std::array<float, 16> full;
    full.fill (1.0f);
    EXPECT_EQ (Torvelle::stateDocument::parseStepRow (row), full);
}

TEST_F (EditorFixture, LearningBeforeAnyControllerIsGreyedAndKeepsTheMapping)
{
    // Only x_ctl_0 is mapped, to controller 20.
    const auto existing = juce::parseXML (R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="20"/></Torvelle_MIDI_MAP>)");
    ASSERT_TRUE (harness.processor.getMidiMap().loadFromXml (*existing));

    // Whether each item is enabled, by item id.
    std::map<int, bool> enabled;
    block (0).setMenuPresenter ([&enabled] (juce::PopupMenu menu, std::function<void (int)>)
    {
        enabled.clear();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSectionHeader)
                enabled[it.getItem().itemID] = it.getItem().isEnabled;
    });
    using Item = EffectBlockComponent::MenuItem;
    blockGesture (block (0), rightButton).click ({ 10.0f, 10.0f });
    // No controller has been received yet, so both map items are greyed. Clear X is enabled
    // because X is already mapped, and clear Y is not.
    EXPECT_EQ (enabled, (std::map<int, bool> { { Item::mapXItem, false }, { Item::mapYItem, false }, { Item::clearXItem, true }, { Item::clearYItem, false } }));

    block (0).onMapController (0);
    // Learning with no controller received leaves the existing mapping unchanged.
    EXPECT_EQ (harness.processor.getMidiMap().createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="20"/></Torvelle_MIDI_MAP>)");

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 10), 0);
    harness.process (noise (64), 0, midi);
    blockGesture (block (0), rightButton).click ({ 10.0f, 10.0f });
    // Once controller 74 has been received, both map items are enabled, and the clear items are as
    // before.
    EXPECT_EQ (enabled, (std::map<int, bool> { { Item::mapXItem, true }, { Item::mapYItem, true }, { Item::clearXItem, true }, { Item::clearYItem, false } }));
}
