#pragma once

#include "core/engine/ScopeFeed.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>

namespace Torvelle
{
// The footer's output scope: a scrolling waveform of the samples the processor hands over. The
// editor's refresh hands them on, and the scope repaints only when its picture changes, so that an
// editor showing nothing new, or only silence, costs nothing.
class ScopeView final : public juce::AudioVisualiserComponent
{
public:
    explicit ScopeView (ScopeFeed& feed);

    // Takes the samples handed over since the last call; true when the picture changed.
    bool takeNewSamples();
    // Takes them and repaints if the picture changed.
    void refresh();

private:
    ScopeFeed& feed;
    std::array<float, 2048> chunk {};
    // Samples of silence shown one after another, up to the whole width: once the scope is flat,
    // more silence changes nothing.
    int silenceShown = 0;
};
} // namespace Torvelle
