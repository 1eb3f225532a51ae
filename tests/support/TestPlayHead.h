#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TorvelleTest
{
// A host transport playing from a start position at a fixed tempo.
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! reportsPosition)
            return {};
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (time);
        info.setIsPlaying (true);
        return info;
    }

    double bpm = 120.0;
    juce::int64 time = 0;
    bool reportsPosition = true;
};
} // namespace TorvelleTest
