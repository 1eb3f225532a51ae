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
    void readFrom (juce::AudioPlayHead& host)
    {
        position = host.getPosition();
        offset = 0;
    }

    void setOffset (int offsetSamples) noexcept { offset = offsetSamples; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        auto moved = position;
        if (moved && offset != 0)
            if (const auto time = moved->getTimeInSamples())
                moved->setTimeInSamples (*time > std::numeric_limits<juce::int64>::max() - offset
                                             ? std::numeric_limits<juce::int64>::max()
                                             : *time + offset);
        return moved;
    }

private:
    juce::Optional<PositionInfo> position;
    juce::int64 offset = 0;
};
} // namespace Torvelle
