/*
 * Sizes the shared cursor and its interleaved storage, two doubles a slot.
 */
#include "StereoDelayLine.h"

namespace Torvelle::dsp
{
void StereoDelayLine::reset (std::int64_t requestedLength)
{
    samples = cursor.reset (buffer, requestedLength, 2);
}
} // namespace Torvelle::dsp
