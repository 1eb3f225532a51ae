#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <vector>

namespace TorvelleTest
{
struct RunResult
{
    int exitCode = -1;
    juce::String output; // standard output and standard error together
};

// Runs a program, its path first in the command, and waits for it.
inline RunResult runProgram (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};
    auto text = process.readAllProcessOutput();
    process.waitForProcessToFinish (120000);
    return { (int) process.getExitCode(), text };
}

// Runs the built torvelle-render with the given arguments and waits for it.
inline RunResult runRenderTool (const juce::StringArray& arguments)
{
    juce::StringArray command { TORVELLE_RENDER_TOOL };
    command.addArray (arguments);
    return runProgram (command);
}

// A command line the tool must refuse: the exit code it gives and a part of its message.
struct RefusedRun
{
    juce::StringArray arguments;
    int exitCode;
    const char* message;
};

// Runs each command line and checks that the tool refuses it as expected, leaving `output` unwritten.
inline void expectRefused (const std::vector<RefusedRun>& runs, const juce::File& output)
{
    for (const auto& run : runs)
    {
        SCOPED_TRACE (run.arguments.joinIntoString (" "));
        const auto result = runRenderTool (run.arguments);
        EXPECT_EQ (result.exitCode, run.exitCode);
        EXPECT_TRUE (result.output.contains (run.message)) << result.output;
        EXPECT_FALSE (output.exists());
    }
}

inline bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(), 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// The samples of a WAV file; none when the file is missing or is no WAV file.
inline juce::AudioBuffer<float> readWavSamples (const juce::File& file)
{
    juce::AudioBuffer<float> audio;
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return audio;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));
    if (reader != nullptr)
    {
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    return audio;
}
} // namespace TorvelleTest
