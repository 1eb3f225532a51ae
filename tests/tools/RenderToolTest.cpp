#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using TorvelleTest::runRenderTool;

namespace
{
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits = 24)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate, int& bits)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio;
    if (reader == nullptr)
        return audio;
    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    bits = (int) reader->bitsPerSample;
    return audio;
}
} // namespace

TEST (RenderTool, RendersLikeTheProcessorInBlocks)
{
    TorvelleTest::TempFolder temp;
    auto input = TorvelleTest::noise (20000, 0.4f, 9);
    writeWav (temp.file ("in.wav"), input, 48000.0, 32);

    const auto result = runRenderTool ({ "--set", "fx_type_ctl_0=9", "--set", "x_ctl_0=0.25", "--set", "Dry_Wet=50",
                                         "--block", "300", "--tail", "0.1", temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    double rate = 0.0;
    int bits = 0;
    const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (bits, 32);
    ASSERT_EQ (rendered.getNumSamples(), 20000 + 4800);
    ASSERT_EQ (rendered.getNumChannels(), 2);

    TorvelleTest::ProcessorHarness host (48000.0, 300);
    host.set ("fx_type_ctl_0", 9.0f);
    host.set ("x_ctl_0", 0.25f);
    host.set ("Dry_Wet", 50.0f);
    juce::AudioBuffer<float> padded (2, 24800);
    padded.clear();
    for (int channel = 0; channel < 2; ++channel)
        padded.copyFrom (channel, 0, input, channel, 0, 20000);
    // The tool gives the processor a play head; sequencers are off, so the result cannot depend on it.
    const auto expected = host.process (padded);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;
}

TEST (RenderTool, MonoInputIsDuplicated)
{
    TorvelleTest::TempFolder temp;
    juce::AudioBuffer<float> mono (1, 1000);
    for (int i = 0; i < 1000; ++i)
        mono.setSample (0, i, std::sin ((float) i * 0.05f) * 0.5f);
    writeWav (temp.file ("mono.wav"), mono, 44100.0);
    ASSERT_EQ (runRenderTool ({ temp.file ("mono.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() }).exitCode, 0);

    double rate = 0.0;
    int bits = 0;
    const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
    ASSERT_EQ (rendered.getNumChannels(), 2);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (rendered.getSample (0, i), rendered.getSample (1, i));
}

TEST (RenderTool, ErrorsHaveClearMessagesAndExitCodes)
{
    TorvelleTest::TempFolder temp;
    writeWav (temp.file ("in.wav"), TorvelleTest::noise (100), 44100.0);
    writeWav (temp.file ("surround.wav"), juce::AudioBuffer<float> (3, 100), 44100.0);
    temp.file ("garbage.wav").replaceWithText ("not audio at all");
    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        { { "--set", "nope=1", in, out }, 2, "valid identifiers: x_ctl_0" },
        { { "--set", "Dry_Wet=150", in, out }, 2, "outside its range 0 to 100" },
        { { "--set", "x_ctl_0=abc", in, out }, 2, "outside its range" },
        { { "--block", "0", in, out }, 2, "--block" },
        { { "--frobnicate", in, out }, 2, "unknown option" },
        { { in }, 2, "expected an input file and an output file" },
        { { temp.file ("missing.wav").getFullPathName(), out }, 1, "no such file" },
        { { temp.file ("garbage.wav").getFullPathName(), out }, 1, "not a WAV" },
        { { temp.file ("surround.wav").getFullPathName(), out }, 1, "3 channels" },
        { { in, temp.file ("no/such/folder/out.wav").getFullPathName() }, 1, "no such folder" },
    };
    for (const auto& c : cases)
    {
        const auto result = runRenderTool (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (temp.file ("out.wav").exists());
    }
}

TEST (RenderTool, FailedRenderKeepsAnExistingOutput)
{
    TorvelleTest::TempFolder temp;
    temp.file ("out.wav").replaceWithText ("precious");
    const auto result = runRenderTool ({ temp.file ("missing.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_EQ (temp.file ("out.wav").loadFileAsString(), "precious");
}

TEST (RenderTool, ListsParametersAndIdentity)
{
    const auto list = runRenderTool ({ "--list-params" });
    ASSERT_EQ (list.exitCode, 0);
    juce::StringArray lines;
    lines.addLines (list.output.trim());
    ASSERT_EQ (lines.size(), 75);
    EXPECT_TRUE (lines[0].startsWith ("0\tx_ctl_0\tFX 1 X\t\t0..1\t0\t"));
    EXPECT_EQ (lines[74], "74\tDry_Wet\tDry/Wet\t%\t0..100\t100\t100.00 %");
    EXPECT_EQ (lines[72], "72\tInput_Amp\tInput Amp\tdB\t-70..6\t0\t+0.00 dB");

    const auto info = runRenderTool ({ "--info" });
    ASSERT_EQ (info.exitCode, 0);
    for (const auto* expected : { "name: Torvelle", "vendor: Quorbit_Works", "version: 1.1.0", "unique identifier: qwTv", "MIDI in: yes", "MIDI out: no" })
        EXPECT_TRUE (info.output.contains (expected)) << info.output;
}
