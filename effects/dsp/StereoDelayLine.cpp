#include "StereoDelayLine.h"

namespace Torvelle::dsp
{
void StereoDelayLine::reset (std::int64_t requestedLength)
{
    if (buffer.size() == 0)
        samples = cursor.allocate (buffer, requestedLength, 2);
    else
        buffer.clear();
    cursor.rewind();
}
} // namespace Torvelle::dsp
