/*
 * Drives MidiControllerMap through its public calls. processMidi both records the last controller
 * number seen and applies the controllers named in the loaded map to the parameters of a
 * ParameterHost or of the processor's tree. assignLastController and removeAssignment edit the
 * map, and createXml and loadFromXml carry it as one XML element. Learning depends on call order:
 * a controller must pass through processMidi before assignLastController has anything to assign.
 * The later tests run the map inside the processor: controllers must reach the chain in the same
 * block, applying them must allocate nothing, and a map swapped from another thread must never be
 * seen half-changed.
 */
#include "core/plugin/MidiControllerMap.h"
#include "support/AllocationCounter.h"
#include "support/ParameterHost.h"
#include "support/ProcessorHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

using Torvelle::MidiControllerMap;
using TorvelleTest::cc;
using TorvelleTest::controllers;
using TorvelleTest::ParameterHost;

namespace
{
// Serialises the map on one line with no XML declaration, so the tests can compare it against
// literal strings.
juce::String mapText (const MidiControllerMap& map)
{
    return map.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// ASSERT_TRUE only works in a void function, and a failed load ends this helper, not the calling
// test, which then runs on with whatever the map already held.
void loadMap (MidiControllerMap& map, const char* xml)
{
    ASSERT_TRUE (map.loadFromXml (*juce::parseXML (xml)));
}

// Counts the value changes of one parameter and checks that each sits inside a gesture.
struct ChangeCounter final : juce::AudioProcessorParameter::Listener
{
    // Registers in the constructor and unregisters in the destructor, so the counter must not
    // outlive the parameter it watches.
    explicit ChangeCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ChangeCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        ++changes;
        // insideGesture latches to false the first time a change arrives while no gesture is open,
        // and it never recovers.
        insideGesture = insideGesture && gestureOpen;
    }
    // Gesture begin sets gestureOpen and gesture end clears it, so the map must wrap each value
    // change in such a pair.
    void parameterGestureChanged (int, bool starting) override { gestureOpen = starting; }

    juce::AudioProcessorParameter& parameter;
    int changes = 0;
    bool gestureOpen = false, insideGesture = true;
};
} // namespace

// The learned number is the last controller in the block, not the last message. The note-on is no
// controller and 123 is never learned, so 74 wins over both 20 and 123. Before any MIDI the number
// reads -1.
TEST (MidiControllerMap, LearnsTheLastControllerMoved)
{
    ParameterHost host;
    MidiControllerMap map;
    EXPECT_EQ (map.getLastControllerNumber(), -1);

    auto midi = controllers ({ cc (20, 5), cc (74, 9), juce::MidiMessage::noteOn (1, 60, 0.5f), cc (123, 0) });
    map.processMidi (midi, host.parameters);
    EXPECT_EQ (map.getLastControllerNumber(), 74);

    map.assignLastController ("x_ctl_0");
    EXPECT_EQ (mapText (map), R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)");

    midi = controllers ({ cc (71, 1, 16) });
    map.processMidi (midi, host.parameters);
    // Learning 71 and assigning x_ctl_0 again replaces its earlier 74 rather than adding a second
    // entry, and one controller may then drive both x_ctl_0 and y_ctl_0.
    map.assignLastController ("x_ctl_0");
    map.assignLastController ("y_ctl_0");
    EXPECT_EQ (mapText (map), R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="71"/><y_ctl_0 cc="71"/></Torvelle_MIDI_MAP>)");

    map.removeAssignment ("x_ctl_0");
    // x_ctl_1 was never assigned, so removing it leaves the map as it was.
    map.removeAssignment ("x_ctl_1");
    EXPECT_EQ (mapText (map), R"(<Torvelle_MIDI_MAP><y_ctl_0 cc="71"/></Torvelle_MIDI_MAP>)");
}

TEST (MidiControllerMap, ControllersMoveTheirParameters)
{
    struct Case
    {
        const char* name;
        const char* map;
        std::vector<juce::MidiMessage> block;
        std::map<juce::String, float> expected; // normalised values; parameters not listed stay at 0.25
        // The number getLastControllerNumber reports after the block, or -1 when no controller was
        // learned.
        int expectedLastController;
    };
    // The expected values are 64/127 ≈ 0.50394 and 100/127 ≈ 0.78740 rounded to three places, and
    // the tolerance is 1e-6, so values are stored in steps of 0.001. 4294967370 is 2^32 + 74: cut
    // to 32 bits it would become 74, the controller the block sends, so "nothing moves" rules out
    // a wrap while 74 is still learned. In the out-of-range case the learned number is 0 because
    // cc 0 comes last, even though neither 200 nor -1 fires.
    const Case cases[] = {
        { "full scale", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", { cc (74, 127) }, { { "x_ctl_0", 1.0f } }, 74 },
        { "zero", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", { cc (74, 0) }, { { "x_ctl_0", 0.0f } }, 74 },
        { "middle", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", { cc (74, 64) }, { { "x_ctl_0", 0.504f } }, 74 },
        { "last value of the block wins", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", { cc (74, 10), cc (74, 100) },
          { { "x_ctl_0", 0.787f } }, 74 },
        { "any channel", R"(<Torvelle_MIDI_MAP><y_ctl_1 cc="7"/></Torvelle_MIDI_MAP>)", { cc (7, 127, 10) }, { { "y_ctl_1", 1.0f } }, 7 },
        { "one controller moves every parameter assigned to it",
          R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="20"/><y_ctl_0 cc="20"/><x_ctl_1 cc="20"/><y_ctl_1 cc="20"/></Torvelle_MIDI_MAP>)", { cc (20, 127) },
          { { "x_ctl_0", 1.0f }, { "y_ctl_0", 1.0f }, { "x_ctl_1", 1.0f }, { "y_ctl_1", 1.0f } }, 20 },
        { "all notes off is neither learned nor applied", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="123"/></Torvelle_MIDI_MAP>)", { cc (123, 127) }, {}, -1 },
        { "unknown parameters are skipped", R"(<Torvelle_MIDI_MAP><nope cc="74"/><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", { cc (74, 127) },
          { { "x_ctl_0", 1.0f } }, 74 },
        { "numbers outside the controllers never fire", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="200"/><y_ctl_0 cc="-1"/></Torvelle_MIDI_MAP>)",
          { cc (72, 127), cc (0, 127) }, {}, 0 },
        { "a number too long for an int is no controller rather than a wrapped one",
          R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="4294967370"/></Torvelle_MIDI_MAP>)", { cc (74, 127) }, {}, 74 },
        { "a missing number reads as controller 0", R"(<Torvelle_MIDI_MAP><x_ctl_1/></Torvelle_MIDI_MAP>)", { cc (0, 127) }, { { "x_ctl_1", 1.0f } }, 0 },
        { "other messages change nothing", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="0"/></Torvelle_MIDI_MAP>)",
          { juce::MidiMessage::noteOn (1, 0, 1.0f), juce::MidiMessage::programChange (1, 0), juce::MidiMessage::pitchWheel (1, 0),
            juce::MidiMessage::aftertouchChange (1, 0, 127), juce::MidiMessage::channelPressureChange (1, 127) },
          {}, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh host and map. All four X and Y parameters start at 0.25, so a
        // move to either 0 or 1 shows up as a change.
        ParameterHost host;
        for (const char* id : { "x_ctl_0", "y_ctl_0", "x_ctl_1", "y_ctl_1" })
            host.setValue (id, 0.25f);
        MidiControllerMap map;
        loadMap (map, c.map);
        // Only x_ctl_0 is watched for change counts and gestures.
        ChangeCounter counter (*host.parameters.getParameter ("x_ctl_0"));

        juce::MidiBuffer midi;
        for (const auto& message : c.block)
            midi.addEvent (message, midi.getNumEvents());
        map.processMidi (midi, host.parameters);

        for (const char* id : { "x_ctl_0", "y_ctl_0", "x_ctl_1", "y_ctl_1" })
        {
            const auto expected = c.expected.count (id) ? c.expected.at (id) : 0.25f;
            EXPECT_NEAR (host.value (id), expected, 1.0e-6f) << id;
        }
        // The count is exactly one even when the block moves controller 74 twice. The map
        // therefore applies only the last value per controller in a block, not each message.
        EXPECT_EQ (counter.changes, c.expected.count ("x_ctl_0") ? 1 : 0);
        EXPECT_TRUE (counter.insideGesture);
        EXPECT_EQ (map.getLastControllerNumber(), c.expectedLastController);
    }
}

// The editor names what each parameter is mapped to; the name must be the controller that moves it.
TEST (MidiControllerMap, NamesTheControllerThatMovesAParameter)
{
    struct Case
    {
        const char* name;
        const char* map;
        const char* parameterId;
        int expected;
    };
    // Each -1 here is an entry that can never fire, so the editor never names a controller that
    // moves nothing. The last case asks with an ID that cannot be an XML tag name.
    const Case cases[] = {
        { "assigned", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/><y_ctl_0 cc="71"/></Torvelle_MIDI_MAP>)", "y_ctl_0", 71 },
        { "another slot's assignment is not this one's", R"(<Torvelle_MIDI_MAP><x_ctl_1 cc="74"/></Torvelle_MIDI_MAP>)", "x_ctl_0", -1 },
        { "empty map", R"(<Torvelle_MIDI_MAP/>)", "x_ctl_0", -1 },
        { "controller 0", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="0"/></Torvelle_MIDI_MAP>)", "x_ctl_0", 0 },
        { "a missing number reads as controller 0, as it plays", R"(<Torvelle_MIDI_MAP><x_ctl_0/></Torvelle_MIDI_MAP>)", "x_ctl_0", 0 },
        { "above 127 never fires", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="200"/></Torvelle_MIDI_MAP>)", "x_ctl_0", -1 },
        { "negative never fires", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="-1"/></Torvelle_MIDI_MAP>)", "x_ctl_0", -1 },
        { "all notes off never fires", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="123"/></Torvelle_MIDI_MAP>)", "x_ctl_0", -1 },
        { "too long for an int", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="4294967370"/></Torvelle_MIDI_MAP>)", "x_ctl_0", -1 },
        { "an identifier XML cannot hold", R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)", "1 x", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MidiControllerMap map;
        loadMap (map, c.map);
        EXPECT_EQ (map.getAssignedController (c.parameterId), c.expected);
    }
}

TEST (MidiControllerMap, TheNamedControllerFollowsLearningAndClearing)
{
    ParameterHost host;
    MidiControllerMap map;
    // Nothing has been learned or assigned yet, so any ID reads -1.
    EXPECT_EQ (map.getAssignedController ("x_ctl_2"), -1);

    auto midi = controllers ({ cc (74, 5) });
    map.processMidi (midi, host.parameters);
    map.assignLastController ("x_ctl_2");
    EXPECT_EQ (map.getAssignedController ("x_ctl_2"), 74);
    EXPECT_EQ (map.getAssignedController ("y_ctl_2"), -1);

    midi = controllers ({ cc (1, 5) });
    map.processMidi (midi, host.parameters);
    map.assignLastController ("x_ctl_2");
    EXPECT_EQ (map.getAssignedController ("x_ctl_2"), 1) << "learning again replaces the controller";

    map.removeAssignment ("x_ctl_2");
    EXPECT_EQ (map.getAssignedController ("x_ctl_2"), -1);
}

// With nothing learned the last controller is -1, so assignLastController does nothing: it neither
// replaces x_ctl_0's mapping nor creates one for y_ctl_0.
TEST (MidiControllerMap, LearningBeforeAnyControllerChangesNothing)
{
    ParameterHost host;
    MidiControllerMap map;
    const auto existing = juce::parseXML (R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)");
    ASSERT_TRUE (map.loadFromXml (*existing));

    map.assignLastController ("x_ctl_0");
    map.assignLastController ("y_ctl_0");
    EXPECT_EQ (mapText (map), R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/></Torvelle_MIDI_MAP>)") << "the mapping made before survives";

    auto midi = controllers ({ cc (74, 127) });
    map.processMidi (midi, host.parameters);
    EXPECT_EQ (host.value ("x_ctl_0"), 1.0f);
    // Nothing is mapped to y_ctl_0, so it keeps the value it had.
    EXPECT_EQ (host.value ("y_ctl_0"), 0.0f);
}

TEST (MidiControllerMap, MapFilesRoundTripAndOtherFilesAreRefused)
{
    TorvelleTest::TempFolder temp;
    MidiControllerMap map;
    loadMap (map, R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/><y_ctl_0 cc="71"/></Torvelle_MIDI_MAP>)");

    const auto file = temp.file ("map.mpcc");
    // writeTo adds the XML declaration that mapText leaves out.
    ASSERT_TRUE (map.createXml()->writeTo (file));
    EXPECT_TRUE (file.loadFileAsString().startsWith (R"(<?xml version="1.0" encoding="UTF-8"?>)"));

    MidiControllerMap reloaded;
    ParameterHost host;
    auto midi = controllers ({ cc (33, 1) });
    // The reloaded map learns 33 first, so the check at the end shows that loading a file keeps
    // the learned controller.
    reloaded.processMidi (midi, host.parameters);
    ASSERT_TRUE (reloaded.loadFromXml (*juce::parseXML (file)));
    EXPECT_EQ (mapText (reloaded), mapText (map));
    EXPECT_EQ (reloaded.getLastControllerNumber(), 33);

    // These roots are refused: a map nested in a saved-data document, a different document, and
    // the right name in the wrong case. Each refusal returns false and leaves the loaded map as it
    // was.
    for (const char* other : { R"(<Torvelle_Saved_Data><Torvelle_MIDI_MAP><x_ctl_1 cc="1"/></Torvelle_MIDI_MAP></Torvelle_Saved_Data>)",
                               R"(<PROPERTIES><VALUE name="editor_width" val="980"/></PROPERTIES>)", R"(<torvelle_midi_map/>)" })
    {
        EXPECT_FALSE (reloaded.loadFromXml (*juce::parseXML (juce::String (other))));
        EXPECT_EQ (mapText (reloaded), mapText (map));
    }
}

TEST (MidiControllerMap, ProcessorAppliesControllersBeforeTheChain)
{
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    auto learn = controllers ({ cc (74, 0) });
    // Learns controller 74 directly on the processor's map and assigns it to slot 2's X before any
    // audio runs.
    processor.getMidiMap().processMidi (learn, processor.getParameterTree());
    processor.getMidiMap().assignLastController ("x_ctl_2");

    // PAN AMP panned hard left: the right side is silent until X moves.
    host.set ("fx_type_ctl_2", 1.0f);
    host.set ("x_ctl_2", 0.0f);
    host.set ("y_ctl_2", 1.0f);
    const auto before = host.process (TorvelleTest::noise (512, 0.5f, 3));
    // The first block must leave the right channel silent. Sound on the right in the next block
    // then proves the controller set X before the chain processed that same block.
    ASSERT_LT (before.getMagnitude (1, 0, 512), 1e-4f);

    auto audio = TorvelleTest::noise (512);
    auto midi = controllers ({ cc (74, 127) });
    processor.processBlock (audio, midi);
    EXPECT_EQ (processor.getChain().getSlot (2).getParameterValues()[Torvelle::xControl].load(), 1.0f);
    EXPECT_GT (audio.getMagnitude (1, 0, 512), 0.01f) << "the block that carried the controller already pans towards the right";
}

TEST (MidiControllerMap, ProcessingControllersAllocatesNothing)
{
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    // Controller 1 is assigned to four parameters across slots and globals, while controller 2
    // stays unassigned. Each block therefore mixes mapped and unmapped messages and sends
    // controller 1 twice.
    auto learn = controllers ({ cc (1, 0) });
    processor.getMidiMap().processMidi (learn, processor.getParameterTree());
    for (const char* id : { "x_ctl_0", "y_ctl_0", "x_ctl_5", "Dry_Wet" })
        processor.getMidiMap().assignLastController (id);

    auto audio = TorvelleTest::noise (512);
    std::vector<juce::MidiBuffer> blocks;
    for (int value = 0; value < 8; ++value)
        blocks.push_back (controllers ({ cc (1, value * 16), cc (2, value), cc (1, 127 - value) }));
    // The buffers are built before counting starts, and one block runs uncounted first, so an
    // allocation made once on first use is not counted.
    processor.processBlock (audio, blocks[0]);

    TorvelleTest::ScopedAllocationCounter counter;
    for (auto& midi : blocks)
        processor.processBlock (audio, midi);
    EXPECT_EQ (counter.getCount(), 0u);
}

// The message thread swaps whole maps while the audio thread applies controllers: the audio thread
// must only ever see one map or the other, never half of each.
TEST (MidiControllerMapConcurrency, AudioThreadNeverSeesAHalfChangedMap)
{
    ParameterHost host;
    MidiControllerMap map;
    // Both maps drive x_ctl_0 and y_ctl_0 from one controller, so under either map the two always
    // get equal values. Controller 10 carries i and 20 carries 64 + i, so a map holding one entry
    // from each would leave them unequal, which counts as torn.
    const auto first = juce::parseXML (R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="10"/><y_ctl_0 cc="10"/></Torvelle_MIDI_MAP>)");
    const auto second = juce::parseXML (R"(<Torvelle_MIDI_MAP><x_ctl_0 cc="20"/><y_ctl_0 cc="20"/></Torvelle_MIDI_MAP>)");
    map.loadFromXml (*first);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, torn { 0 };
    std::thread audio ([&]
    {
        std::vector<juce::MidiBuffer> pattern;
        for (int i = 0; i < 50; ++i)
            pattern.push_back (controllers ({ cc (10, i), cc (20, 64 + i), cc (30, 1) }));

        for (int block = 0; ! stop.load(); ++block)
        {
            map.processMidi (pattern[(size_t) block % pattern.size()], host.parameters);
            if (host.value ("x_ctl_0") != host.value ("y_ctl_0"))
                ++torn;
            ++blocks;
        }
    });

    // Edits go on until there have been at least 20000 edits and 1000 audio blocks, so the two
    // threads overlap for a useful stretch whichever runs faster.
    for (int edit = 0; edit < 20000 || blocks.load() < 1000; ++edit)
    {
        map.loadFromXml (edit % 2 == 0 ? *second : *first);
        // Assigning and then removing x_ctl_1 exercises the other two ways the map changes while
        // the audio thread reads it.
        map.assignLastController ("x_ctl_1");
        map.removeAssignment ("x_ctl_1");
    }
    stop = true;
    audio.join();

    EXPECT_EQ (torn.load(), 0);
    EXPECT_GT (blocks.load(), 0);
}
