#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

namespace Torvelle
{
// The host's position, asked for once per host block and then reported to every sequencer and
// tempo-aware effect of the block (for a VST 2 host each question is a call into the host).
// The later pieces of a host block processed in several pieces see it moved on by the samples before them.
class BlockPlayHead final : public juce::AudioPlayHead
{
public:
    // For hosts that report the position only when the transport changes, as LV2 hosts do: between
    // two reports a playing position moves on by the samples of the blocks in between, and a
    // stopped one holds. Hosts that report every block never see the difference.
    void setCarriesPositionForward (bool shouldCarry) noexcept { carriesForward = shouldCarry; }

    // Reads the host's position for a block of numSamples at sampleRate.
    void readFrom (juce::AudioPlayHead& host, int numSamples, double sampleRate)
    {
        if (auto reported = host.getPosition())
            position = reported;
        else if (carriesForward && position)
            moveOn (samplesSinceRead, sampleRate);
        else
            position = juce::nullopt;

        samplesSinceRead = numSamples;
        offset = 0;
    }

    void setOffset (int offsetSamples) noexcept { offset = offsetSamples; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        auto moved = position;
        if (moved && offset != 0)
            if (const auto time = moved->getTimeInSamples())
                moved->setTimeInSamples (addSaturating (*time, offset));
        return moved;
    }

private:
    static juce::int64 addSaturating (juce::int64 time, juce::int64 samples) noexcept
    {
        return time > std::numeric_limits<juce::int64>::max() - samples ? std::numeric_limits<juce::int64>::max() : time + samples;
    }

    void moveOn (juce::int64 samples, double sampleRate)
    {
        if (! position->getIsPlaying() || samples <= 0)
            return;

        if (const auto time = position->getTimeInSamples())
            position->setTimeInSamples (addSaturating (*time, samples));

        const auto seconds = (double) samples / sampleRate;
        if (const auto timeInSeconds = position->getTimeInSeconds())
            position->setTimeInSeconds (*timeInSeconds + seconds);
        if (const auto ppq = position->getPpqPosition())
            if (const auto bpm = position->getBpm())
                position->setPpqPosition (*ppq + seconds * *bpm / 60.0);
    }

    juce::Optional<PositionInfo> position;
    juce::int64 offset = 0;
    juce::int64 samplesSinceRead = 0;
    bool carriesForward = false;
};
} // namespace Torvelle
