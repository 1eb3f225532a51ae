/*
 * Tests drag-and-drop onto effect blocks. Dropping one block onto another moves the slots in
 * between and carries each effect's parameters, steps and view mode along, while MIDI mappings
 * stay with slot numbers. Dropping a type tile changes only the target's effect type, and drops
 * from other sources change nothing. DropFixture gives every slot distinct values and learns two
 * controllers, so any mixed-up slot shows in a SlotPicture comparison. GestureCounter checks that
 * every parameter the editor writes is wrapped in exactly one begin and one end.
 */
#include "ChainTestSupport.h"
#include "support/EffectMoves.h"
#include "support/StateSnapshot.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// Everything of a slot that moves with its effect.
struct SlotPicture
{
    std::array<float, Torvelle::numSlotParameters> parameters {};
    std::array<float, Torvelle::numSequencerSteps> xSteps {}, ySteps {};
    int viewMode = 0;

    bool operator== (const SlotPicture& other) const
    {
        return parameters == other.parameters && xSteps == other.xSteps && ySteps == other.ySteps && viewMode == other.viewMode;
    }
};

// Prints only a few fields so that gtest failure messages stay short. Equality still compares
// everything.
std::ostream& operator<< (std::ostream& out, const SlotPicture& slot)
{
    out << "{ type " << slot.parameters[Torvelle::effectType] << ", x " << slot.parameters[Torvelle::xControl]
        << ", step 0 " << slot.xSteps[0] << ", mode " << slot.viewMode << " }";
    return out;
}

struct DropFixture : ChainFixture
{
    // Gives every slot its own effect, position, sequencer settings, toggles, steps and view mode.
    DropFixture()
    {
        // The values follow from the slot number. For slot 2 that is X 0.3, Y 0.7, effect type 11,
        // bypass off, X sequencer off, and X step 0 = (2·16 + 0)/100 = 0.32.
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            const auto n = (float) slot;
            set (Torvelle::xControl, slot, 0.1f + 0.1f * n);
            set (Torvelle::yControl, slot, 0.9f - 0.1f * n);
            set (Torvelle::effectType, slot, 3.0f + 4.0f * n);
            set (Torvelle::bypass, slot, slot % 2 == 1 ? 1.0f : 0.0f);
            set (Torvelle::xSeqActive, slot, slot % 3 == 0 ? 1.0f : 0.0f);
            set (Torvelle::xSeqDivisions, slot, 1.0f + n);
            set (Torvelle::xSeqSteps, slot, 2.0f + n);
            set (Torvelle::xSeqDirection, slot, (float) (slot % 3));
            set (Torvelle::ySeqActive, slot, slot % 2 == 0 ? 1.0f : 0.0f);
            set (Torvelle::ySeqDivisions, slot, 16.0f - n);
            set (Torvelle::ySeqSteps, slot, 16.0f - n);
            set (Torvelle::ySeqDirection, slot, (float) ((slot + 1) % 3));

            for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
            {
                processor.getSteps().setValue (slot, 0, k, (float) (slot * 16 + k) / 100.0f);
                processor.getSteps().setValue (slot, 1, k, 1.0f - (float) (slot * 16 + k) / 100.0f);
            }

            processor.getViewModes().set ((size_t) slot, slot % 3);
        }

        // The steps and view modes were written directly in the loop, and they are passed through
        // these whole-store calls and a refresh before the test reads the blocks' view modes.
        processor.getSteps().markReplaced();
        processor.getViewModes().replaceAll (processor.getViewModes().getAll());
        controller.refresh();

        // MIDI learn: controller 10 drives slot 1's X, controller 11 slot 4's Y.
        processor.prepareToPlay (44100.0, 64);
        learn (10, "x_ctl_1");
        learn (11, "y_ctl_4");
        controller.refresh();
    }

    // Sends the controller at value 0, so it is recorded as the last moved one without a
    // noticeable change, then gives it to the named parameter.
    void learn (int number, const juce::String& parameterId)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, number, 0), 0);
        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        processor.processBlock (audio, midi);
        processor.getMidiMap().assignLastController (parameterId);
    }

    // The enum is walked by integer index, which assumes the slot parameters are numbered from 0
    // to numSlotParameters − 1.
    SlotPicture picture (int slot)
    {
        SlotPicture p;
        for (int i = 0; i < Torvelle::numSlotParameters; ++i)
            p.parameters[(size_t) i] = value ((Torvelle::SlotParameter) i, slot);
        for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
        {
            p.xSteps[(size_t) k] = processor.getSteps().getValue (slot, 0, k);
            p.ySteps[(size_t) k] = processor.getSteps().getValue (slot, 1, k);
        }
        p.viewMode = processor.getViewModes().get ((size_t) slot);
        return p;
    }

    std::vector<SlotPicture> pictures()
    {
        std::vector<SlotPicture> all;
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            all.push_back (picture (slot));
        return all;
    }

    // Plays a drag entering the target and then dropping at (80, 80), then refreshes so the blocks
    // show the new state.
    void drop (const juce::var& description, juce::Component* source, int target)
    {
        block (target).itemDragEnter ({ description, source, { 80, 80 } });
        block (target).itemDropped ({ description, source, { 80, 80 } });
        controller.refresh();
    }

    // A single-line string makes the whole map comparable with one equality.
    juce::String midiMap() { return processor.getMidiMap().createXml()->toString (juce::XmlElement::TextFormat().singleLine()); }
};

} // namespace

class BlockMove : public DropFixture, public ::testing::WithParamInterface<TorvelleTest::EffectMove>
{
};

TEST_P (BlockMove, ShiftsTheSlotsBetweenAndTakesEverythingOfTheEffectAlong)
{
    const auto& move = GetParam();
    const auto before = pictures();
    const auto mapBefore = midiMap();
    GestureCounter gestures (processor);

    drop (EffectBlockComponent::slotDragDescription, &block (move.from), move.to);

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        // expectedOrder[slot] names the slot whose earlier picture must now be found at this slot.
        // Toggle 0 of the slot's meta view must show the bypass it took along.
        EXPECT_EQ (picture (slot), before[(size_t) move.expectedOrder[(size_t) slot]]) << "slot " << slot;
        EXPECT_EQ (block (slot).getViewMode(), before[(size_t) move.expectedOrder[(size_t) slot]].viewMode) << "slot " << slot;
        EXPECT_EQ (meta (slot).getToggle (0).getToggleState(), before[(size_t) move.expectedOrder[(size_t) slot]].parameters[Torvelle::bypass] > 0.5f);
    }

    EXPECT_EQ (midiMap(), mapBefore) << "MIDI mappings stay with their slot numbers";

    // Every parameter the editor wrote went through exactly one gesture of its own, and every
    // parameter that took a new value was written.
    for (const auto& [index, count] : gestures.begins)
    {
        EXPECT_EQ (count, 1) << "parameter " << index;
        EXPECT_EQ (gestures.ends[index], 1) << "parameter " << index;
    }
    int changedParameters = 0;
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int i = 0; i < Torvelle::numSlotParameters; ++i)
            if (picture (slot).parameters[(size_t) i] != before[(size_t) slot].parameters[(size_t) i])
            {
                ++changedParameters;
                const auto index = parameter ((Torvelle::SlotParameter) i, slot).getParameterIndex();
                EXPECT_EQ (gestures.begins[index], 1) << "slot " << slot << ", parameter " << i;
                EXPECT_EQ (gestures.ends[index], 1) << "slot " << slot << ", parameter " << i;
            }
    EXPECT_EQ (changedParameters > 0, move.from != move.to);
    if (move.from == move.to)
        EXPECT_TRUE (gestures.begins.empty());
}

// A name such as "1to4" identifies the move.
INSTANTIATE_TEST_SUITE_P (Moves, BlockMove, ::testing::ValuesIn (TorvelleTest::effectMoves),
                          [] (const auto& info) { return std::to_string (info.param.from) + "to" + std::to_string (info.param.to); });

TEST_F (DropFixture, MappedControllersKeepMovingTheSameSlotNumbersAfterAMove)
{
    // Slot 1's effect, with X at 0.1 + 0.1·1 = 0.2, moves to slot 4. Controller 10 is still mapped
    // to x_ctl_1, so its value 127 moves slot 1's X to 1.0, and the moved effect keeps 0.2.
    drop (EffectBlockComponent::slotDragDescription, &block (1), 4);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 10, 127), 0);
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    processor.processBlock (audio, midi);

    EXPECT_FLOAT_EQ (value (Torvelle::xControl, 1), 1.0f);
    EXPECT_NEAR (value (Torvelle::xControl, 4), 0.2f, 0.0005f) << "the moved effect is not driven by the old slot's controller";
}

TEST_F (DropFixture, ATileChangesOnlyTheTypeOfTheSlotItIsDroppedOn)
{
    const auto before = pictures();
    GestureCounter gestures (processor);

    // An integer description with no source component is a type tile: type 17 dropped on slot 2.
    drop (17, nullptr, 2);

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto expected = before[(size_t) slot];
        if (slot == 2)
            expected.parameters[Torvelle::effectType] = 17.0f;
        EXPECT_EQ (picture (slot), expected) << "slot " << slot;
    }

    const auto typeIndex = parameter (Torvelle::effectType, 2).getParameterIndex();
    // Only slot 2's effect type is written, inside a single gesture.
    EXPECT_EQ (gestures.begins, (std::map<int, int> { { typeIndex, 1 } }));
    EXPECT_EQ (gestures.ends, (std::map<int, int> { { typeIndex, 1 } }));
}

TEST_F (DropFixture, DropsFromElsewhereChangeNothing)
{
    const auto before = StateSnapshot::of (processor);
    juce::Component stranger;

    // A slot description from a component outside the chain, one with no source, and an unknown
    // description are all rejected.
    drop (EffectBlockComponent::slotDragDescription, &stranger, 2);
    drop (EffectBlockComponent::slotDragDescription, nullptr, 2);
    drop ("something else", &block (1), 2);

    EXPECT_TRUE (StateSnapshot::of (processor) == before);
}

TEST_F (DropFixture, TheFrameTakesTheColourOfWhatIsDraggedOverIt)
{
    auto& target = block (3);
    const auto frame = [&] { return target.createComponentSnapshot (target.getLocalBounds()).getPixelAt (3, 80); };
    const auto& table = *juce::SharedResourcePointer<Torvelle::EffectTypeTable>();
    const auto colourOfType = [&] (int type) { return juce::Colour (table.categoryColours[(size_t) table.entries[(size_t) type].category]); };

    // With nothing dragged over it, the frame pixel at (3, 80) is the plain frame colour.
    EXPECT_EQ (frame(), juce::Colour (0xff272727));

    const auto chore = 5; // category 3
    // A tile shows the category colour of its type, found through the type table, and a block
    // shows the colour of the source block's effect. Leaving restores the plain colour each time.
    target.itemDragEnter ({ chore, nullptr, { 80, 80 } });
    EXPECT_EQ (frame(), colourOfType (chore));
    target.itemDragExit ({ chore, nullptr, { 80, 80 } });
    EXPECT_EQ (frame(), juce::Colour (0xff272727));

    target.itemDragEnter ({ EffectBlockComponent::slotDragDescription, &block (0), { 80, 80 } });
    EXPECT_EQ (frame(), block (0).getEffectColour());
    target.itemDragExit ({ EffectBlockComponent::slotDragDescription, &block (0), { 80, 80 } });
    EXPECT_EQ (frame(), juce::Colour (0xff272727));
}
