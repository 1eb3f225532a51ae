#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

namespace Torvelle
{
// The output samples an editor's scope shows, handed from the audio thread to the message thread
// through a lock-free queue. Only the left channel is shown, and only while an editor is open: with
// none, nobody sees it, and feeding it would cost as much as an empty chain's whole signal path.
class ScopeFeed
{
public:
    // About 0.7 s at 48 kHz: far more than the audio of one refresh of the scope.
    static constexpr int capacity = 1 << 15;

    ScopeFeed();

    // Message thread: an editor opens or closes. The first viewer starts from nothing rather than
    // from what played when the last editor closed.
    void addViewer();
    void removeViewer();

    // Audio thread: queues the samples while someone views them; what does not fit is dropped.
    void push (const float* samples, int numSamples) noexcept;

    // Message thread: takes up to maximum queued samples, oldest first; returns how many.
    int pull (float* destination, int maximum) noexcept;

private:
    juce::AbstractFifo fifo { capacity };
    std::vector<float> queue;
    std::atomic<int> viewers { 0 };

    JUCE_DECLARE_NON_COPYABLE (ScopeFeed)
};
} // namespace Torvelle
