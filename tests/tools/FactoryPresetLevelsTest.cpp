#include "core/engine/ParameterLayout.h"
#include "core/engine/PresetStore.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// Every factory preset, played on the reference loop, is about as loud as the dry loop and leaves
// headroom, as the bank's header describes.
namespace
{
const juce::File sourcePresets = juce::File (TORVELLE_SOURCE_DIR).getChildFile ("presets");

constexpr float referencePeakDecibels = -6.0f;
constexpr double allowedLoudnessOffset = 3.0;
constexpr double allowedPeakDecibels = -1.0;

TorvelleTest::RunResult makeDemoLoop (const juce::File& file)
{
    return TorvelleTest::runProgram ({ TORVELLE_DEMO_LOOP_TOOL, file.getFullPathName() });
}

double decibels (double gain) { return 20.0 * std::log10 (std::max (gain, 1.0e-10)); }

// RMS over both channels of the samples from start on, in dBFS.
double loudness (const juce::AudioBuffer<float>& audio, int start)
{
    double sum = 0.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = start; i < audio.getNumSamples(); ++i)
            sum += (double) audio.getSample (channel, i) * audio.getSample (channel, i);
    return decibels (std::sqrt (sum / ((double) audio.getNumChannels() * (audio.getNumSamples() - start))));
}

double peak (const juce::AudioBuffer<float>& audio) { return decibels (audio.getMagnitude (0, audio.getNumSamples())); }

// A sequencer stepping in random order sounds different at every render; forward order plays the
// same steps and makes the measure repeatable.
juce::StringArray forwardInsteadOfRandom (const juce::XmlElement& preset)
{
    juce::StringArray arguments;
    const auto* parameters = preset.getChildByName ("Torvelle");
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (const auto direction : { Torvelle::xSeqDirection, Torvelle::ySeqDirection })
        {
            const auto id = Torvelle::slotParameterId (slot, direction);
            const auto* parameter = parameters == nullptr ? nullptr : parameters->getChildByAttribute ("id", id);
            if (parameter != nullptr
                && Torvelle::valueToText (Torvelle::ValueText::direction, (float) parameter->getDoubleAttribute ("value")) == "???")
                arguments.addArray ({ "--set", id + "=" + juce::String (Torvelle::slotParameterDefinitions[(size_t) direction].defaultValue) });
        }
    return arguments;
}

struct Measurement
{
    juce::String name;
    TorvelleTest::RunResult render;
    int samples = 0;
    double loudnessOffset = 0.0; // dB against the dry loop
    double peak = 0.0;           // dBFS
};

// Renders the reference through the preset, beside it, and measures the loudness of the loop's
// second pass and the peak of the whole render.
Measurement measure (const juce::File& preset, const juce::File& reference, int loopLength, double dryLoudness)
{
    Measurement m;
    m.name = preset.getRelativePathFrom (sourcePresets).dropLastCharacters (5);
    const auto document = Torvelle::presetStore::readDocument (preset);
    if (document == nullptr)
    {
        m.render.output = "unreadable preset";
        return m;
    }

    // The demo loop's own tempo, no tail: the loop plays on as it would in a track.
    const auto output = reference.getSiblingFile (m.name.replaceCharacter ('/', '_') + ".wav");
    juce::StringArray arguments { "--quiet", "--tempo", "120", "--preset", preset.getFullPathName() };
    arguments.addArray (forwardInsteadOfRandom (*document));
    arguments.addArray ({ reference.getFullPathName(), output.getFullPathName() });
    m.render = TorvelleTest::runRenderTool (arguments);

    const auto rendered = TorvelleTest::readWavSamples (output);
    m.samples = rendered.getNumSamples();
    if (m.samples > loopLength)
    {
        m.loudnessOffset = loudness (rendered, loopLength) - dryLoudness;
        m.peak = peak (rendered);
    }
    return m;
}
} // namespace

TEST (FactoryPresetLevels, EveryPresetIsAsLoudAsTheDryLoopWithinThreeDecibelsAndPeaksAtMostMinusOneDbfs)
{
    TorvelleTest::TempFolder temp;
    const auto demoLoop = makeDemoLoop (temp.file ("demo.wav"));
    ASSERT_EQ (demoLoop.exitCode, 0) << demoLoop.output;

    // The reference: the demo loop at a -6 dBFS peak, played twice so that delays and reverbs have
    // filled when the second pass, the one measured, begins.
    double sampleRate = 0.0;
    juce::AudioBuffer<float> loop;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (temp.file ("demo.wav").createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        sampleRate = reader->sampleRate;
        loop.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&loop, 0, loop.getNumSamples(), 0, true, true);
    }
    loop.applyGain (juce::Decibels::decibelsToGain (referencePeakDecibels) / loop.getMagnitude (0, loop.getNumSamples()));
    const int loopLength = loop.getNumSamples();
    juce::AudioBuffer<float> reference (loop.getNumChannels(), 2 * loopLength);
    for (int channel = 0; channel < loop.getNumChannels(); ++channel)
        for (int pass = 0; pass < 2; ++pass)
            reference.copyFrom (channel, pass * loopLength, loop, channel, 0, loopLength);
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("reference.wav"), reference, sampleRate));
    const double dryLoudness = loudness (loop, 0);

    auto presets = sourcePresets.findChildFiles (juce::File::findFiles, true, "*.tvlp");
    presets.sort();
    ASSERT_GE (presets.size(), 24);

    // The renders run side by side, one per processor core.
    std::vector<Measurement> measurements ((size_t) presets.size());
    std::atomic<int> next { 0 };
    std::vector<std::thread> workers;
    for (int worker = 0; worker < juce::SystemStats::getNumCpus(); ++worker)
        workers.emplace_back ([&]
        {
            for (int i = next++; i < presets.size(); i = next++)
                measurements[(size_t) i] = measure (presets[i], temp.file ("reference.wav"), loopLength, dryLoudness);
        });
    for (auto& worker : workers)
        worker.join();

    for (const auto& m : measurements)
    {
        SCOPED_TRACE (m.name.toStdString());
        ASSERT_EQ (m.render.exitCode, 0) << m.render.output;
        ASSERT_EQ (m.samples, reference.getNumSamples());
        EXPECT_LE (std::abs (m.loudnessOffset), allowedLoudnessOffset) << m.name << " is " << juce::String (m.loudnessOffset, 1) << " dB from the dry loop's loudness";
        EXPECT_LE (m.peak, allowedPeakDecibels) << m.name << " peaks at " << juce::String (m.peak, 1) << " dBFS";
    }
}
