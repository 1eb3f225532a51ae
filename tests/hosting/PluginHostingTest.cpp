// The built plug-in binaries, loaded through JUCE's hosting for each format as the render
// tool does it, must present Torvelle's identity and sound exactly like the linked-in engine.

#include "PluginHost.h"
#include "core/engine/PluginIdentity.h"
#include "support/HostedRendering.h"
#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Torvelle;

namespace
{
using Torvelle::render::HostedPlugin;
using TorvelleTest::renderHosted;
using TorvelleTest::sameSamples;

// Pairs the format name JUCE's hosting reports with the path of the built binary that should
// report it.
struct FormatCase
{
    // Must equal JUCE's pluginFormatName exactly ("VST3", "LV2", "VST"): the identity test
    // compares it, the parameter test picks the sorted LV2 comparison by it, and renders name
    // their output file after it.
    const char* format;
    const char* binary;
};

// The tests that loop over formats take these three entries; the version test names its binaries
// directly instead.
const FormatCase formats[] = {
    { "VST3", TORVELLE_VST3_BUNDLE },
    { "LV2", TORVELLE_LV2_BUNDLE },
    { "VST", TORVELLE_VST2_LIBRARY },
};

// The same value goes to loadPlugin, to the render tool's --block and to the ProcessorHarness, so
// engine and hosted renders are cut into blocks of equal size.
constexpr int blockSize = 300;
// Written into every input file and given to the harness and renderHosted; the expected lengths
// below assume it, e.g. a 0.2 s tail is 0.2 × 44100 = 8820 samples.
constexpr double sampleRate = 44100.0;

// Settings given as the render tool takes them, by identifier and by name.
const juce::StringArray settings { "--set", "fx_type_ctl_0=9", "--set", "x_ctl_0=0.25", "--set", "FX 2 Type=5",
                                   "--set", "y_ctl_1=0.7", "--set", "x_seq_active_1=1", "--set", "Dry_Wet=62.5",
                                   "--set", "Input Amp=-3.5", "--set", "Output_Amp=1.25" };

// An ASSERT in a void helper only returns from the helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the test itself when loading fails.
void loadOrFail (const char* binary, HostedPlugin& plugin)
{
    const auto outcome = Torvelle::render::loadPlugin (juce::File (binary), blockSize, plugin);
    ASSERT_EQ (outcome.code, Torvelle::render::success) << outcome.message;
}

Torvelle::render::RenderOptions optionsWithSettings()
{
    // The parser takes the settings as the command line gives them; the two file names after them
    // are only there because the parser wants an input and an output, and nothing is read from or
    // written to them.
    juce::StringArray arguments (settings);
    arguments.addArray ({ "in.wav", "out.wav" });
    return *Torvelle::render::parseArguments (arguments).options;
}

// Parameters that a format's wrapper or host adds of its own: the host bypass (LV2's
// "enabled" port, VST3's bypass) and VST3's stand-ins for MIDI controllers.
bool isAddedByTheFormat (const juce::String& name)
{
    // Matched by name, so the filter drops any parameter named "Bypass" or starting with "MIDI CC
    // ", whatever supplies it.
    return name == "Bypass" || name.startsWith ("MIDI CC ");
}
} // namespace

TEST (PluginHosting, EveryFormatPresentsTorvellesIdentity)
{
    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.format);
        HostedPlugin plugin;
        ASSERT_NO_FATAL_FAILURE (loadOrFail (format.binary, plugin));
        // The description is read once per format; every identity field below comes from the
        // hosted instance, not from the engine.
        const auto description = plugin.instance->getPluginDescription();

        EXPECT_EQ (description.pluginFormatName, format.format);
        EXPECT_EQ (description.descriptiveName, "Torvelle");
        EXPECT_EQ (description.manufacturerName, "Quorbit_Works");
        EXPECT_FALSE (description.isInstrument);
        // Two inputs and two outputs in total, as the VST2 --info test also expects.
        EXPECT_EQ (plugin.instance->getTotalNumInputChannels(), 2);
        EXPECT_EQ (plugin.instance->getTotalNumOutputChannels(), 2);
        EXPECT_TRUE (plugin.instance->acceptsMidi());
        EXPECT_FALSE (plugin.instance->producesMidi());
        // Zero latency and zero tail, matching "VST initial delay: 0" and "VST tail size: 0" in
        // the VST2 test.
        EXPECT_EQ (plugin.instance->getLatencySamples(), 0);
        EXPECT_EQ (plugin.instance->getTailLengthSeconds(), 0.0);
    }
}

// Each format states the project's version in its own way; JUCE's LV2 host does not read it, so
// the bundle's description is checked there.
TEST (PluginHosting, EveryFormatStatesTheProjectVersion)
{
    HostedPlugin vst3, vst;
    ASSERT_NO_FATAL_FAILURE (loadOrFail (TORVELLE_VST3_BUNDLE, vst3));
    ASSERT_NO_FATAL_FAILURE (loadOrFail (TORVELLE_VST2_LIBRARY, vst));
    const juce::String version (Torvelle::identity::versionString);
    EXPECT_EQ (vst3.instance->getPluginDescription().version, version);
    // VST reports the version with one more field than the project's string, hence the appended
    // ".0".
    EXPECT_EQ (vst.instance->getPluginDescription().version, version + ".0");

    const auto description = juce::File (TORVELLE_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
    // Bits 8 to 15 of versionNumber; e.g. a versionNumber of 0x020300 gives (0x020300 >> 8) & 0xff
    // = 3, so the text must contain "lv2:minorVersion 3 ;".
    const auto minorVersion = (Torvelle::identity::versionNumber >> 8) & 0xff;
    EXPECT_TRUE (description.contains ("lv2:minorVersion " + juce::String (minorVersion) + " ;")) << description;
    // The micro version is written as 0 whatever versionNumber holds.
    EXPECT_TRUE (description.contains ("lv2:microVersion 0 ;")) << description;
}

TEST (PluginHosting, EveryFormatListsTorvellesParameters)
{
    // The engine's own parameter list, in its order, is the reference every format is held to.
    TorvelleAudioProcessor engine;
    juce::StringArray expected;
    for (auto* parameter : engine.getParameters())
        expected.add (parameter->getName (256));

    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.format);
        HostedPlugin plugin;
        ASSERT_NO_FATAL_FAILURE (loadOrFail (format.binary, plugin));

        juce::StringArray names;
        // Parameters added by the format are skipped before comparing, so the count and order
        // refer to Torvelle's parameters alone.
        for (auto* parameter : plugin.instance->getParameters())
            if (! isAddedByTheFormat (parameter->getName (256)))
                names.add (parameter->getName (256));

        // JUCE's LV2 host lists the parameters in an order of its own.
        if (juce::String (format.format) == "LV2")
        {
            // Both sides are sorted naturally, so for LV2 only the same names with the same
            // repeats are required, not the same order.
            names.sortNatural();
            juce::StringArray sortedExpected (expected);
            sortedExpected.sortNatural();
            EXPECT_EQ (names, sortedExpected);
        }
        else
        {
            // For VST3 and VST the hosted list must match the engine's in count and order.
            EXPECT_EQ (names, expected);
        }
    }
}

namespace
{
// Renders noise through the linked-in engine and through every built format with the same options,
// and expects the same samples from each format.
void expectEveryFormatRendersLikeTheEngine (const juce::StringArray& options, int noiseSeed)
{
    // A folder per call keeps the engine and format outputs of one test apart from another's.
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (30000, 0.5f, noiseSeed), sampleRate));

    // The plug-in arguments come first, then the shared options, then block, tail and the two
    // files; an empty plug-in list renders through the linked-in engine.
    auto render = [&] (const juce::StringArray& plugin, const juce::String& outputName)
    {
        juce::StringArray arguments (plugin);
        arguments.addArray (options);
        arguments.addArray ({ "--block", juce::String (blockSize), "--tail", "0.2",
                              temp.file ("in.wav").getFullPathName(), temp.file (outputName).getFullPathName() });
        const auto result = TorvelleTest::runRenderTool (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return TorvelleTest::readWavSamples (temp.file (outputName));
    };

    const auto expected = render ({}, "engine.wav");
    // 30000 samples of input plus a 0.2 s tail at 44100 Hz (8820 samples) gives 38820; a shorter
    // file means the reference render itself went wrong.
    ASSERT_EQ (expected.getNumSamples(), 30000 + 8820);

    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.format);
        // Each format writes its own file, so one format's output is never read in place of
        // another's.
        EXPECT_TRUE (sameSamples (render ({ "--plugin", format.binary }, juce::String (format.format) + ".wav"), expected));
    }
}
} // namespace

TEST (PluginHosting, EveryFormatRendersExactlyLikeTheLinkedInEngine)
{
    juce::StringArray options (settings);
    // A tempo and a start position of their own, on top of the settings given by identifier and by
    // name.
    options.addArray ({ "--tempo", "128", "--start", "12345" });
    expectEveryFormatRendersLikeTheEngine (options, 17);
}

TEST (PluginHosting, EveryFormatFollowsSweepsLikeTheLinkedInEngine)
{
    // The effect type is set first so the X and Y sweeps act on that effect; the sweeps name
    // parameters by identifier and by name, and the Dry_Wet sweep is given without an "@" range.
    expectEveryFormatRendersLikeTheEngine ({ "--set", "fx_type_ctl_0=9", "--sweep", "x_ctl_0=0.1:0.9@0:0.3", "--sweep", "FX 1 Y=0.2:0.8@0.3:0.6",
                                             "--sweep", "Dry_Wet=100:40" },
                                           23);
}

TEST (PluginHosting, Vst2IdentityAndCapabilitiesReadThroughTheHost)
{
    // --info with a VST2 binary prints the fields read through the host, one per line.
    const auto result = TorvelleTest::runRenderTool ({ "--plugin", TORVELLE_VST2_LIBRARY, "--info" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    juce::StringArray lines;
    lines.addLines (result.output);
    // Each expected text must be a whole line of the output; their order does not matter.
    for (const auto* expected : { "VST unique identifier: qwTv (0x71775476)",
                                  "VST plug-in version: 65792",
                                  "VST vendor version: 65792",
                                  "VST interface version: 2400",
                                  "VST category: 1",
                                  "VST programs: 1",
                                  "VST parameters: 75",
                                  "VST inputs: 2",
                                  "VST outputs: 2",
                                  "VST initial delay: 0",
                                  "VST tail size: 0",
                                  "VST MIDI input channels: 16",
                                  "VST MIDI output channels: 0",
                                  "VST current MIDI program: -1",
                                  "VST flags: has editor, can replace, program chunks, no sound in stop",
                                  "VST can do receiveVstEvents: yes",
                                  "VST can do receiveVstMidiEvent: yes",
                                  "VST can do receiveVstMidiEvents: yes",
                                  "VST can do receiveVstTimeInfo: yes",
                                  "VST can do conformsToWindowRules: yes",
                                  "VST can do supportsViewDpiScaling: yes",
                                  "VST can do bypass: yes",
                                  "VST can do sendVstEvents: no",
                                  "VST can do sendVstMidiEvent: no",
                                  "VST can do sendVstMidiEvents: no",
                                  "VST can do openCloseAnyThread: no" })
        EXPECT_TRUE (lines.contains (expected)) << expected << "\n" << result.output;
}

// Saved through the format's own state mechanism, restored into a fresh instance, the state
// gives the same sound; a state handed over from the linked-in engine does too.
TEST (PluginHosting, StateTravelsThroughEveryFormat)
{
    // An empty state would make every comparison below meaningless: that is a failure, not a skip.
    juce::MemoryBlock engineState;
    // A default processor's state, checked only for being non-empty.
    TorvelleAudioProcessor ().getStateInformation (engineState);
    ASSERT_FALSE (engineState.isEmpty()) << "the processor saved an empty state";

    const auto options = optionsWithSettings();
    TorvelleTest::ProcessorHarness engine (sampleRate, blockSize);
    // The reference: the engine with the parsed settings applied, rendered through the harness at
    // the same rate and block size.
    ASSERT_EQ (Torvelle::render::applyParameterSettings (engine.processor, options).code, Torvelle::render::success);
    juce::MemoryBlock configured;
    engine.processor.getStateInformation (configured);
    const auto input = TorvelleTest::noise (20000, 0.5f, 23);
    const auto expected = engine.process (input);

    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.format);
        // Four instances per format: original is configured and saved, restored takes that saved
        // state, fresh keeps its defaults, handedOver takes the engine's configured state.
        HostedPlugin original, restored, fresh, handedOver;
        for (auto* plugin : { &original, &restored, &fresh, &handedOver })
            ASSERT_NO_FATAL_FAILURE (loadOrFail (format.binary, *plugin));

        juce::MemoryBlock saved;
        const auto originalOutput = renderHosted (*original.instance, input, sampleRate, blockSize, [&]
        {
            // A processor that only holds the parsed settings, so transferSettings has something
            // to copy onto the hosted instance.
            TorvelleAudioProcessor reference;
            Torvelle::render::applyParameterSettings (reference, options);
            Torvelle::render::transferSettings (reference, options, *original.instance);
            // The state is saved inside the first render's setup, so saved is filled only once
            // that render call has returned, which is why restored is rendered after it.
            original.instance->getStateInformation (saved);
        });
        const auto restoredOutput = renderHosted (*restored.instance, input, sampleRate, blockSize, [&] { restored.instance->setStateInformation (saved.getData(), (int) saved.getSize()); });
        const auto freshOutput = renderHosted (*fresh.instance, input, sampleRate, blockSize, [] {});
        // The engine's state blob goes straight into the hosted instance, not through a save made
        // by the format itself.
        const auto handedOverOutput = renderHosted (*handedOver.instance, input, sampleRate, blockSize, [&] { Torvelle::render::applyProcessorState (*handedOver.instance, configured); });

        EXPECT_TRUE (sameSamples (restoredOutput, originalOutput));
        // Without this check a no-op configuration would make the restored comparison pass
        // trivially.
        EXPECT_FALSE (sameSamples (freshOutput, originalOutput)) << "the settings must change the sound for this test to mean anything";
        // Compared with the engine's harness output, not with the original instance's.
        EXPECT_TRUE (sameSamples (handedOverOutput, expected));
    }
}

// A plug-in built by others with another description of the interface loads through the same path.
TEST (PluginHosting, AnIndependentVst2PluginLoadsAndProcesses)
{
    // A fixed system path; the test fails with an install hint rather than skipping when the
    // package is absent.
    const juce::String equaliser = "/usr/lib/vst/3BandEQ-vst.so";
    ASSERT_TRUE (juce::File (equaliser).existsAsFile()) << "install dpf-plugins-vst";

    const auto list = TorvelleTest::runRenderTool ({ "--plugin", equaliser, "--list-params" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    juce::StringArray names;
    for (const auto& line : juce::StringArray::fromLines (list.output.trim()))
        names.add (juce::StringArray::fromTokens (line, "\t", {})[2]);
    EXPECT_EQ (names, juce::StringArray ({ "Low", "Mid", "High", "Master", "Low-Mid Freq", "Mid-High Freq" }));

    TorvelleTest::TempFolder temp;
    const auto input = TorvelleTest::noise (4000, 0.5f, 5);
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), input, sampleRate));
    const auto result = TorvelleTest::runRenderTool ({ "--plugin", equaliser, temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto output = TorvelleTest::readWavSamples (temp.file ("out.wav"));
    // No --tail is given, so the output has exactly the input's 4000 samples.
    ASSERT_EQ (output.getNumSamples(), 4000);
    // A peak above 0.01 shows the equaliser passed sound through rather than silence.
    EXPECT_GT (output.getMagnitude (0, 4000), 0.01f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 4000; ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (channel, i)));
}

TEST (PluginHosting, PluginErrorsHaveClearMessages)
{
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (100), sampleRate));
    temp.file ("notes.txt").replaceWithText ("not a plug-in");
    // An .lv2 directory that exists but declares nothing, for the "no manifest.ttl" message.
    temp.file ("Empty.lv2").createDirectory();
    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();

    // Each entry gives the arguments, the exit code and a text the output must contain; the table
    // uses 2 for arguments the tool cannot accept and 1 for a file or bundle that is missing or
    // unusable.
    TorvelleTest::expectRefused ({
        { { "--plugin", temp.file ("missing.vst3").getFullPathName(), in, out }, 1, "no such file or bundle" },
        { { "--plugin", temp.file ("notes.txt").getFullPathName(), in, out }, 2, "needs a .vst3 bundle, an .lv2 bundle or a VST .so" },
        { { "--plugin", temp.file ("Empty.lv2").getFullPathName(), in, out }, 1, "no manifest.ttl declaring a plug-in" },
        { { "--plugin", TORVELLE_VST2_LIBRARY, "--set", "nope=1", in, out }, 2, "valid identifiers: x_ctl_0" },
        { { "--plugin", "/usr/lib/vst/3BandEQ-vst.so", "--set", "Dry_Wet=50", in, out }, 2, "--set works only when --plugin loads a build of Torvelle" },
        { { "--plugin", "/usr/lib/vst/3BandEQ-vst.so", "--sweep", "Dry_Wet=50:0", in, out }, 2, "--sweep works only when --plugin loads a build of Torvelle" },
    }, temp.file ("out.wav"));
}

// JUCE's LV2 host reads the user's plug-in folder first and keeps the first of two bundles
// that declare the same plug-in, so the tool refuses rather than render the other copy.
TEST (PluginHosting, AnInstalledLv2CopyThatWouldShadowTheBundleIsReported)
{
    // A copy in the user's ~/.lv2 folder, which JUCE's LV2 host reads before the build's bundle.
    const auto installed = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".lv2/Torvelle.lv2");
    ASSERT_TRUE (installed.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File (TORVELLE_LV2_BUNDLE).copyDirectoryTo (installed));

    const auto shadowed = TorvelleTest::runRenderTool ({ "--plugin", TORVELLE_LV2_BUNDLE, "--info" });
    const auto direct = TorvelleTest::runRenderTool ({ "--plugin", installed.getFullPathName(), "--info" });
    // The copy is removed before any assertion, so a failing check cannot leave it behind to
    // shadow the bundle in later tests.
    installed.deleteRecursively();

    EXPECT_EQ (shadowed.exitCode, 1);
    EXPECT_TRUE (shadowed.output.contains ("declares the same plug-in")) << shadowed.output;
    // Loading the installed copy by its own path still works; only the shadowed bundle is refused.
    EXPECT_EQ (direct.exitCode, 0) << direct.output;
}

// Every format hands the plug-in the host's tempo, position and MIDI: a state with a tempo-synced
// PING-PONG, a stepped sequencer and a learned controller renders through each built plug-in
// exactly as through the linked-in engine, at a tempo and start position of its own.
TEST (PluginHosting, EveryFormatFollowsTempoPositionAndMidi)
{
    TorvelleTest::TempFolder temp;
    {
        TorvelleAudioProcessor processor;
        auto set = [&] (const char* id, float value)
        {
            // Plain values are turned into the normalised 0 to 1 range that setValueNotifyingHost
            // takes.
            auto* parameter = processor.getParameterTree().getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };
        set ("fx_type_ctl_0", 2.0f); // PING-PONG
        set ("x_ctl_0", 0.4f);
        set ("y_ctl_0", 0.8f);
        set ("fx_type_ctl_1", 9.0f); // LPF, its X stepped
        set ("x_seq_active_1", 1.0f);
        set ("x_seq_divisions_1", 16.0f);
        set ("x_seq_steps_1", 8.0f);
        for (int step = 0; step < 16; ++step)
            processor.getSteps().setValue (1, 0, (size_t) step, (float) ((step * 5) % 16) / 15.0f);
        set ("fx_type_ctl_2", 1.0f); // PAN AMP, its X learned on controller 74
        set ("y_ctl_2", 0.8f);
        juce::MidiBuffer learn;
        // A CC 74 message run through the map makes it the last controller seen, which
        // assignLastController then binds to x_ctl_2; without this step there is nothing to
        // assign.
        learn.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), 0);
        processor.getMidiMap().processMidi (learn, processor.getParameterTree());
        processor.getMidiMap().assignLastController ("x_ctl_2");
        juce::MemoryBlock state;
        // Saved with the steps and MIDI map included, then passed to every render through
        // --state-in.
        processor.getStateInformation (state);
        ASSERT_TRUE (temp.file ("state.bin").replaceWithData (state.getData(), state.getSize()));
    }
    {
        juce::MidiMessageSequence track;
        for (int beat = 0; beat < 8; ++beat)
            track.addEvent (juce::MidiMessage::controllerEvent (1, 74, (beat * 37) % 128), beat * 480.0);
        juce::MidiFile midiFile;
        midiFile.setTicksPerQuarterNote (960);
        midiFile.addTrack (track);
        juce::FileOutputStream stream (temp.file ("moves.mid"));
        ASSERT_TRUE (stream.openedOk() && midiFile.writeTo (stream));
    }
    // Three seconds of noise, long enough to span all eight controller moves at tempo 93.
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (3 * 44100, 0.5f, 31), sampleRate));

    const juce::StringArray hostOptions { "--state-in", temp.file ("state.bin").getFullPathName(), "--midi", temp.file ("moves.mid").getFullPathName(),
                                          "--tempo", "93", "--start", "1234567", "--block", "300" };
    auto render = [&] (juce::StringArray arguments, const juce::String& output)
    {
        arguments.addArray ({ temp.file ("in.wav").getFullPathName(), temp.file (output).getFullPathName() });
        const auto result = TorvelleTest::runRenderTool (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return TorvelleTest::readWavSamples (temp.file (output));
    };

    const auto engine = render (hostOptions, "engine.wav");
    // The test means something only if tempo, position and MIDI each change the sound.
    for (const auto& [option, plain] : { std::pair { "--tempo", "120" }, std::pair { "--start", "0" } })
    {
        auto arguments = hostOptions;
        // The value after the option is replaced, so only that one option differs from the engine
        // render.
        arguments.set (arguments.indexOf (option) + 1, plain);
        EXPECT_FALSE (sameSamples (render (arguments, "plain.wav"), engine)) << option;
    }
    auto withoutMidi = hostOptions;
    // Removes "--midi" and the file path after it, two entries.
    withoutMidi.removeRange (withoutMidi.indexOf ("--midi"), 2);
    EXPECT_FALSE (sameSamples (render (withoutMidi, "plain.wav"), engine)) << "--midi";

    for (const auto& format : formats)
    {
        auto arguments = hostOptions;
        arguments.addArray ({ "--plugin", format.binary });
        // Each format renders with the same state, MIDI, tempo, start and block, and must match
        // the engine sample for sample.
        EXPECT_TRUE (sameSamples (render (arguments, juce::String (format.format) + ".wav"), engine)) << format.format;
    }
}
