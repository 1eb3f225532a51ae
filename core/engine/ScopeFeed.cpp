/*
 * Carries samples from push on the audio thread to pull on the message thread through an
 * AbstractFifo over a preallocated float vector. The viewer count gates push, so nothing is queued
 * while no editor counts itself in.
 */
#include "ScopeFeed.h"

namespace Torvelle
{
ScopeFeed::ScopeFeed() : queue ((size_t) capacity, 0.0f) {}

void ScopeFeed::addViewer()
{
    // Runs while push is idle, because viewers is still 0, so the stale samples can be discarded
    // from the reading side.
    if (viewers.load() == 0)
        fifo.finishedRead (fifo.getNumReady());
    ++viewers;
}

void ScopeFeed::removeViewer()
{
    --viewers;
}

void ScopeFeed::push (const float* samples, int numSamples) noexcept
{
    if (viewers.load (std::memory_order_acquire) <= 0)
        return;

    // The fifo grants at most the free space, so the excess is dropped; the two blocks handle the
    // wrap at the end of the vector.
    const auto scope = fifo.write (numSamples);
    std::copy (samples, samples + scope.blockSize1, queue.data() + scope.startIndex1);
    std::copy (samples + scope.blockSize1, samples + scope.blockSize1 + scope.blockSize2, queue.data() + scope.startIndex2);
}

int ScopeFeed::pull (float* destination, int maximum) noexcept
{
    const auto scope = fifo.read (maximum);
    std::copy (queue.data() + scope.startIndex1, queue.data() + scope.startIndex1 + scope.blockSize1, destination);
    std::copy (queue.data() + scope.startIndex2, queue.data() + scope.startIndex2 + scope.blockSize2, destination + scope.blockSize1);
    return scope.blockSize1 + scope.blockSize2;
}
} // namespace Torvelle
