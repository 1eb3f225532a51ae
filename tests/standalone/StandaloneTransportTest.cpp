/*
 * Checks the Standalone transport as a play head: its default position, how it clamps or ignores
 * tempo and sample rate values, how advance moves samples, seconds and beats on only while
 * playing, and how a return to zero lands on the next block. Each test builds a fresh transport
 * and drives it with setters and advance calls in the order an audio device would, then reads the
 * result back through getPosition via the helpers below. Beats are checked against seconds times
 * bpm over sixty, and bars against four beats each.
 */
#include "standalone/StandaloneTransport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Torvelle::StandaloneTransport;

namespace
{
// Fails the test when the transport gives no position, but still returns an empty PositionInfo so
// the caller's own checks run on and report their mismatches.
juce::AudioPlayHead::PositionInfo positionOf (const StandaloneTransport& transport)
{
    const auto position = transport.getPosition();
    EXPECT_TRUE (position.hasValue());
    return position.orFallback (juce::AudioPlayHead::PositionInfo {});
}

// Gives -1 when the position carries no sample time, a value the tests never expect, since a
// negative block length adds nothing.
juce::int64 samplesOf (const StandaloneTransport& transport)
{
    return positionOf (transport).getTimeInSamples().orFallback (-1);
}
} // namespace

TEST (StandaloneTransport, StartsStoppedAtTheFirstBeatOfA120BpmFourFourBar)
{
    StandaloneTransport transport;
    const auto position = positionOf (transport);

    EXPECT_EQ (position.getBpm().orFallback (0.0), 120.0);
    EXPECT_FALSE (position.getIsPlaying());
    EXPECT_EQ (position.getTimeInSamples().orFallback (-1), 0);
    EXPECT_EQ (position.getTimeInSeconds().orFallback (-1.0), 0.0);
    EXPECT_EQ (position.getPpqPosition().orFallback (-1.0), 0.0);
    EXPECT_EQ (position.getPpqPositionOfLastBarStart().orFallback (-1.0), 0.0);
    EXPECT_EQ (position.getBarCount().orFallback (-1), 0);
    const auto signature = position.getTimeSignature().orFallback (juce::AudioPlayHead::TimeSignature { 0, 0 });
    EXPECT_EQ (signature.numerator, 4);
    EXPECT_EQ (signature.denominator, 4);
}

TEST (StandaloneTransport, TempoIsHeldToItsRangeAndIgnoresWhatIsNoNumber)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double asked, expected;
    };
    const Case cases[] = {
        { "inside the range", 97.5, 97.5 },
        { "the lowest", 20.0, 20.0 },
        { "the highest", 300.0, 300.0 },
        { "just below", 19.99, 20.0 },
        { "zero", 0.0, 20.0 },
        { "negative", -140.0, 20.0 },
        { "just above", 300.01, 300.0 },
        { "huge", 1.0e12, 300.0 },
        { "not a number", std::numeric_limits<double>::quiet_NaN(), 133.0 },
        { "infinite", infinity, 133.0 },
        { "minus infinite", -infinity, 133.0 },
    };
    for (const auto& c : cases)
    {
        StandaloneTransport transport;
        // Setting 133 first makes a rejected value visible: NaN and infinities must leave 133 in
        // place rather than any default, while finite values outside 20 to 300 are clamped to the
        // nearer end.
        transport.setBpm (133.0);
        transport.setBpm (c.asked);
        EXPECT_EQ (transport.getBpm(), c.expected) << c.name;
        // Read both through the getter and through the reported position, so the two must agree.
        EXPECT_EQ (positionOf (transport).getBpm().orFallback (0.0), c.expected) << c.name;
    }
}

// Each row is one audio block: the play state the user left, the block's length, and where the
// position stands after it.
TEST (StandaloneTransport, PlayingMovesOnByEachBlockAndStoppedHolds)
{
    struct Block
    {
        bool playing;
        int length;
        juce::int64 expectedSamples;
    };
    // Zero and negative lengths leave the count as it is, and stopped blocks of any length hold
    // it: 512 + 100 = 612 survives the next four rows, then 612 + 256 + 1 = 869.
    const Block blocks[] = {
        { false, 512, 0 },
        { true, 512, 512 },
        { true, 100, 612 },
        { true, 0, 612 },
        { true, -5, 612 },
        { false, 512, 612 },
        { false, 4096, 612 },
        { true, 256, 868 },
        { true, 1, 869 },
    };
    StandaloneTransport transport;
    int index = 0;
    for (const auto& block : blocks)
    {
        // The play state is set before advance, so each row's length counts only under the state
        // given for that block.
        transport.setPlaying (block.playing);
        EXPECT_EQ (positionOf (transport).getIsPlaying(), block.playing) << "block " << index;
        transport.advance (block.length);
        EXPECT_EQ (samplesOf (transport), block.expectedSamples) << "block " << index;
        ++index;
    }
}

TEST (StandaloneTransport, SecondsAndBeatsAgreeWithTheSamples)
{
    struct Case
    {
        double sampleRate, bpm;
    };
    const Case cases[] = { { 44100.0, 120.0 }, { 48000.0, 97.5 }, { 96000.0, 300.0 }, { 22050.0, 20.0 } };
    for (const auto& c : cases)
    {
        StandaloneTransport transport;
        transport.setSampleRate (c.sampleRate);
        transport.setBpm (c.bpm);
        transport.setPlaying (true);
        // Uneven blocks, about three seconds of them.
        juce::int64 total = 0;
        // Lengths run through 300 + (37 × block mod 700), between 300 and 999, so blocks seldom
        // line up with beats; the loop stops at the first total of at least three seconds of
        // samples.
        for (int block = 0; total < (juce::int64) (3.0 * c.sampleRate); ++block)
        {
            const int length = 300 + (block * 37) % 700;
            transport.advance (length);
            total += length;
        }

        const auto position = positionOf (transport);
        const auto seconds = (double) total / c.sampleRate;
        const auto beats = seconds * c.bpm / 60.0;
        const auto context = juce::String (c.sampleRate) + " Hz, " + juce::String (c.bpm) + " bpm";
        EXPECT_EQ (position.getTimeInSamples().orFallback (-1), total) << context;
        EXPECT_DOUBLE_EQ (position.getTimeInSeconds().orFallback (-1.0), seconds) << context;
        EXPECT_DOUBLE_EQ (position.getPpqPosition().orFallback (-1.0), beats) << context;
        // The bar start is the ppq floored to a multiple of four, e.g. 6.3 beats lies in bar 1
        // counted from zero, which starts at beat 4.0.
        const auto bars = std::floor (position.getPpqPosition().orFallback (-1.0) / 4.0);
        EXPECT_EQ (position.getPpqPositionOfLastBarStart().orFallback (-1.0), 4.0 * bars) << context;
        EXPECT_EQ (position.getBarCount().orFallback (-1), (juce::int64) bars) << context;
        EXPECT_DOUBLE_EQ (transport.getLastPpqPosition(), beats) << context;
    }
}

TEST (StandaloneTransport, ATempoChangeMovesTheBeatsOnFromWhereTheyAre)
{
    StandaloneTransport transport;
    transport.setSampleRate (44100.0);
    transport.setPlaying (true);
    // At 44.1 kHz and the default 120 bpm, 44100 samples are one second and two beats.
    transport.advance (44100);
    EXPECT_DOUBLE_EQ (positionOf (transport).getPpqPosition().orFallback (-1.0), 2.0);

    // A second at 60 bpm adds one beat to the two of the second at 120.
    transport.setBpm (60.0);
    transport.advance (44100);
    const auto position = positionOf (transport);
    // The ppq is not the total seconds times the current tempo (2 × 60 / 60 = 2) but the sum of
    // each stretch at its own tempo, 2 + 1 = 3, while samples and seconds count straight through.
    EXPECT_DOUBLE_EQ (position.getPpqPosition().orFallback (-1.0), 3.0);
    EXPECT_EQ (position.getTimeInSamples().orFallback (-1), 88200);
    EXPECT_DOUBLE_EQ (position.getTimeInSeconds().orFallback (-1.0), 2.0);
}

TEST (StandaloneTransport, ReturnToZeroStartsTheNextBlockAtZero)
{
    StandaloneTransport transport;
    transport.setPlaying (true);
    transport.advance (44100);

    // The block under way keeps its position; the next one starts at zero and plays on from there.
    transport.returnToZero();
    // The request alone moves nothing: the position stays at 44100 until the next advance.
    EXPECT_EQ (samplesOf (transport), 44100);
    transport.advance (512);
    // The advance after the request lands at zero instead of adding its 512, and beats and the
    // last ppq read zero with it; only the advance after that counts from zero.
    EXPECT_EQ (samplesOf (transport), 0);
    EXPECT_EQ (positionOf (transport).getPpqPosition().orFallback (-1.0), 0.0);
    EXPECT_EQ (transport.getLastPpqPosition(), 0.0);
    transport.advance (512);
    EXPECT_EQ (samplesOf (transport), 512);

    // Two requests before a block are one return; a stopped transport then holds at zero.
    transport.setPlaying (false);
    transport.returnToZero();
    transport.returnToZero();
    // Both requests are used up by one advance, and the second advance while stopped adds nothing,
    // so the position holds at zero until playing moves it by 512.
    transport.advance (512);
    transport.advance (512);
    EXPECT_EQ (samplesOf (transport), 0);
    transport.setPlaying (true);
    transport.advance (512);
    EXPECT_EQ (samplesOf (transport), 512);
}

TEST (StandaloneTransport, OnlyAFinitePositiveSampleRateCounts)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // Each bad rate comes after 48000 and must leave it in force, so 24000 samples still make half
    // a second and, at the default 120 bpm, one beat.
    for (const double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), infinity })
    {
        StandaloneTransport transport;
        transport.setSampleRate (48000.0);
        transport.setSampleRate (rate);
        transport.setPlaying (true);
        transport.advance (24000);
        EXPECT_DOUBLE_EQ (positionOf (transport).getTimeInSeconds().orFallback (-1.0), 0.5) << "rate " << rate;
        EXPECT_DOUBLE_EQ (positionOf (transport).getPpqPosition().orFallback (-1.0), 1.0) << "rate " << rate;
    }
}
