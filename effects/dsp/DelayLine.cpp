/*
 * Resets a line through its cursor with one double per slot, keeping the storage pointer it
 * returns.
 */
#include "DelayLine.h"

namespace Torvelle::dsp
{
void DelayLine::reset (std::int64_t requestedLength)
{
    samples = cursor.reset (buffer, requestedLength, 1);
}
} // namespace Torvelle::dsp
