// The factory presets as hosts list them: LV2 presets in the bundle and .vstpreset files in the
// VST3 preset folder. Choosing one in a host must give exactly what loading its .tvlp gives.

#include "Lv2PresetDocument.h"
#include "Lv2PresetLookup.h"
#include "PluginHost.h"
#include "VstPresetFile.h"
#include "support/HostedRendering.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Torvelle;

namespace
{
const juce::File sourcePresets = juce::File (TORVELLE_SOURCE_DIR).getChildFile ("presets");
const juce::File vst3Presets (TORVELLE_VST3_PRESETS);
const juce::String pluginUri (JucePlugin_LV2URI);
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 256;

struct FactoryPreset
{
    juce::String folder;
    juce::String name;
    juce::File file;

    juce::File vstPreset() const
    {
        return (folder.isEmpty() ? vst3Presets : vst3Presets.getChildFile (folder)).getChildFile (name + ".vstpreset");
    }

    juce::String lv2Uri() const { return Torvelle::lv2Preset::presetUri (pluginUri, folder, name); }
};

// Every .tvlp of the bank, with those of the MIDI folder.
std::vector<FactoryPreset> factoryPresets()
{
    std::vector<FactoryPreset> presets;
    for (const juce::String folder : { juce::String(), juce::String ("MIDI") })
        for (const auto& file : (folder.isEmpty() ? sourcePresets : sourcePresets.getChildFile (folder)).findChildFiles (juce::File::findFiles, false, "*.tvlp"))
            presets.push_back ({ folder, file.getFileNameWithoutExtension(), file });
    return presets;
}

// The "Comp" chunk of a .vstpreset file, found through the header's chunk list; empty when the
// file is not laid out as the VST3 SDK reads it.
juce::MemoryBlock componentStateIn (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    juce::MemoryInputStream in (data, false);
    char id[5] = {}, classId[33] = {};
    if (in.read (id, 4) != 4 || juce::String (id) != "VST3" || in.readInt() != 1 || in.read (classId, 32) != 32
        || ! juce::String (classId).containsOnly ("0123456789ABCDEF") || ! in.setPosition (in.readInt64())
        || in.read (id, 4) != 4 || juce::String (id) != "List")
        return {};

    for (int entries = in.readInt(); entries > 0; --entries)
    {
        in.read (id, 4);
        const auto offset = (size_t) in.readInt64();
        const auto size = (size_t) in.readInt64();
        if (juce::String (id) == "Comp" && offset + size <= data.getSize())
            return { data.begin() + offset, size };
    }
    return {};
}

// The processor state inside an LV2 state document: the text of JUCE's state property, decoded.
juce::MemoryBlock lv2StateIn (const juce::String& document)
{
    const auto value = document.fromFirstOccurrenceOf ("<" + Torvelle::lv2Preset::stateProperty (pluginUri) + ">", false, false).trimStart();
    juce::MemoryBlock state;
    if (value.startsWithChar ('"'))
        state.fromBase64Encoding (value.substring (1).upToFirstOccurrenceOf ("\"", false, false));
    return state;
}

// A processor's whole saved state, MIDI map and view modes included, after it was given a state of
// its own (another name, every parameter and step, a map) and then the action.
juce::String stateAfter (const std::function<void (TorvelleAudioProcessor&)>& action)
{
    TorvelleAudioProcessor processor;
    juce::Random random (77);
    TorvelleTest::randomiseState (processor, random, "Before");
    action (processor);
    return processor.createStateXml (true, true)->toString();
}

void setState (TorvelleAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), (int) state.getSize());
}
} // namespace

TEST (HostPresets, Lv2InfoListsEveryFactoryPresetUnderThePlugin)
{
    // LV2_PATH alone: no other copy of the plug-in in the standard folders takes part.
    juce::ChildProcess lv2info;
    const juce::StringArray command { "env", "LV2_PATH=" + juce::File (TORVELLE_LV2_BUNDLE).getParentDirectory().getFullPathName(), "lv2info", pluginUri };
    ASSERT_TRUE (lv2info.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = lv2info.readAllProcessOutput();
    lv2info.waitForProcessToFinish (60000);
    ASSERT_EQ (lv2info.getExitCode(), 0u) << output << "(lv2info comes with lilv-utils)";

    // The labels, one a line, from "Presets:" to the first port; JUCE adds an unlabelled preset of its own.
    juce::StringArray labels;
    labels.addLines (output.fromFirstOccurrenceOf ("\tPresets:", false, false).upToFirstOccurrenceOf ("\tPort 0:", false, false));
    labels.trim();
    labels.removeEmptyStrings();

    const auto presets = factoryPresets();
    juce::StringArray expected;
    for (const auto& preset : presets)
        expected.add (preset.name);
    labels.sortNatural();
    expected.sortNatural();
    EXPECT_EQ (labels, expected) << output;
    EXPECT_TRUE (expected.contains ("01 Clean")) << "the MIDI folder's presets are listed too";
}

TEST (HostPresets, EveryPresetHoldsTheStateThatLoadingItsFileGives)
{
    TorvelleTest::PresetFolder folder;
    const auto presets = factoryPresets();
    ASSERT_GE (presets.size(), 27u);

    for (const auto& preset : presets)
    {
        SCOPED_TRACE ((preset.folder + "/" + preset.name).toStdString());
        const auto expected = stateAfter ([&] (auto& processor) { processor.loadPresetFile (preset.file); });
        ASSERT_TRUE (expected.contains ("Preset_Name=\"" + preset.name + "\"")) << expected;

        const auto vst3 = componentStateIn (preset.vstPreset());
        ASSERT_FALSE (vst3.isEmpty()) << preset.vstPreset().getFullPathName();
        EXPECT_EQ (stateAfter ([&] (auto& processor) { setState (processor, vst3); }), expected);

        juce::String document;
        const auto found = Torvelle::render::lv2PresetState (juce::File (TORVELLE_LV2_BUNDLE), preset.lv2Uri(), document);
        ASSERT_EQ (found.code, Torvelle::render::success) << found.message;
        EXPECT_EQ (stateAfter ([&] (auto& processor) { setState (processor, lv2StateIn (document)); }), expected);
    }
}

// Each preset applied as a host applies it, through the render tool's hosting of each built
// plug-in and its render loop (tempo, play head), sounds exactly as its .tvlp loaded into the
// linked-in engine. A sequencer stepping in random order (direction ???) never plays the same twice,
// so such a direction is set to forward on both sides, after the preset, as --set does it.
TEST (HostPresets, EveryPresetSoundsThroughEachFormatAsItsFileThroughTheEngine)
{
    TorvelleTest::PresetFolder folder;
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (16384, 0.5f, 31), sampleRate));

    struct Format
    {
        const char* name;
        const char* binary;
        std::function<juce::String (const FactoryPreset&)> hostPreset;
    };
    const Format formats[] = {
        { "VST3", TORVELLE_VST3_BUNDLE, [] (const FactoryPreset& preset) { return preset.vstPreset().getFullPathName(); } },
        { "LV2", TORVELLE_LV2_BUNDLE, [] (const FactoryPreset& preset) { return preset.lv2Uri(); } },
    };

    // As torvelle-render does it: the preset or the plug-in first, then --set, then the render.
    // Every render writes the same file, so the one before is removed: a render that wrote nothing
    // must not be judged by what an earlier one left there.
    const auto outputFile = temp.file ("out.wav");
    auto render = [&] (juce::StringArray arguments, const std::function<void (TorvelleAudioProcessor&)>& loadPreset)
    {
        EXPECT_TRUE (outputFile.deleteFile());
        // From the fourth beat on, where every sequencer has left its first step.
        arguments.addArray ({ "--tempo", "124", "--start", "80000", "--block", juce::String (blockSize), temp.file ("in.wav").getFullPathName(), outputFile.getFullPathName() });
        const auto options = *Torvelle::render::parseArguments (arguments).options;
        TorvelleAudioProcessor processor;
        Torvelle::render::HostedPlugin plugin;
        if (options.plugin != juce::File())
            EXPECT_EQ (Torvelle::render::loadPlugin (options.plugin, blockSize, plugin).message, "");
        loadPreset (processor);
        EXPECT_EQ (Torvelle::render::applyParameterSettings (processor, options).message, "");
        const auto outcome = plugin.instance == nullptr
                               ? Torvelle::render::renderFile (processor, options, nullptr)
                               : Torvelle::render::renderFile (*plugin.instance, options, nullptr,
                                                               [&] { return Torvelle::render::transferSettings (processor, options, *plugin.instance); });
        EXPECT_EQ (outcome.message, "");
        EXPECT_TRUE (outputFile.existsAsFile());
        return TorvelleTest::readWavSamples (outputFile);
    };

    const auto defaultOutput = render ({}, [] (auto&) {});
    for (const auto& preset : factoryPresets())
    {
        SCOPED_TRACE ((preset.folder + "/" + preset.name).toStdString());
        juce::StringArray fixedOrder;
        {
            TorvelleAudioProcessor processor;
            processor.loadPresetFile (preset.file);
            for (auto* parameter : processor.getParameters())
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
                    ranged->getParameterID().contains ("_seq_direction_") && ranged->convertFrom0to1 (ranged->getValue()) > 1.5f)
                    fixedOrder.addArray ({ "--set", ranged->getParameterID() + "=0" });
        }

        const auto expected = render (fixedOrder, [&] (auto& processor) { processor.loadPresetFile (preset.file); });
        EXPECT_FALSE (TorvelleTest::sameSamples (expected, defaultOutput)) << "the preset must change the sound for this test to mean anything";
        for (const auto& format : formats)
        {
            juce::StringArray arguments { "--plugin", format.binary, "--host-preset", format.hostPreset (preset) };
            arguments.addArray (fixedOrder);
            EXPECT_TRUE (TorvelleTest::sameSamples (render (arguments, [] (auto&) {}), expected)) << format.name;
        }
    }
}

// The option as users give it: a preset of the MIDI folder with a sequencer, at a tempo, with a
// --set that must come after the preset.
TEST (HostPresets, RenderToolAppliesAHostPresetLikeTheEngineItsFile)
{
    TorvelleTest::PresetFolder folder;
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (20000, 0.5f, 8), sampleRate));
    const FactoryPreset preset { "MIDI", "03 Gate Filter", sourcePresets.getChildFile ("MIDI/03 Gate Filter.tvlp") };
    ASSERT_TRUE (preset.file.existsAsFile());

    auto render = [&] (const juce::StringArray& how, const juce::String& outputName)
    {
        juce::StringArray arguments (how);
        arguments.addArray ({ "--tempo", "133", "--block", "300", "--tail", "0.1",
                              temp.file ("in.wav").getFullPathName(), temp.file (outputName).getFullPathName() });
        const auto result = TorvelleTest::runRenderTool (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return TorvelleTest::readWavSamples (temp.file (outputName));
    };

    const auto engine = render ({ "--preset", preset.file.getFullPathName(), "--set", "Dry_Wet=70" }, "engine.wav");
    ASSERT_EQ (engine.getNumSamples(), 20000 + 4410);
    EXPECT_FALSE (TorvelleTest::sameSamples (render ({ "--preset", preset.file.getFullPathName() }, "preset.wav"), engine))
        << "the --set must change the sound for this test to mean anything";
    EXPECT_TRUE (TorvelleTest::sameSamples (render ({ "--plugin", TORVELLE_VST3_BUNDLE, "--host-preset", preset.vstPreset().getFullPathName(), "--set", "Dry_Wet=70" }, "vst3.wav"), engine));
    EXPECT_TRUE (TorvelleTest::sameSamples (render ({ "--plugin", TORVELLE_LV2_BUNDLE, "--host-preset", preset.lv2Uri(), "--set", "Dry_Wet=70" }, "lv2.wav"), engine));
}

TEST (HostPresets, RenderToolRefusesHostPresetsItCannotApply)
{
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (100), sampleRate));
    temp.file ("notes.txt").replaceWithText ("not a preset");
    // Laid out correctly, but for another plug-in's class.
    juce::MemoryBlock state;
    TorvelleAudioProcessor().getStateInformation (state);
    const auto foreign = Torvelle::vstPreset::fileData ("0123456789ABCDEF0123456789ABCDEF", state);
    temp.file ("foreign.vstpreset").replaceWithData (foreign.getData(), foreign.getSize());

    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();
    const auto dubbed = sourcePresets.getChildFile ("Dubbed1.tvlp").getFullPathName();
    TorvelleTest::expectRefused ({
        { { "--host-preset", dubbed, in, out }, 2, "--host-preset applies through a plug-in's format: it needs --plugin" },
        { { "--plugin", TORVELLE_VST3_BUNDLE, "--host-preset", in, "--preset", dubbed, in, out }, 2, "give one of them" },
        { { "--plugin", TORVELLE_VST3_BUNDLE, "--host-preset", temp.file ("missing.vstpreset").getFullPathName(), in, out }, 1, "no such file" },
        { { "--plugin", TORVELLE_VST3_BUNDLE, "--host-preset", temp.file ("notes.txt").getFullPathName(), in, out }, 1, "is not a VST3 preset of this plug-in" },
        { { "--plugin", TORVELLE_VST3_BUNDLE, "--host-preset", temp.file ("foreign.vstpreset").getFullPathName(), in, out }, 1, "is not a VST3 preset of this plug-in" },
        { { "--plugin", TORVELLE_LV2_BUNDLE, "--host-preset", pluginUri + "/presets/Nothing", in, out }, 1, "declares no LV2 preset" },
        { { "--plugin", TORVELLE_VST2_LIBRARY, "--host-preset", dubbed, in, out }, 2, "--host-preset needs a .vst3 or .lv2 plug-in" },
    }, temp.file ("out.wav"));
}
