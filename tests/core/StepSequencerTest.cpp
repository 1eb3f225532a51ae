/*
 * Tests a step sequencer that writes one value per sample, choosing the step from the host play
 * head's sample position and tempo together with the divisions per bar, the step count and the
 * direction: 0 forwards, 1 backwards and 2 random, going by the cases. makeSequencer stores k / 16
 * in step k, and stepOf rounds that back, so every rendered sample shows which step produced it.
 * renderSteps advances the play head block by block as a host would, so the step must stay
 * continuous across block edges.
 */
#include "core/engine/StepSequencer.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <utility>

using Torvelle::StepSequencer;
using TorvelleTest::TestPlayHead;

namespace
{
// Step k holds k / 16, so every rendered value names the step that produced it.
StepSequencer makeSequencer (double sampleRate, int divisions, int steps, int direction)
{
    StepSequencer sequencer;
    sequencer.setSampleRate (sampleRate);
    sequencer.setDivisions (divisions);
    sequencer.setSteps (steps);
    sequencer.setDirection (direction);
    for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        sequencer.setValue (step, (float) step / 16.0f);
    return sequencer;
}

int stepOf (float value)
{
    // Multiplying by 16 undoes the k / 16 encoding; rounding absorbs any float error.
    return (int) std::lround (value * 16.0f);
}

// Renders host blocks from the play head's position on and returns one step per sample.
std::vector<int> renderSteps (StepSequencer& sequencer, TestPlayHead* playHead, int numSamples, int blockSize = 512)
{
    std::vector<int> steps;
    std::vector<float> block ((size_t) blockSize);
    for (int start = 0; start < numSamples; start += blockSize)
    {
        // The final block may be shorter than blockSize.
        const int length = std::min (blockSize, numSamples - start);
        sequencer.render (block.data(), length, playHead);
        for (int i = 0; i < length; ++i)
            steps.push_back (stepOf (block[(size_t) i]));
        // Only moved on for a block still to come: the last may end past the 64-bit range.
        if (playHead != nullptr && start + length < numSamples)
            playHead->time += length;
    }
    return steps;
}
} // namespace

TEST (StepSequencer, StepsFollowTheHostPosition)
{
    struct Case
    {
        const char* name;
        double bpm, sampleRate;
        int divisions, steps, direction;
        juce::int64 start;
        std::vector<std::pair<juce::int64, int>> positionAndStep;
    };
    // Starting mid-song: 48000 Hz at 120 bpm gives 96000 samples a bar and 12000 a step at 8
    // divisions, and 1000000 / 12000 is 83.3, which is step 3 of 16. Pre-roll positions below zero
    // stay on the first step, which is the last step, 7 of 8, when playing backwards.
    const Case cases[] = {
        // 44100 * 60 / 120 * 4 / 16 gives 5512 samples per step, not 5512.5.
        { "sixteenths forwards", 120.0, 44100.0, 16, 16, 0, 0,
          { { 0, 0 }, { 5511, 0 }, { 5512, 1 }, { 11023, 1 }, { 11024, 2 }, { 88191, 15 }, { 88192, 0 } } },
        { "sixteenths backwards", 120.0, 44100.0, 16, 16, 1, 0,
          { { 0, 15 }, { 5511, 15 }, { 5512, 14 }, { 88191, 0 }, { 88192, 15 } } },
        { "quarter notes over four steps", 120.0, 44100.0, 4, 4, 0, 0,
          { { 0, 0 }, { 22049, 0 }, { 22050, 1 }, { 66150, 3 }, { 88199, 3 }, { 88200, 0 } } },
        { "pre-roll forwards", 120.0, 44100.0, 16, 16, 0, -20000, { { -20000, 0 }, { -1, 0 }, { 0, 0 }, { 5512, 1 } } },
        { "pre-roll backwards", 120.0, 44100.0, 16, 8, 1, -20000, { { -20000, 7 }, { -1, 7 }, { 0, 7 }, { 5512, 6 } } },
        // 11760 samples per step, yet 11760 * (1 / 11760) falls just below 1 in double precision.
        { "boundary one sample late", 60.0, 44100.0, 15, 16, 0, 0, { { 11759, 0 }, { 11760, 0 }, { 11761, 1 }, { 23520, 1 }, { 23521, 2 }, { 35280, 3 } } },
        { "two steps", 120.0, 44100.0, 16, 2, 0, 0, { { 0, 0 }, { 5512, 1 }, { 11024, 0 }, { 16536, 1 } } },
        { "direction outside the range plays forwards", 120.0, 44100.0, 16, 16, 7, 0, { { 0, 0 }, { 5512, 1 } } },
        { "starting mid-song", 120.0, 48000.0, 8, 16, 0, 1000000, { { 1000000, 3 }, { 1007999, 3 }, { 1008000, 4 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto sequencer = makeSequencer (c.sampleRate, c.divisions, c.steps, c.direction);
        TestPlayHead playHead;
        playHead.bpm = c.bpm;
        playHead.time = c.start;

        // Renders from the start up to the furthest position any check names.
        juce::int64 last = c.start;
        for (const auto& [position, step] : c.positionAndStep)
            last = std::max (last, position);
        // Plus one so that the furthest position is rendered too.
        const auto steps = renderSteps (sequencer, &playHead, (int) (last - c.start + 1));

        for (const auto& [position, step] : c.positionAndStep)
            EXPECT_EQ (steps[(size_t) (position - c.start)], step) << "at sample " << position;
    }
}

TEST (StepSequencer, WithoutPlayHeadEveryBlockStartsAgainAtZero)
{
    // Blocks shorter than a step stay on step 0; a longer block reaches step 1 before starting again.
    for (const int blockSize : { 512, 6000 })
    {
        SCOPED_TRACE ("block " + std::to_string (blockSize));
        auto sequencer = makeSequencer (44100.0, 16, 16, 0);
        // Three blocks with no play head, each starting again from step 0.
        const auto steps = renderSteps (sequencer, nullptr, 3 * blockSize, blockSize);
        for (size_t i = 0; i < steps.size(); ++i)
            ASSERT_EQ (steps[i], i % (size_t) blockSize < 5512 ? 0 : 1) << i;
    }
}

TEST (StepSequencer, PlayHeadWithoutPositionKeepsTheLastOne)
{
    auto sequencer = makeSequencer (44100.0, 16, 16, 0);
    TestPlayHead playHead;
    // 5512 * 3 = 16536 samples, the start of step 3.
    playHead.time = 5512 * 3;
    EXPECT_EQ (renderSteps (sequencer, &playHead, 512).front(), 3);

    // A play head that reports no position at time 0 would give step 0 if that position were read,
    // so step 3 shows the last position is kept.
    playHead.reportsPosition = false;
    playHead.time = 0;
    EXPECT_EQ (renderSteps (sequencer, &playHead, 512).front(), 3);
}

TEST (StepSequencer, AbsurdTempoNeitherDividesByZeroNorStalls)
{
    auto sequencer = makeSequencer (44100.0, 16, 16, 2);
    TestPlayHead playHead;
    // At this tempo a step is far shorter than a sample, and direction 2 is used; the steps must
    // still fall in 0 to 15.
    playHead.bpm = 1.0e9;
    const auto steps = renderSteps (sequencer, &playHead, 4096);
    for (const int step : steps)
        ASSERT_TRUE (step >= 0 && step < 16);
}

TEST (StepSequencer, RandomStepsHoldWithinARawStepAndCoverTheSequenceEvenly)
{
    // At 1000 Hz and 999 bpm a sixteenth lasts 15 samples, so thousands of raw steps render quickly.
    constexpr int samplesPerStep = 15, steps = 5, rawSteps = 10000;
    // 60000 / 999 is about 60.06 samples a beat, 240.24 a bar and 15.015 a sixteenth, which gives
    // 15 samples per step.
    auto sequencer = makeSequencer (1000.0, 16, steps, 2);
    TestPlayHead playHead;
    playHead.bpm = 999.0;
    // Starting at position 1 puts raw step r at rendered indices 15r - 1 up to 15r + 13, which is
    // why the loop below subtracts one.
    playHead.time = 1;
    const auto rendered = renderSteps (sequencer, &playHead, samplesPerStep * rawSteps - 1, 64);

    std::map<int, int> counts;
    for (int raw = 0; raw < rawSteps; ++raw)
    {
        const auto first = (size_t) std::max (0, raw * samplesPerStep - 1);
        const int step = rendered[first];
        for (size_t i = first; i < (size_t) (raw + 1) * samplesPerStep - 1; ++i)
            ASSERT_EQ (rendered[i], step) << "raw step " << raw;
        ++counts[step];
    }

    // All five steps appear and no others.
    ASSERT_EQ (counts.size(), (size_t) steps);
    for (const auto& [step, count] : counts)
    {
        EXPECT_GE (step, 0);
        EXPECT_LT (step, steps);
        // 2000 expected per step, with a standard deviation of 40.
        EXPECT_NEAR (count, rawSteps / steps, 300) << "step " << step;
    }
}

TEST (StepSequencer, ShortSequencesPlayOnlyTheirStepsInEveryDirection)
{
    for (const int direction : { 0, 1, 2 })
    {
        SCOPED_TRACE ("direction " + std::to_string (direction));
        auto sequencer = makeSequencer (44100.0, 16, 2, direction);
        TestPlayHead playHead;
        std::set<int> played;
        // 100000 samples span about 18 steps of 5512 samples, enough to reach both steps many
        // times.
        for (const int step : renderSteps (sequencer, &playHead, 100000))
            played.insert (step);
        EXPECT_EQ (played, (std::set<int> { 0, 1 }));
    }
}

// Bad tempos count as 120 bpm; a position at the end of the 64-bit range plays the step it falls on
// without overflowing into the pre-roll's step 0.
TEST (StepSequencer, BadTemposAndTheLargestPositionsPlayTheRightSteps)
{
    // NaN, zero, negative and infinite tempos all count as 120 bpm, so sample 16536 still lands on
    // step 3.
    for (const double tempo : { std::numeric_limits<double>::quiet_NaN(), 0.0, -5.0, std::numeric_limits<double>::infinity() })
    {
        auto sequencer = makeSequencer (44100.0, 16, 16, 0);
        TestPlayHead playHead;
        playHead.bpm = tempo;
        playHead.time = 5512 * 3;
        EXPECT_EQ (renderSteps (sequencer, &playHead, 1).front(), 3) << "tempo " << tempo;
    }

    auto sequencer = makeSequencer (44100.0, 16, 16, 0);
    TestPlayHead playHead;
    // Positions from start to start + 5 fit in 64 bits, and the other ten samples of the single
    // 16-sample block lie past the range.
    const juce::int64 start = std::numeric_limits<juce::int64>::max() - 5;
    playHead.time = start;
    const auto steps = renderSteps (sequencer, &playHead, 16);
    const juce::int64 cycle = 16 * 5512;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (steps[(size_t) i], (int) (((start % cycle) + i) % cycle / 5512)) << "sample " << i;
}
