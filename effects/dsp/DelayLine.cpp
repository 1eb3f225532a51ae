#include "DelayLine.h"

#include "Numeric.h"

#include <algorithm>
#include <cstdio>

namespace Torvelle::dsp
{
void DelayLine::reset (std::int64_t requestedLength)
{
    if (buffer.size() == 0)
    {
        if (requestedLength > maximumCapacity)
        {
            std::printf ("warning: constraining [data] to < 256MB\n");
            requestedLength = maximumCapacity;
        }
        std::int64_t size = 2;
        while (size < requestedLength)
            size <<= 1;
        if (! buffer.allocate (static_cast<std::size_t> (size)))
        {
            std::fprintf (stderr, "delay memory size error\n");
            size = 2;
            buffer.allocate (static_cast<std::size_t> (size));
        }
        samples = buffer.data();
        capacity = size;
        mask = size - 1;
        maximumDelay = std::max<std::int64_t> (requestedLength, 0);
    }
    else
    {
        buffer.clear();
    }
    position = 0;
    lastWritten = 0;
}

} // namespace Torvelle::dsp
