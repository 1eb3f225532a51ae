#pragma once

#include "effects/dsp/TempoLimits.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace Torvelle
{
// The Standalone application's own musical transport, which the plug-in sees as its host's play
// head: a tempo, play and stop, and a position in 4/4 that the audio device's blocks move on while
// it plays and that holds while it is stopped.
//
// The message thread sets the tempo and the play state and asks for a return to zero; all three
// reach the audio thread through atomics. The audio thread alone owns the position: it reports it
// to the plug-in during a block and moves it on after the block.
class StandaloneTransport final : public juce::AudioPlayHead
{
public:
    static constexpr double minimumBpm = dsp::minimumTempo;
    static constexpr double maximumBpm = 300.0;
    static constexpr double defaultBpm = 120.0;

    // Message thread. A tempo is held to minimumBpm ... maximumBpm; one that is not a finite
    // number leaves the tempo as it was.
    void setBpm (double newBpm) noexcept;
    double getBpm() const noexcept { return bpm.load(); }
    void setPlaying (bool shouldPlay) noexcept { playing.store (shouldPlay); }
    bool isPlaying() const noexcept { return playing.load(); }
    // The position starts again from zero with the next block, playing or not.
    void returnToZero() noexcept { returnRequests.fetch_add (1); }
    // Where the last block left the position, in quarter notes, for the bar's readout.
    double getLastPpqPosition() const noexcept { return lastPpqPosition.load(); }

    // Audio thread, or any thread while the device is stopped: the rate the position counts in.
    void setSampleRate (double newSampleRate) noexcept;

    // Audio thread: moves the position on by a block the plug-in has just played.
    void advance (int numSamples) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    std::atomic<double> bpm { defaultBpm };
    std::atomic<bool> playing { false };
    std::atomic<juce::uint32> returnRequests { 0 };
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<double> lastPpqPosition { 0.0 };

    // The audio thread's own. The beats are counted from the last change of tempo or rate, so that
    // at a steady tempo they are the exact measure of the samples and rounding never piles up.
    juce::int64 timeInSamples = 0;
    double ppqPosition = 0.0;
    juce::int64 samplesAtLastChange = 0;
    double ppqAtLastChange = 0.0;
    double countingBpm = defaultBpm;
    double countingRate = 44100.0;
    juce::uint32 returnsDone = 0;
};
} // namespace Torvelle
