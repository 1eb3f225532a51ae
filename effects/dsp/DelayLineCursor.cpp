/*
 * Implements the cursor's reset: it rewinds, then either clears storage already held or allocates
 * a power-of-two capacity, falling back to two slots if allocation fails.
 */
#include "DelayLineCursor.h"

#include <cstdio>

namespace Torvelle::dsp
{
double* DelayLineCursor::reset (ZeroPageBlock& storage, std::int64_t requestedLength, int valuesPerSlot)
{
    rewind();
    // Later resets ignore requestedLength and keep the first capacity and maximum delay.
    if (storage.size() > 0)
    {
        storage.clear();
        return storage.data();
    }

    if (requestedLength > maximumCapacity)
    {
        std::printf ("warning: constraining [data] to < 256MB\n");
        requestedLength = maximumCapacity;
    }
    // Smallest power of two at least the request, never below 2: 1000 gives 1024, so the mask 1023
    // wraps indices.
    std::int64_t size = 2;
    while (size < requestedLength)
        size <<= 1;
    if (! storage.allocate (static_cast<std::size_t> (size * valuesPerSlot)))
    {
        std::fprintf (stderr, "delay memory size error\n");
        size = 2;
        storage.allocate (static_cast<std::size_t> (size * valuesPerSlot));
    }
    capacity = size;
    mask = size - 1;
    // A negative request gives a maximum delay of 0.
    maximumDelay = std::max<std::int64_t> (requestedLength, 0);
    return storage.data();
}
} // namespace Torvelle::dsp
