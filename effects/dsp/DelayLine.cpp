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

double DelayLine::readStep (double delay) const noexcept
{
    const double c = std::min (std::max (delay - 0.5, minimumDelay()), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    return at (static_cast<std::int64_t> (r));
}

double DelayLine::readLinear (double delay) const noexcept
{
    const double c = std::min (std::max (delay, minimumDelay()), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    const double a = r - static_cast<double> (i);
    const double y0 = at (i);
    const double y1 = at (i + 1);
    return y0 + (y1 - y0) * a;
}

double DelayLine::readCubic (double delay) const noexcept
{
    const double c = std::min (std::max (delay, minimumDelay() + 1.0), static_cast<double> (maximumDelay));
    const double r = static_cast<double> (position + capacity) - c;
    const auto i = static_cast<std::int64_t> (r);
    const double a = r - static_cast<double> (i);
    const double w0 = at (i);
    const double x1 = at (i + 1);
    const double y2 = at (i + 2);
    const double z3 = at (i + 3);
    const double f0 = z3 - y2 - w0 + x1;
    const double f1 = w0 - x1 - f0;
    const double f2 = y2 - w0;
    return f0 * (a * a * a) + f1 * (a * a) + f2 * a + x1;
}
} // namespace Torvelle::dsp
