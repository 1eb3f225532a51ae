/*
 * Runs allFinite and silenceNonFinite over clean blocks of several lengths. It then runs them
 * again with a single infinity or NaN placed at the start, the middle or the end of the block.
 */
#include "core/engine/FiniteSignal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <vector>

// Every finite value passes untouched; every infinity and NaN, wherever it sits in a block
// (the loop runs several samples at once, with a scalar tail), is found and silenced.
TEST (FiniteSignal, SilencesEveryNonFiniteSampleAndNothingElse)
{
    // Signed zeros, the smallest normal and subnormal magnitudes and both extremes must all count
    // as finite.
    const float finite[] { 0.0f, -0.0f, FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, 1.0f, -0.5f };
    const float nonFinite[] { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::signaling_NaN() };

    // Lengths range from one sample to 512 and include odd sizes, so bad samples land both in the
    // multi-sample loop and in its tail.
    for (const int length : { 1, 7, 37, 512 })
    {
        std::vector<float> block (static_cast<size_t> (length));
        for (int i = 0; i < length; ++i)
            block[(size_t) i] = finite[(size_t) i % std::size (finite)];
        const auto untouched = block;
        EXPECT_TRUE (Torvelle::allFinite (block.data(), length));
        // On a clean block the function must report that it changed nothing.
        EXPECT_FALSE (Torvelle::silenceNonFinite (block.data(), length));
        // memcmp compares bits, so -0.0f must keep its sign rather than merely compare equal to
        // zero.
        EXPECT_EQ (0, std::memcmp (block.data(), untouched.data(), block.size() * sizeof (float)));

        // For length 1 all three positions are 0, so the same sample is tested three times.
        for (const int position : { 0, length / 2, length - 1 })
            for (const float bad : nonFinite)
            {
                auto damaged = untouched;
                damaged[(size_t) position] = bad;
                EXPECT_FALSE (Torvelle::allFinite (damaged.data(), length)) << length << " @" << position << ' ' << bad;
                EXPECT_TRUE (Torvelle::silenceNonFinite (damaged.data(), length));
                auto expected = untouched;
                // Only the bad sample becomes +0.0f, and every neighbour keeps its exact bits.
                expected[(size_t) position] = 0.0f;
                EXPECT_EQ (0, std::memcmp (damaged.data(), expected.data(), damaged.size() * sizeof (float))) << length << " @" << position;
            }
    }
}
