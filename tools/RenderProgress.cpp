/*
 * Shows a render's progress as one terminal line: update throttles the redraws and writes the
 * line, describe works out its text from frames done, total frames, sample rate and elapsed time,
 * and clockTime formats the seconds left.
 */
#include "RenderProgress.h"

#include <cmath>

namespace Torvelle::render
{
namespace
{
// Redraws come at most every 200 ms, except the final one, which is always drawn.
constexpr double refreshIntervalMs = 200.0;

juce::String clockTime (double seconds)
{
    // Rounds up and clamps at zero: 75.2 s gives "1:16", 3725 s gives "1:02:05" and a negative
    // time gives "0:00".
    const auto total = (juce::int64) std::ceil (juce::jmax (0.0, seconds));
    const auto hours = total / 3600, minutes = total / 60 % 60, remaining = total % 60;
    juce::String text;
    if (hours > 0)
        text << hours << ':' << juce::String (minutes).paddedLeft ('0', 2);
    else
        text << minutes;
    return text << ':' << juce::String (remaining).paddedLeft ('0', 2);
}
} // namespace

RenderProgress::RenderProgress (std::ostream& terminalToUse)
    : terminal (terminalToUse), startMs (juce::Time::getMillisecondCounterHiRes())
{
}

void RenderProgress::update (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate)
{
    const auto nowMs = juce::Time::getMillisecondCounterHiRes();
    const bool complete = framesDone >= totalFrames;
    if (! complete && nowMs - lastShownMs < refreshIntervalMs)
        return;
    lastShownMs = nowMs;

    // "\r" returns to the start of the line and "\033[K" clears what a longer earlier text left.
    terminal << '\r' << describe (framesDone, totalFrames, sampleRate, (nowMs - startMs) / 1000.0) << "\033[K";
    if (complete)
        terminal << '\n';
    terminal.flush();
}

juce::String RenderProgress::describe (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate,
                                       double elapsedSeconds)
{
    // Example: 441000 of 1764000 frames at 44100 Hz after 2 s gives 25% done, 5.0x real time and 6
    // s left, shown as 0:06; with no total frames the share counts as complete.
    const double share = totalFrames > 0 ? (double) framesDone / (double) totalFrames : 1.0;
    // A render that has barely started has no speed yet; a millisecond keeps the division finite.
    const double elapsed = juce::jmax (elapsedSeconds, 0.001);
    const double speed = (double) framesDone / sampleRate / elapsed;
    const double secondsLeft = framesDone > 0 ? elapsed * (double) (totalFrames - framesDone) / (double) framesDone : 0.0;

    juce::String text;
    text << (int) std::floor (share * 100.0) << "% done, " << juce::String (speed, 1) << "x real time, ";
    if (framesDone > 0)
        text << clockTime (secondsLeft) << " left";
    else
        text << "time left unknown";
    return text;
}
} // namespace Torvelle::render
