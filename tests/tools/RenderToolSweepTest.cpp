#include "WavFiles.h"
#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using TorvelleTest::readWavSamples;
using TorvelleTest::runRenderTool;
using TorvelleTest::writeWav;

// --sweep moves a parameter before each block as host automation does.
namespace
{
constexpr double sampleRate = 44100.0;
constexpr int length = 88200;  // two seconds
constexpr int window = 1000;   // ten whole periods of the tone, so a steady level measures the same everywhere

// A 441 Hz tone at a steady level.
juce::AudioBuffer<float> tone()
{
    juce::AudioBuffer<float> buffer (2, length);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 441.0 * i / sampleRate));
    return buffer;
}

// Renders the tone through a chain of six THRU slots, fully wet at 0 dB in, whatever the test home holds.
juce::AudioBuffer<float> renderTone (const TorvelleTest::TempFolder& temp, const juce::StringArray& options, const juce::String& name)
{
    const auto input = temp.file ("tone.wav");
    if (! input.existsAsFile())
        writeWav (input, tone(), sampleRate, 32);

    juce::StringArray arguments;
    for (int slot = 0; slot < 6; ++slot)
        arguments.addArray ({ "--set", "fx_type_ctl_" + juce::String (slot) + "=0" });
    arguments.addArray ({ "--set", "Dry_Wet=100", "--set", "Input_Amp=0" });
    arguments.addArray (options);
    arguments.addArray ({ input.getFullPathName(), temp.file (name).getFullPathName() });
    const auto result = runRenderTool (arguments);
    EXPECT_EQ (result.exitCode, 0) << result.output;
    return readWavSamples (temp.file (name));
}

// The first frame at which two renders differ from frame `from` on, or the length when none does.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from, int to)
{
    for (int i = from; i < to; ++i)
        for (int channel = 0; channel < 2; ++channel)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return i;
    return to;
}

int frameAt (double seconds) { return (int) std::lround (seconds * sampleRate); }
} // namespace

TEST (RenderTool, SweepLowersTheLevelSteadilyToWhereSetPutsIt)
{
    TorvelleTest::TempFolder temp;
    const auto swept = renderTone (temp, { "--sweep", "Output_Amp=0:-40@0.25:1.25" }, "swept.wav");
    const auto unchanged = renderTone (temp, {}, "unchanged.wav");
    const auto atEnd = renderTone (temp, { "--set", "Output_Amp=-40" }, "end.wav");
    ASSERT_EQ (swept.getNumSamples(), length);
    ASSERT_EQ (unchanged.getNumSamples(), length);
    ASSERT_EQ (atEnd.getNumSamples(), length);

    // Before its start the parameter keeps its value; from the glide after its end on, the sweep
    // plays exactly what --set of its end value plays.
    EXPECT_EQ (firstDifference (swept, unchanged, 0, frameAt (0.25)), frameAt (0.25));
    EXPECT_EQ (firstDifference (swept, atEnd, frameAt (1.4), length), length);

    // The DC blocker's start has died away after five windows; from there the level only falls.
    for (int start = 5 * window; start + 2 * window <= length; start += window)
        ASSERT_LE (TorvelleTest::rms (swept, start + window, window), TorvelleTest::rms (swept, start, window) * 1.0001f) << start;

    // Halfway through, the output gain is about halfway in decibels: the output stage's glide,
    // which starts again towards every block's new value, trails the line by some 60 ms (2.4 dB).
    const float steady = TorvelleTest::rms (unchanged, frameAt (0.1), window);
    const float halfway = juce::Decibels::gainToDecibels (TorvelleTest::rms (swept, frameAt (0.75) - window / 2, window) / steady);
    EXPECT_NEAR (halfway, -20.0f, 3.5f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (TorvelleTest::rms (swept, length - window, window) / steady), -40.0f, 0.1f);
}

TEST (RenderTool, OfTwoSweepsOfAParameterTheOneStartedLastLeads)
{
    TorvelleTest::TempFolder temp;
    // A jump to -20 dB at 1 s, given first, and a fall from 0 to -40 dB over the first half second.
    const auto swept = renderTone (temp, { "--sweep", "Output Amp=-20:-20@1:1", "--sweep", "Output_Amp=0:-40@0:0.5" }, "swept.wav");
    const auto at40 = renderTone (temp, { "--set", "Output_Amp=-40" }, "40.wav");
    const auto at20 = renderTone (temp, { "--set", "Output_Amp=-20" }, "20.wav");

    EXPECT_EQ (firstDifference (swept, at40, frameAt (0.6), frameAt (1.0)), frameAt (1.0));
    EXPECT_EQ (firstDifference (swept, at20, frameAt (1.1), length), length);
    EXPECT_LT (TorvelleTest::rms (swept, frameAt (0.3), window), TorvelleTest::rms (swept, frameAt (0.1), window) * 0.5f);
}

TEST (RenderTool, BadSweepsHaveClearMessagesAndExitCodes)
{
    TorvelleTest::TempFolder temp;
    writeWav (temp.file ("in.wav"), TorvelleTest::noise (100), sampleRate);
    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();
    const auto syntax = "--sweep needs ID=FROM:TO or ID=FROM:TO@START:END, the times in seconds with START from 0 to END";

    struct Case
    {
        juce::StringArray arguments;
        const char* message;
    };
    const Case cases[] = {
        { { "--sweep", "Output_Amp=0", in, out }, syntax },
        { { "--sweep", "Output_Amp=0:loud", in, out }, syntax },
        { { "--sweep", "Output_Amp=0:-10:-20", in, out }, syntax },
        { { "--sweep", "=0:1", in, out }, syntax },
        { { "--sweep", "Output_Amp=0:-10@1", in, out }, syntax },
        { { "--sweep", "Output_Amp=0:-10@2:1", in, out }, syntax },
        { { "--sweep", "Output_Amp=0:-10@-1:1", in, out }, syntax },
        { { in, out, "--sweep" }, syntax },
        { { "--sweep", "nope=0:1", in, out }, "unknown parameter 'nope'; valid identifiers: x_ctl_0" },
        { { "--sweep", "Dry_Wet=0:150", in, out }, "--sweep of Dry_Wet goes to 150, outside its range 0 to 100" },
        { { "--snapshot", temp.file ("out.png").getFullPathName(), "--sweep", "x_ctl_0=0:1" }, "--sweep plays during a render: it does not go with --snapshot" },
    };
    for (const auto& c : cases)
    {
        const auto result = runRenderTool (c.arguments);
        EXPECT_EQ (result.exitCode, 2) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        EXPECT_FALSE (temp.file ("out.wav").exists());
        EXPECT_FALSE (temp.file ("out.png").exists());
    }

    const auto help = runRenderTool ({ "--help" });
    EXPECT_TRUE (help.output.contains ("--sweep ID=FROM:TO[@START:END]")) << help.output;
}
