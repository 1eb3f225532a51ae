/*
 * Tests a feed of float samples that a scope view reads. push appends samples, pull copies out up
 * to the count asked for and returns how many it gave, and addViewer and removeViewer decide
 * whether pushed samples are kept at all.
 */
#include "core/engine/ScopeFeed.h"

#include <gtest/gtest.h>

#include <numeric>

using Torvelle::ScopeFeed;

TEST (ScopeFeed, CarriesSamplesInOrderOnlyWhileViewed)
{
    ScopeFeed feed;
    std::vector<float> ramp (3000);
    std::iota (ramp.begin(), ramp.end(), 1.0f);
    std::vector<float> taken (4000, 0.0f);

    feed.push (ramp.data(), 100);
    EXPECT_EQ (feed.pull (taken.data(), (int) taken.size()), 0) << "nobody views it";

    feed.addViewer();
    feed.push (ramp.data(), 1000);
    feed.push (ramp.data() + 1000, 2000);
    ASSERT_EQ (feed.pull (taken.data(), 2500), 2500);
    // 2500 of the 3000 pushed samples were already taken, so asking for 1000 more returns only the
    // 500 left.
    ASSERT_EQ (feed.pull (taken.data() + 2500, 1000), 500);
    taken.resize (3000);
    EXPECT_EQ (taken, ramp);

    // Samples left when the last viewer goes are not shown to the next one.
    feed.push (ramp.data(), 10);
    feed.removeViewer();
    feed.addViewer();
    EXPECT_EQ (feed.pull (taken.data(), 100), 0);
}

TEST (ScopeFeed, DropsWhatDoesNotFitInsteadOfWaiting)
{
    ScopeFeed feed;
    feed.addViewer();
    std::vector<float> block (4096, 0.25f), taken (ScopeFeed::capacity * 2);
    for (int i = 0; i < 20; ++i)
        feed.push (block.data(), (int) block.size());

    const int kept = feed.pull (taken.data(), (int) taken.size());
    // Twenty blocks of 4096 overflow the feed, yet what is kept lies within one block of the
    // capacity and stays below it.
    EXPECT_GT (kept, ScopeFeed::capacity - 4096 - 1);
    EXPECT_LT (kept, ScopeFeed::capacity);
}
