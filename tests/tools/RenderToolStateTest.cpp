/*
 * Runs the render tool with presets, saved host states and MIDI files, and checks that what it
 * plays and the state it saves match what a processor driven in-process would give. Helpers turn a
 * processor or a saved state file into a state document: stateDocumentIn reads the block format a
 * host stores, and parameterIn picks one parameter's value out of such a document. The tests
 * therefore compare document text and values rather than raw bytes.
 */
#include "WavFiles.h"
#include "core/engine/StateDocument.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <functional>

using namespace Torvelle;

using TorvelleTest::readWav;
using TorvelleTest::runRenderTool;
using TorvelleTest::writeWav;

// The render tool with presets, host states and MIDI files: the state it plays is the state a host would.
namespace
{
// The bytes a host would store for this processor's session.
juce::MemoryBlock stateBlockOf (TorvelleAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::String stateDocumentIn (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    // An empty string stands for a file whose contents are not a readable state block, so any
    // comparison with a real document fails.
    const auto xml = Torvelle::stateDocument::readDataBlock (block.getData(), (int) block.getSize());
    return xml != nullptr ? xml->toString() : juce::String();
}

float parameterIn (const juce::String& document, const juce::String& id)
{
    const auto xml = juce::parseXML (document);
    const auto* parameter = xml->getChildByName ("Torvelle")->getChildByAttribute ("id", id);
    // NaN when the parameter is absent, and NaN equals no expected value.
    return parameter != nullptr ? (float) parameter->getDoubleAttribute ("value") : std::nanf ("");
}
} // namespace

TEST (RenderTool, PresetLoadsAsTheHeaderDoes)
{
    TorvelleTest::PresetFolder presets;
    TorvelleTest::TempFolder temp;
    const auto input = TorvelleTest::noise (30000, 0.4f, 4);
    writeWav (temp.file ("in.wav"), input, 44100.0, 32);

    // A preset file that also carries a map and view modes, which a preset load must leave alone.
    TorvelleTest::ProcessorHarness author;
    juce::Random random (12);
    // The fixed seed makes the random state the same on every run.
    TorvelleTest::randomiseState (author.processor, random, "Authored");
    author.processor.getParameterTree().getParameter ("Dry_Wet")->setValueNotifyingHost (0.5f);
    for (int slot = 0; slot < 6; ++slot) // random sequencer steps would differ between the two runs
        for (const char* prefix : { "x_seq_direction_", "y_seq_direction_" })
            author.processor.getParameterTree().getParameter (prefix + juce::String (slot))->setValueNotifyingHost (0.0f);
    // Written with the map and view modes included, so the checks on the saved state can show that
    // the preset load left them at their defaults.
    author.processor.createStateXml (true, true)->writeTo (temp.file ("authored.tvlp"));

    // --state-out saves the processor's state after the render, and that file is read below.
    const auto result = runRenderTool ({ "--preset", temp.file ("authored.tvlp").getFullPathName(), "--state-out", temp.file ("state").getFullPathName(),
                                         temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    TorvelleTest::ProcessorHarness host;
    // Loaded, prepared at 44100 Hz with blocks of 512 and processed in-process, giving the samples
    // the tool must reproduce.
    host.processor.loadPresetFile (temp.file ("authored.tvlp"));
    host.prepare (44100.0, 512);
    host.attachPlayHead();
    const auto expected = host.process (input);

    double rate = 0.0;
    int bits = 0;
    const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
    ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;

    const auto state = juce::parseXML (stateDocumentIn (temp.file ("state")));
    ASSERT_NE (state, nullptr);
    // All view modes zero, an empty map and the preset's name: the load took the name but none of
    // the file's map or view modes.
    EXPECT_EQ (state->getStringAttribute ("View_Mode_"), "[0, 0, 0, 0, 0, 0]");
    EXPECT_EQ (state->getChildByName ("Torvelle_MIDI_MAP")->getNumChildElements(), 0);
    EXPECT_EQ (state->getChildByName ("Metadata")->getStringAttribute ("Preset_Name"), "Authored");
}

TEST (RenderTool, StatePassesThroughAHostSession)
{
    TorvelleTest::PresetFolder presets;
    TorvelleTest::TempFolder temp;
    writeWav (temp.file ("in.wav"), TorvelleTest::noise (5000), 44100.0);

    TorvelleTest::ProcessorHarness author;
    juce::Random random (21);
    TorvelleTest::randomiseState (author.processor, random, "Session");
    const auto block = stateBlockOf (author.processor);
    temp.file ("in.state").replaceWithData (block.getData(), block.getSize());
    // Stale contents, so an unchanged file cannot pass for one the tool wrote.
    temp.file ("out.state").replaceWithText ("an older state");

    const auto result = runRenderTool ({ "--state-in", temp.file ("in.state").getFullPathName(), "--state-out", temp.file ("out.state").getFullPathName(),
                                         temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The session's state goes in and comes out unchanged through a render that sets no parameter.
    EXPECT_EQ (stateDocumentIn (temp.file ("out.state")), stateDocumentIn (temp.file ("in.state")));
    EXPECT_TRUE (stateDocumentIn (temp.file ("in.state")).contains ("Session"));
}

TEST (RenderTool, MidiFileEventsArriveInTheirBlocks)
{
    TorvelleTest::PresetFolder presets;
    TorvelleTest::PresetFolder::write ("MIDI/a.tvlp", TorvelleTest::PresetFolder::document ("Program A", { { "Dry_Wet", 100.0f } }));
    TorvelleTest::PresetFolder::write ("MIDI/b.tvlp", TorvelleTest::PresetFolder::document ("Program B", { { "Dry_Wet", 100.0f } }));
    TorvelleTest::TempFolder temp;

    // A constant input: the fully wet path blocks it, the dry path lets it through.
    writeWav (temp.file ("in.wav"), TorvelleTest::constant (44100, 0.5f), 44100.0, 32);

    // Controller 74 is learned for Dry_Wet in the session the render starts from.
    TorvelleTest::ProcessorHarness author;
    auto learn = juce::MidiBuffer();
    // Controller 74 is sent once so the map has it as its last controller, which
    // assignLastController then binds to Dry_Wet.
    learn.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), 0);
    author.processor.getMidiMap().processMidi (learn, author.processor.getParameterTree());
    author.processor.getMidiMap().assignLastController ("Dry_Wet");
    const auto block = stateBlockOf (author.processor);
    temp.file ("in.state").replaceWithData (block.getData(), block.getSize());

    // Program 1 at the start; half a second in, controller 74 goes to 0 (fully dry), timed in beats
    // or in SMPTE frames. A tempo of 60 bpm in the file is ignored in favour of the render's 120 bpm,
    // so half a second is one beat and falls on sample 22050.
    struct Case
    {
        const char* name;
        std::function<void (juce::MidiFile&)> setTimeFormat;
        // The tick of the controller event, half a second in: 480 ticks is one beat at 480 ticks
        // per beat, and 25 frames of 40 ticks give 1000 ticks a second, hence tick 500.
        double controllerTick;
    };
    const Case cases[] = {
        { "480 ticks per beat", [] (juce::MidiFile& file) { file.setTicksPerQuarterNote (480); }, 480.0 },
        { "25 frames of 40 ticks per second", [] (juce::MidiFile& file) { file.setSmpteTimeFormat (25, 40); }, 500.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MidiMessageSequence track;
        // 1000000 microseconds per quarter note is the 60 bpm the comment above says the render
        // ignores.
        track.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 0.0);
        // Going by the expected name below, program 1 selects b.tvlp, the second file in the MIDI
        // folder.
        track.addEvent (juce::MidiMessage::programChange (1, 1), 0.0);
        track.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), c.controllerTick);
        juce::MidiFile midiFile;
        c.setTimeFormat (midiFile);
        midiFile.addTrack (track);
        // Deleted first so that each case writes a fresh file instead of adding to the previous
        // one.
        temp.file ("song.mid").deleteFile();
        {
            juce::FileOutputStream stream (temp.file ("song.mid"));
            ASSERT_TRUE (midiFile.writeTo (stream));
        }

        const auto result = runRenderTool ({ "--state-in", temp.file ("in.state").getFullPathName(), "--midi", temp.file ("song.mid").getFullPathName(),
                                             "--state-out", temp.file ("out.state").getFullPathName(), "--block", "512",
                                             temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        const auto state = stateDocumentIn (temp.file ("out.state"));
        EXPECT_TRUE (state.contains ("Preset_Name=\"Program B\"")) << state;
        // The controller's value of 0 ends as a Dry_Wet of 0 in the saved state.
        EXPECT_EQ (parameterIn (state, "Dry_Wet"), 0.0f);

        // Sample 22050 lies in the block starting at 22016: the mix moves from that block on, not before.
        double rate = 0.0;
        int bits = 0;
        const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
        // 22050 / 512 = 43.07, and 43 × 512 = 22016, so sample 22015 ends the block before the
        // change and is still fully wet, with the constant input blocked.
        EXPECT_LT (std::abs (rendered.getSample (0, 22015)), 1.0e-3f);
        // 400 samples into that block the dry signal is already well above silence.
        EXPECT_GT (rendered.getSample (0, 22016 + 400), 0.05f);
        // Long after the change the output is the dry input, 0.5.
        EXPECT_NEAR (rendered.getSample (0, 30000), 0.5f, 1.0e-4f);
    }
}
