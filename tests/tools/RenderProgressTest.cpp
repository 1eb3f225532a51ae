/*
 * Tests the render tool's progress line: the text describe builds from samples done, total, sample
 * rate and elapsed time, how update rewrites a single terminal line and ends it, how often it may
 * rewrite, and that the tool shows the line only on a terminal. RenderProgress writes to whatever
 * std::ostream it is given, so the first three tests read the text back from an ostringstream.
 */
#include "RenderProgress.h"
#include "support/ProcessorHarness.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"
#include "support/TerminalRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

using Torvelle::render::RenderProgress;

TEST (RenderProgress, DescribesShareSpeedAndTimeLeft)
{
    constexpr juce::int64 minute = 48000 * 60;
    struct Case
    {
        juce::int64 done, total;
        double elapsedSeconds;
        const char* text;
    };
    // Worked: 15 of 30 minutes in 60 s renders 15 minutes of audio per minute, 15.0x, and the
    // other 15 minutes take 1:00 at that speed. 48000 samples in 1 s is 1.0x, leaving 7199 s,
    // shown as 1:59:59. 30 minutes in 17.6 s is 1800 / 17.6 = 102.3x. With nothing done and no
    // time passed the speed is 0.0x and the time left unknown.
    const Case cases[] = {
        { 0, 30 * minute, 0.0, "0% done, 0.0x real time, time left unknown" },
        { 15 * minute, 30 * minute, 60.0, "50% done, 15.0x real time, 1:00 left" },
        { 24000, 72000, 0.25, "33% done, 2.0x real time, 0:01 left" },
        { minute / 60, 120 * minute, 1.0, "0% done, 1.0x real time, 1:59:59 left" },
        { 30 * minute, 30 * minute, 17.6, "100% done, 102.3x real time, 0:00 left" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (RenderProgress::describe (c.done, c.total, 48000.0, c.elapsedSeconds), c.text);
}

TEST (RenderProgress, RewritesOneLineAndEndsItWhenComplete)
{
    std::ostringstream terminal;
    RenderProgress progress (terminal);
    progress.update (1000, 48000, 48000.0);
    progress.update (48000, 48000, 48000.0);

    const auto text = juce::String (terminal.str());
    // Each line starts with a carriage return so that it overwrites the one before; 1000 of 48000
    // samples shows as 2%.
    EXPECT_TRUE (text.startsWith ("\r2% done, ")) << text;
    EXPECT_TRUE (text.contains ("\r100% done, ")) << text;
    // The escape sequence clears whatever a longer earlier line left behind, and the newline comes
    // only with completion, so it must be the last character and the only newline.
    EXPECT_TRUE (text.endsWith (" left\033[K\n")) << text;
    EXPECT_EQ (text.indexOfChar ('\n'), text.length() - 1) << text;
}

// The line is rewritten five times a second at most: of a burst of updates only the first shows,
// the next shows once 200 ms have passed, and the complete one always shows.
TEST (RenderProgress, RewritesTheLineAtMostEvery200Milliseconds)
{
    std::ostringstream terminal;
    RenderProgress progress (terminal);
    const auto linesShown = [&terminal]
    {
        const auto text = terminal.str();
        // Counts carriage returns, one for each line written.
        return (double) std::count (text.begin(), text.end(), '\r');
    };
    constexpr juce::int64 total = 48000 * 60;

    const auto burstStart = juce::Time::getMillisecondCounterHiRes();
    for (juce::int64 done = 1; done <= 1000; ++done)
        progress.update (done, total, 48000.0);
    const auto burstMs = juce::Time::getMillisecondCounterHiRes() - burstStart;
    // Lines shown 200 ms apart or more; on a busy machine the burst itself may last that long.
    EXPECT_GE (linesShown(), 1.0);
    // At most one line for each full 200 ms the burst lasted, plus the first.
    EXPECT_LE (linesShown(), 1.0 + std::floor (burstMs / 200.0)) << "in " << burstMs << " ms";

    const auto beforeQuiet = linesShown();
    // Just over the 200 ms limit, so the next update must write a line.
    std::this_thread::sleep_for (std::chrono::milliseconds (210));
    progress.update (2000, total, 48000.0);
    EXPECT_EQ (linesShown(), beforeQuiet + 1.0) << "an update after 200 ms without one shows";

    progress.update (total, total, 48000.0);
    EXPECT_EQ (linesShown(), beforeQuiet + 2.0) << "the complete render shows at once";
    EXPECT_TRUE (juce::String (terminal.str()).endsWith ("\n"));
}

// On a terminal the render shows its progress on standard error; through pipes, as in scripts,
// the tool's output is what it always was. --quiet leaves nothing but errors on either.
TEST (RenderTool, ShowsProgressOnlyOnATerminal)
{
    TorvelleTest::TempFolder temp;
    ASSERT_TRUE (TorvelleTest::writeFloatWav (temp.file ("in.wav"), TorvelleTest::noise (96000, 0.3f), 48000.0));
    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();
    const auto wrote = "wrote " + out + "\n";

    // On a terminal the progress line and the usual "wrote" message are kept apart: progress
    // reaches the terminal while standard output holds only the message.
    const auto terminal = TorvelleTest::runOnTerminal (TORVELLE_RENDER_TOOL, { in, out });
    EXPECT_EQ (terminal.exitCode, 0) << terminal.terminal;
    for (const auto* expected : { "\r100% done, ", "x real time, ", "0:00 left" })
        EXPECT_NE (terminal.terminal.find (expected), std::string::npos) << terminal.terminal;
    EXPECT_EQ (terminal.standardOutput, wrote.toStdString());

    const auto quietTerminal = TorvelleTest::runOnTerminal (TORVELLE_RENDER_TOOL, { "--quiet", in, out });
    EXPECT_EQ (quietTerminal.exitCode, 0);
    EXPECT_EQ (quietTerminal.terminal, "");
    EXPECT_EQ (quietTerminal.standardOutput, "");

    const auto piped = TorvelleTest::runRenderTool ({ in, out });
    EXPECT_EQ (piped.exitCode, 0);
    EXPECT_EQ (piped.output, wrote);

    const auto quietPiped = TorvelleTest::runRenderTool ({ "--quiet", in, out });
    EXPECT_EQ (quietPiped.exitCode, 0);
    EXPECT_EQ (quietPiped.output, "");
    EXPECT_EQ (TorvelleTest::readWavSamples (temp.file ("out.wav")).getNumSamples(), 96000);

    // A missing input still fails with exit code 1 and prints an error under --quiet, and no
    // progress line appears before it.
    const auto quietFailure = TorvelleTest::runOnTerminal (TORVELLE_RENDER_TOOL, { "--quiet", temp.file ("missing.wav").getFullPathName(), out });
    EXPECT_EQ (quietFailure.exitCode, 1);
    EXPECT_NE (quietFailure.terminal.find ("torvelle-render: cannot read "), std::string::npos) << quietFailure.terminal;
    EXPECT_EQ (quietFailure.terminal.find ("% done"), std::string::npos) << quietFailure.terminal;
}
