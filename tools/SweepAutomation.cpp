/*
 * Resolves the --sweep options once, in attach, and then moves their parameters before each block,
 * in moveTo; attach must run first, and each call clears and rebuilds the tracks. Sweeps of one
 * parameter share a track, so moveTo sets each parameter at most once per call, and only when its
 * normalised value has changed since the last one it sent. A sweep that fails stops attach at
 * once, leaving the tracks built so far.
 */
#include "SweepAutomation.h"

#include "RenderSession.h"

#include <algorithm>

namespace Torvelle::render
{
namespace
{
// The sweep's value at a time: a straight line from its start to its end, then its last value.
double valueAt (const ParameterSweep& sweep, double seconds, double renderSeconds)
{
    const double end = sweep.endSeconds.value_or (renderSeconds);
    // moveTo only asks for times at or after the sweep's start, so an end at or before the start
    // gives the sweep's end value at once and the division below never sees zero.
    if (seconds >= end)
        return sweep.to;
    // For example, a sweep from 0 to 10 that starts at 2 s and ends at 6 s gives 5 at 4 s.
    return sweep.from + (sweep.to - sweep.from) * (seconds - sweep.startSeconds) / (end - sweep.startSeconds);
}
} // namespace

Outcome SweepAutomation::attach (juce::AudioProcessor& processor, const std::vector<ParameterSweep>& sweeps)
{
    swept.clear();
    for (const auto& sweep : sweeps)
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        if (auto outcome = findParameter (processor, sweep.parameter, parameter); outcome.code != success)
            return outcome;

        const auto range = rangeOf (*parameter);
        for (const double end : { sweep.from, sweep.to })
            if (end < range.start || end > range.end)
                return { usageError, "--sweep of " + sweep.parameter + " goes to " + juce::String (end) + ", outside its range "
                                         + juce::String (range.start) + " to " + juce::String (range.end) };

        auto same = std::find_if (swept.begin(), swept.end(), [parameter] (const auto& other) { return other.parameter == parameter; });
        if (same == swept.end())
            same = swept.insert (swept.end(), SweptParameter { parameter, range, {} });
        same->sweeps.push_back (sweep);
    }
    return {};
}

void SweepAutomation::moveTo (juce::int64 frame, juce::int64 totalFrames, double sampleRate)
{
    const double seconds = (double) frame / sampleRate;
    for (auto& track : swept)
    {
        // The sweep that started last, the later given of two that started together.
        const ParameterSweep* leading = nullptr;
        for (const auto& sweep : track.sweeps)
            if (sweep.startSeconds <= seconds && (leading == nullptr || sweep.startSeconds >= leading->startSeconds))
                leading = &sweep;
        if (leading == nullptr)
            continue;

        const float normalised = track.range.convertTo0to1 ((float) valueAt (*leading, seconds, (double) totalFrames / sampleRate));
        // lastSent starts empty, so the first value of each track is always sent, whatever it is.
        if (normalised == track.lastSent)
            continue;
        track.parameter->setValueNotifyingHost (normalised);
        track.lastSent = normalised;
        if (onChange)
            onChange (leading->parameter);
    }
}
} // namespace Torvelle::render
