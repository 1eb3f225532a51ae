#include "effects/dsp/CosineTable.h"
#include "effects/dsp/DelayLine.h"
#include "effects/dsp/Numeric.h"
#include "effects/dsp/PitchShiftTaps.h"
#include "effects/dsp/Smoother.h"
#include "effects/dsp/StereoDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
using namespace Torvelle::dsp;

struct RangeCase
{
    double v, lo, hi, expected;
};

TEST (BuildingBlocks, FoldMirrorsAtTheBoundsAndKeepsValuesInside)
{
    const RangeCase cases[] = {
        { 1.5, -1.0, 1.0, 0.5 },
        { -3.5, -1.0, 1.0, 0.5 },
        { 5.5, -1.0, 1.0, 0.5 },
        { 0.3, -1.0, 1.0, 0.3 },
        { -1.0, -1.0, 1.0, -1.0 },
        { 1.0, -1.0, 1.0, 1.0 },
        { 3.0, -1.0, 1.0, -1.0 },
        { 1.5, 1.0, -1.0, 0.5 },
        { 7.0, 2.0, 2.0, 2.0 },
        // A value a hair below the lower bound is mirrored to a hair above it, not rounded to the bound.
        { -1e-20, 0.0, 1.0, 1e-20 },
        { -0.3, 0.0, 1.0, 0.3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fold (c.v, c.lo, c.hi), c.expected) << "fold(" << c.v << ", " << c.lo << ", " << c.hi << ")";
}

TEST (BuildingBlocks, WrapBringsValuesIntoTheRange)
{
    const RangeCase cases[] = {
        { 1.25, 0.0, 1.0, 0.25 },
        { -0.25, 0.0, 1.0, 0.75 },
        { 0.5, 0.0, 1.0, 0.5 },
        { 0.0, 0.0, 1.0, 0.0 },
        { 1.0, 0.0, 1.0, 0.0 },
        { 2.5, 1.0, 2.0, 1.5 },
        { 1.25, 1.0, 0.0, 0.25 },
        { 9.0, 3.0, 3.0, 3.0 },
        { 5.0, 0.0, 1e-10, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (wrap (c.v, c.lo, c.hi), c.expected) << "wrap(" << c.v << ", " << c.lo << ", " << c.hi << ")";
}

TEST (BuildingBlocks, PhaseShapeRisesToTheShapePointAndFallsBack)
{
    struct Case { double p, k, expected; };
    const Case cases[] = {
        { 0.75, 0.5, 0.5 },
        { 0.25, 0.5, 0.5 },
        { 0.5, 0.5, 1.0 },
        { 0.0, 0.5, 0.0 },
        { 1.25, 0.5, 0.5 },   // phase wrapped first
        { -0.25, 0.5, 0.5 },
        { 0.2, 0.0, 0.8 },    // k = 0: the falling ramp 1 - p
        { 0.3, 1.0, 0.3 },    // k = 1: the plain phase
        { 0.3, 2.0, 0.3 },    // k clamped to 1
        { 0.3, -1.0, 0.7 },   // k clamped to 0
    };
    for (const auto& c : cases)
        EXPECT_EQ (phaseShape (c.p, c.k), c.expected) << "phaseShape(" << c.p << ", " << c.k << ")";
}

TEST (BuildingBlocks, NumericGuardsFlushTinyAndNonFiniteValues)
{
    struct Case { double (*guard) (double); double input, expected; };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { fixDenormal, 0x1p-1022, 0.0 },
        { fixDenormal, -0x1p-1022, 0.0 },
        { fixDenormal, std::nextafter (0x1p-1021, 0.0), 0.0 },
        { fixDenormal, 0x1p-1021, 0x1p-1021 },
        { fixDenormal, std::numeric_limits<double>::denorm_min(), 0.0 },
        { fixDenormal, -0.5, -0.5 },
        { fixNaN, inf, 0.0 },
        { fixNaN, -inf, 0.0 },
        { fixNaN, std::numeric_limits<double>::quiet_NaN(), 0.0 },
        { fixNaN, 0x1p1023, 0.0 },
        { fixNaN, std::nextafter (0x1p1023, 0.0), std::nextafter (0x1p1023, 0.0) },
        { fixNaN, 1e-310, 1e-310 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.guard (c.input), c.expected) << c.input;
    EXPECT_EQ (safeDiv (1.0, 0.0), 0.0);
    EXPECT_EQ (safeDiv (1.0, -0.0), 0.0);
    EXPECT_EQ (safeDiv (3.0, 2.0), 1.5);
}

TEST (BuildingBlocks, SmootherIsSteppedBeforeItsFirstValueIsUsed)
{
    Smoother smoother;
    smoother.reset (1000.0, 10.0);
    EXPECT_EQ (smoother.step (1.0), 0.1);
    smoother.reset (1000.0, 0.5);   // shorter than one sample: jumps at once
    EXPECT_EQ (smoother.step (0.25), 0.25);
}

TEST (BuildingBlocks, CosineOscillatorOutputsThePhaseBeforeItsStep)
{
    CosineTable table;
    CosineOscillator oscillator;
    oscillator.reset (4.0);
    EXPECT_EQ (oscillator.next (table, 1.0), 1.0);                 // phase 0
    EXPECT_NEAR (oscillator.next (table, 1.0), 0.0, 1e-15);        // a quarter turn
    EXPECT_EQ (oscillator.next (table, 1.0), -1.0);                // half a turn
    EXPECT_EQ (table.readAtPhase (0.5), -1.0);
}

// A line holding the values 1, 2, 3, ... written one per sample; the last one written counts as one sample ago.
DelayLine makeRamp (std::int64_t length, int written)
{
    DelayLine line;
    line.reset (length);
    for (int k = 1; k <= written; ++k)
    {
        line.write (k);
        line.advance();
    }
    return line;
}

TEST (BuildingBlocks, DelayLineReadModes)
{
    constexpr int written = 40;
    const DelayLine line = makeRamp (32, written);
    auto writtenAgo = [] (double samples) { return written + 1 - samples; };

    enum Mode { step, linear, cubic };
    struct Case { Mode mode; double delay, expected; };
    const Case cases[] = {
        { step, 1.0, writtenAgo (1) },
        { step, 5.0, writtenAgo (5) },
        { step, 5.4, writtenAgo (5) },
        { step, 5.6, writtenAgo (6) },
        { step, 0.0, writtenAgo (1) },      // at least one sample back
        { step, 1000.0, writtenAgo (32) },  // at most the requested length
        { linear, 1.0, writtenAgo (1) },
        { linear, 5.0, writtenAgo (5) },
        { linear, 5.25, writtenAgo (5.25) },
        { linear, 0.0, writtenAgo (1) },
        { linear, 1000.0, writtenAgo (32) },
        { cubic, 5.0, writtenAgo (4) },     // one sample later than the other two modes
        { cubic, 5.5, writtenAgo (4.5) },
        { cubic, 2.0, writtenAgo (1) },
        { cubic, 0.0, writtenAgo (1) },     // at least two samples back
        { cubic, 1000.0, writtenAgo (31) },
    };
    for (const auto& c : cases)
    {
        const double result = c.mode == step ? line.readStep (c.delay) : c.mode == linear ? line.readLinear (c.delay) : line.readCubic (c.delay);
        EXPECT_EQ (result, c.expected) << "mode " << c.mode << " delay " << c.delay;
    }
}

TEST (BuildingBlocks, DelayLineReadsTheCurrentSlotOnlyBeforeTheFirstWrite)
{
    DelayLine line;
    line.reset (8);
    EXPECT_EQ (line.readLinear (0.0), 0.0);
    EXPECT_EQ (line.readStep (0.0), 0.0);
}

TEST (BuildingBlocks, CubicReadMatchesTheInterpolationFormulaBitForBit)
{
    DelayLine line;
    line.reset (64);
    std::mt19937 random (7);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<double> history;
    for (int k = 0; k < 64; ++k)
    {
        history.push_back (noise (random));
        line.write (history.back());
        line.advance();
    }
    // The line's capacity equals its length here, so after 64 writes slot j holds history[j].
    auto slot = [&] (int j) { return history[static_cast<std::size_t> (j & 63)]; };

    for (int k = 0; k < 2000; ++k)
    {
        const double d = 2.0 + 40.0 * (k / 2000.0) + noise (random) * 1e-3;
        const double r = 64.0 - d;
        const int i = static_cast<int> (r);
        const double a = r - i;
        const double w0 = slot (i), x1 = slot (i + 1), y2 = slot (i + 2), z3 = slot (i + 3);
        const double f0 = z3 - y2 - w0 + x1;
        const double f1 = w0 - x1 - f0;
        const double f2 = y2 - w0;
        const double a3 = a * a * a;
        const double expected = f0 * a3 + f1 * (a * a) + f2 * a + x1;
        ASSERT_EQ (line.readCubic (d), expected) << d;
    }
}

TEST (BuildingBlocks, DelayLineResetKeepsTheFirstSizeAndClears)
{
    struct Case { std::int64_t first, later, capacity, maximumDelay; };
    const Case cases[] = {
        { 100, 1000, 128, 100 },
        { 128, 10, 128, 128 },
        { 1, 4096, 2, 1 },
        { 4410, 19200, 8192, 4410 },
    };
    for (const auto& c : cases)
    {
        DelayLine line = makeRamp (c.first, 5);
        line.reset (c.later);
        EXPECT_EQ (line.getCapacity(), c.capacity);
        EXPECT_EQ (line.getMaximumDelay(), c.maximumDelay);
        line.write (0.0);
        line.advance();
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ (line.readStep (d), 0.0) << "old contents survived the reset";
    }
}
// Long lines hand their pages back to the system on reset and short ones are overwritten:
// either way every slot that was written must read zero again, and keep doing so when played on.
TEST (BuildingBlocks, DelayLineResetClearsEverySlotOfShortAndLongLines)
{
    for (const std::int64_t length : { 100, 8192, 400000 })
    {
        DelayLine line = makeRamp (length, static_cast<int> (length) + 7);
        line.reset (length);
        line.write (0.0);
        line.advance();
        int nonZero = 0;
        for (std::int64_t d = 1; d <= length; ++d)
            nonZero += line.readStep (static_cast<double> (d)) != 0.0 ? 1 : 0;
        EXPECT_EQ (nonZero, 0) << "length " << length;

        line.write (2.5);
        line.advance();
        EXPECT_EQ (line.readStep (1.0), 2.5);
        EXPECT_EQ (line.readStep (2.0), 0.0);
    }
}
TEST (BuildingBlocks, WholeNumberStepReadsAgreeWithTheGeneralStepRead)
{
    for (const int written : { 0, 1, 5, 300, 5000 })
    {
        DelayLine line = makeRamp (4453, written);
        for (std::int64_t d = 1; d <= line.getMaximumDelay(); ++d)
            ASSERT_EQ (line.readStepWhole (d), line.readStep (static_cast<double> (d))) << "written " << written << " delay " << d;
    }
}

// A cubic tap taken ahead must be the tap the line gives once it has been written and advanced that
// many times, including across the wrap of its storage and from a freshly reset line.
TEST (BuildingBlocks, TapsTakenAheadAgreeWithTapsTakenLater)
{
    for (const int written : { 0, 1, 7, 40, 61 })
        for (const double delay : { 0.0, 0.5, 1.0, 1.75, 2.25, 9.125, 33.0, 40.6, 64.0, 1.0e9, -3.0 })
        {
            DelayLine line = makeRamp (64, written);
            const DelayLine early = makeRamp (64, written);
            for (int ahead = 0; ahead < 90; ++ahead)
            {
                const auto expected = line.cubicTap (delay), taken = early.cubicTapAhead (delay, ahead);
                ASSERT_EQ (taken.index, expected.index) << written << " " << delay << " " << ahead;
                ASSERT_EQ (taken.fraction, expected.fraction) << written << " " << delay << " " << ahead;
                const auto expectedLinear = line.linearTap (delay), takenLinear = early.linearTapAhead (delay, ahead);
                ASSERT_EQ (takenLinear.index, expectedLinear.index) << written << " " << delay << " " << ahead;
                ASSERT_EQ (takenLinear.fraction, expectedLinear.fraction) << written << " " << delay << " " << ahead;
                // A whole-number read ahead lands before the writes in between when the delay is longer.
                const auto whole = static_cast<std::int64_t> (delay);
                if (whole > ahead && whole <= 64)
                    ASSERT_EQ (early.readStepWholeAhead (whole, ahead), line.readStepWhole (whole)) << written << " " << delay << " " << ahead;
                line.write (-1.0);
                line.advance();
            }
        }
}

// A stereo line must give, channel by channel and bit for bit, what two lines written alongside it
// give, across the wrap of its storage, from a freshly reset line and after a reset.
TEST (BuildingBlocks, StereoDelayLineReadsAsTwoLinesWrittenAlongside)
{
    std::mt19937 random (3);
    std::uniform_real_distribution<double> value (-1.0, 1.0), delay (-2.0, 70.0), gain (0.0, 1.0);
    StereoDelayLine stereo;
    DelayLine left, right;
    for (int round = 0; round < 2; ++round)
    {
        stereo.reset (50);
        left.reset (50);
        right.reset (50);
        ASSERT_EQ (stereo.getCapacity(), left.getCapacity());
        ASSERT_EQ (stereo.getMaximumDelay(), left.getMaximumDelay());
        for (int i = 0; i < 300; ++i)
        {
            const double d = delay (random);
            const auto cubic = stereo.cubicTap (d), ahead = stereo.cubicTapAhead (d, i % 5), linear = stereo.linearTap (d);
            ASSERT_EQ (cubic.index, left.cubicTap (d).index);
            ASSERT_TRUE (sameBits (cubic.fraction, left.cubicTap (d).fraction));
            ASSERT_EQ (ahead.index, left.cubicTapAhead (d, i % 5).index);
            ASSERT_TRUE (sameBits (ahead.fraction, left.cubicTapAhead (d, i % 5).fraction));
            ASSERT_EQ (linear.index, left.linearTap (d).index);
            ASSERT_TRUE (sameBits (linear.fraction, left.linearTap (d).fraction));

            const auto cubicFrame = stereo.readCubic (cubic), linearFrame = stereo.readLinear (linear);
            ASSERT_TRUE (sameBits (cubicFrame.left, left.readCubic (d))) << round << " " << i;
            ASSERT_TRUE (sameBits (cubicFrame.right, right.readCubic (d))) << round << " " << i;
            ASSERT_TRUE (sameBits (linearFrame.left, left.readLinear (d))) << round << " " << i;
            ASSERT_TRUE (sameBits (linearFrame.right, right.readLinear (d))) << round << " " << i;

            const PitchShiftTaps::Taps taps { d, gain (random), delay (random), gain (random) };
            const auto shifted = PitchShiftTaps::readStereo (stereo, taps);
            const auto [shiftedLeft, shiftedRight] = PitchShiftTaps::readBoth (left, right, taps);
            ASSERT_TRUE (sameBits (shifted.left, shiftedLeft)) << round << " " << i;
            ASSERT_TRUE (sameBits (shifted.right, shiftedRight)) << round << " " << i;

            const double l = value (random), r = value (random);
            stereo.write ({ l, r });
            left.write (l);
            right.write (r);
            stereo.advance();
            left.advance();
            right.advance();
        }
    }
}

// The shifter's second tap sits half a turn after the first, wrapped into [0, 1) exactly as wrap does.
TEST (BuildingBlocks, ShifterSecondPhaseIsTheFirstWrappedHalfATurnOn)
{
    PitchShiftTaps shifter;
    shifter.reset (44100.0);
    for (const double semitones : { -48.0, -7.5, 0.0, 0.25, 12.0, 24.0, 48.0 })
        for (int i = 0; i < 20000; ++i)
        {
            const auto sweep = shifter.sweep (shifter.prepare (semitones, 80.0, -0.05));
            ASSERT_TRUE (sameBits (sweep.phase2, wrap (sweep.phase1 + 0.5, 0.0, 1.0))) << semitones << " " << i;
        }
}

// A glide stops stepping once a step leaves it where it was; it must give the values a smoother
// stepped every sample gives, also when the target changes after a rest (here the pitch
// shifter's window length, in samples at 2 kHz).
TEST (BuildingBlocks, SmootherGlidesExactlyAsItStepsWhetherItRestsOrNot)
{
    Smoother gliding, stepping;
    gliding.reset (2000.0, 30.0);
    stepping.reset (2000.0, 30.0);
    for (int i = 0; i < 40000; ++i)
    {
        const double target = 2.0 * (i < 8000 ? 200.0 : i < 16000 ? 140.0 : i < 24000 ? 60.0 : 75.5);
        const double glided = gliding.glide (target);
        const double stepped = stepping.step (target);
        ASSERT_TRUE (sameBits (glided, stepped)) << "sample " << i;
    }
    EXPECT_TRUE (gliding.isResting());
}
} // namespace
