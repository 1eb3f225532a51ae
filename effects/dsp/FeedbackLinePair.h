#pragma once

#include "DelayLine.h"

#include <algorithm>
#include <cassert>

namespace Torvelle::dsp
{
// The two lines of a stereo feedback loop, written and advanced together and read with one cubic
// tap per sample, whose feedback path saturates what the lines give. The saturation is the costly
// part. Over a stretch shorter than the delay every read lands before the stretch's first write,
// so the reads and the saturation calls then run in passes of their own, ahead of the feedback
// loop; a stretch whose delay comes closer runs sample by sample. Either way every value is the
// one the plain per-sample loop computes.
struct FeedbackLinePair
{
    static constexpr int stretch = 32;

    // Whether a stretch's reads at this delay may be taken before its writes.
    static bool readsAheadAt (const DelayLine& line, double delay) noexcept
    {
        const double clamped = std::min (delay, static_cast<double> (line.getMaximumDelay()));
        return line.getMaximumDelay() + stretch + 4 < line.getCapacity() && clamped >= static_cast<double> (stretch + 4);
    }

    // Runs n <= stretch samples: saturate (k, value) shapes one line's output of sample k, and
    // feedBack (k, left, right, saturatedLeft, saturatedRight) closes the loop of sample k,
    // writing and advancing both lines.
    template <typename Saturate, typename FeedBack>
    static void run (const DelayLine& left, const DelayLine& right, const double* delays, int n, bool readAhead,
                     Saturate&& saturate, FeedBack&& feedBack)
    {
        if (! readAhead)
        {
            for (int k = 0; k < n; ++k)
            {
                assert (left.movesWith (right));
                const auto tap = left.cubicTap (delays[k]);
                const double vL = left.readCubic (tap);
                const double vR = right.readCubic (tap);
                feedBack (k, vL, vR, saturate (k, vL), saturate (k, vR));
            }
            return;
        }

        double delayedL[stretch], delayedR[stretch], saturatedL[stretch], saturatedR[stretch];
        for (int k = 0; k < n; ++k)
        {
            const auto tap = left.cubicTapAhead (delays[k], k);
            delayedL[k] = left.readCubic (tap);
            delayedR[k] = right.readCubic (tap);
        }
        for (int k = 0; k < n; ++k)
        {
            saturatedL[k] = saturate (k, delayedL[k]);
            saturatedR[k] = saturate (k, delayedR[k]);
        }
        for (int k = 0; k < n; ++k)
            feedBack (k, delayedL[k], delayedR[k], saturatedL[k], saturatedR[k]);
    }
};
} // namespace Torvelle::dsp
