#include "DelayLine.h"

namespace Torvelle::dsp
{
void DelayLine::reset (std::int64_t requestedLength)
{
    if (buffer.size() == 0)
        samples = cursor.allocate (buffer, requestedLength, 1);
    else
        buffer.clear();
    cursor.rewind();
}
} // namespace Torvelle::dsp
