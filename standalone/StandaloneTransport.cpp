/*
 * Keeps the standalone play head's position in samples and quarter notes. The message thread sets
 * tempo, play state and return requests through atomics. Each audio block calls advance, which
 * applies those requests and then publishes the position for the readout. getPosition reports the
 * position together with 4/4 bar data.
 */
#include "StandaloneTransport.h"

#include <cmath>

namespace Torvelle
{
namespace
{
constexpr int beatsPerBar = 4;
} // namespace

void StandaloneTransport::setBpm (double newBpm) noexcept
{
    if (std::isfinite (newBpm))
        bpm.store (juce::jlimit (minimumBpm, maximumBpm, newBpm));
}

void StandaloneTransport::setSampleRate (double newSampleRate) noexcept
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate.store (newSampleRate);
}

void StandaloneTransport::advance (int numSamples) noexcept
{
    const auto requests = returnRequests.load();
    // Any unseen increment of the request counter resets the position once, even while stopped.
    if (requests != returnsDone)
    {
        returnsDone = requests;
        timeInSamples = samplesAtLastChange = 0;
        ppqPosition = ppqAtLastChange = 0.0;
    }
    else if (playing.load() && numSamples > 0)
    {
        // A new tempo moves the beats on from where they are.
        const auto newBpm = bpm.load();
        const auto newRate = sampleRate.load();
        if (newBpm != countingBpm || newRate != countingRate)
        {
            samplesAtLastChange = timeInSamples;
            ppqAtLastChange = ppqPosition;
            countingBpm = newBpm;
            countingRate = newRate;
        }
        timeInSamples += numSamples;
        // At 120 bpm and 44100 Hz, 44100 samples past the anchor add 1 s * 120 / 60 = 2 quarter
        // notes.
        ppqPosition = ppqAtLastChange + (double) (timeInSamples - samplesAtLastChange) / countingRate * countingBpm / 60.0;
    }
    lastPpqPosition.store (ppqPosition);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> StandaloneTransport::getPosition() const
{
    // Quarter note 9.5 gives bar 2, whose start is reported as quarter note 8.
    const auto barCount = (juce::int64) std::floor (ppqPosition / beatsPerBar);

    PositionInfo info;
    info.setBpm (bpm.load());
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setTimeInSamples (timeInSamples);
    info.setTimeInSeconds ((double) timeInSamples / sampleRate.load());
    info.setPpqPosition (ppqPosition);
    info.setPpqPositionOfLastBarStart ((double) (barCount * beatsPerBar));
    info.setBarCount (barCount);
    info.setIsPlaying (playing.load());
    return info;
}
} // namespace Torvelle
