#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Torvelle
{
// Reports the host's position moved on by a number of samples, for the later pieces of a
// host block that is processed in several pieces.
class OffsetPlayHead final : public juce::AudioPlayHead
{
public:
    OffsetPlayHead (juce::AudioPlayHead* hostPlayHead, int offsetSamples) noexcept
        : host (hostPlayHead), offset (offsetSamples) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        auto position = host->getPosition();
        if (position && offset != 0)
            if (const auto time = position->getTimeInSamples())
                position->setTimeInSamples (*time + offset);
        return position;
    }

private:
    juce::AudioPlayHead* host;
    int offset;
};
} // namespace Torvelle
