#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using TorvelleTest::ProcessorHarness;
using TorvelleTest::rms;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr int pingPong = 2, drilla = 6, botDelay = 13, panAmp = 1;

bool allFinite (const juce::AudioBuffer<float>& buffer, int from = 0)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = from; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::memcmp (a.getReadPointer (channel) + i, b.getReadPointer (channel) + i, sizeof (float)) != 0)
                return false;
    return true;
}

// One processor for the whole file: building one allocates every slot's delay memory.
ProcessorHarness& sharedHost()
{
    static ProcessorHarness host;
    return host;
}

// Prepares, with the gain and mix ramps already at the parameters' values.
void prepareSettled (ProcessorHarness& host, double sampleRate = 44100.0)
{
    host.prepare (sampleRate, 512);
    auto silence = TorvelleTest::constant (512, 0.0f);
    juce::MidiBuffer midi;
    host.processor.processBlock (silence, midi);
    host.prepare (sampleRate, 512);
}

// Defaults everywhere, then the given type in slot 0 with X and Y at 0.5, ramps settled.
void startWith (ProcessorHarness& host, int type, float dryWet, double sampleRate = 44100.0)
{
    for (auto* parameter : host.processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    host.set ("fx_type_ctl_0", (float) type);
    host.set ("x_ctl_0", 0.5f);
    host.set ("y_ctl_0", 0.5f);
    host.set ("Dry_Wet", dryWet);
    host.processor.setPlayHead (nullptr);
    prepareSettled (host, sampleRate);
}

// A chain of every tempo-aware effect and a running sequencer.
void startTempoChain (ProcessorHarness& host)
{
    startWith (host, pingPong, 100.0f);
    host.set ("fx_type_ctl_1", (float) drilla);
    host.set ("fx_type_ctl_2", (float) botDelay);
    host.set ("fx_type_ctl_3", (float) panAmp);
    host.set ("x_seq_active_3", 1.0f);
    host.set ("x_seq_divisions_3", 16.0f);
    for (int step = 0; step < 16; ++step)
        host.processor.getSteps().setValue (3, 0, (size_t) step, (float) step / 15.0f);
    for (int slot = 1; slot < 3; ++slot)
    {
        host.set ("x_ctl_" + juce::String (slot), 0.3f);
        host.set ("y_ctl_" + juce::String (slot), 0.7f);
    }
    prepareSettled (host);
}

// Plays the first 2048 frames, switches slot 0 to THRU for a block and back to type, as the
// user does with the type selector, and plays the rest; returns both parts. The parts are
// processed where they lie, so input is overwritten.
std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> runAwayAndBack (ProcessorHarness& host, juce::AudioBuffer<float>& input, int type, int length)
{
    auto head = host.process (juce::AudioBuffer<float> (input.getArrayOfWritePointers(), 2, 0, 2048));
    host.set ("fx_type_ctl_0", 0.0f);
    host.process (TorvelleTest::noise (512, 0.5f, 3));
    host.set ("fx_type_ctl_0", (float) type);
    auto tail = host.process (juce::AudioBuffer<float> (input.getArrayOfWritePointers(), 2, 2048, length - 2048));
    return { std::move (head), std::move (tail) };
}

class CountingPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        ++calls;
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (time);
        return info;
    }

    mutable int calls = 0;
    double bpm = 120.0;
    juce::int64 time = 0;
};
} // namespace

// A few NaN or infinite input frames in any effect, fully wet or fully dry: every output frame
// stays finite, the dry signal is back at once, a type left and selected again plays nothing
// poisoned, and the effect sounds as before once its memory has passed.
TEST (HostileSignal, NonFiniteBurstsNeverOutliveTheirFrames)
{
    auto& host = sharedHost();
    static ProcessorHarness twin;
    constexpr int burstAt = 1100, length = 3 * 44100;
    const auto input = TorvelleTest::noise (length, 0.5f, 11);

    for (int type = 0; type < 24; ++type)
    {
        startWith (host, type, 100.0f);
        const auto reference = host.process (input);
        // The twin goes through the same steps with the burst frames silent: what the poisoned runs must equal.
        startWith (twin, type, 100.0f);
        twin.process (input);

        for (const float bad : { notANumber, inf, -inf })
        {
            for (const float dryWet : { 0.0f, 100.0f })
            {
                const auto where = "type " + std::to_string (type) + ", burst " + std::to_string (bad) + ", Dry_Wet " + std::to_string (dryWet);
                startWith (host, type, dryWet);
                auto poisoned = input;
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = burstAt; i < burstAt + 4; ++i)
                        poisoned.setSample (channel, i, bad);

                const auto [head, tail] = runAwayAndBack (host, poisoned, type, length);
                auto silenced = input;
                for (int channel = 0; channel < 2; ++channel)
                    silenced.clear (channel, burstAt, 4);
                startWith (twin, type, dryWet);
                const auto [expectedHead, expectedTail] = runAwayAndBack (twin, silenced, type, length);

                ASSERT_TRUE (allFinite (head) && allFinite (tail)) << where;
                // Finite alone proves little: the output guard would hide a poisoned effect as silence.
                ASSERT_TRUE (identical (head, expectedHead) && identical (tail, expectedTail)) << where << ": the burst did not play as silence";
                if (dryWet == 0.0f)
                {
                    for (int i = burstAt + 4; i < 2048; ++i)
                        ASSERT_NEAR (head.getSample (0, i), input.getSample (0, i), 1e-4f) << where << ", frame " << i;
                }
                else
                {
                    const int last = length - 2048 - 22050;
                    const float expected = rms (reference, length - 22050, 22050);
                    EXPECT_GE (rms (tail, last, 22050), 0.25f * expected) << where;
                }
            }
        }
    }
}

// Tempos no host should send count as 120 bpm, and positions at the end of the 64-bit range neither
// overflow nor stall the sequencers.
TEST (HostileHost, BadTemposCountAs120AndExtremePositionsStayFinite)
{
    auto& host = sharedHost();
    auto input = TorvelleTest::noise (44100, 0.5f, 5);

    startTempoChain (host);
    host.attachPlayHead (120.0, 4096);
    const auto at120 = host.process (input);

    for (const double tempo : { (double) notANumber, 0.0, -5.0, (double) inf, -(double) inf })
    {
        startTempoChain (host);
        host.attachPlayHead (tempo, 4096);
        EXPECT_TRUE (identical (host.process (input), at120)) << "tempo " << tempo;
    }

    const juce::int64 largest = std::numeric_limits<juce::int64>::max();
    const juce::int64 smallest = std::numeric_limits<juce::int64>::min();
    for (const double tempo : { 1e300, 120.0, 999.0 })
        for (const juce::int64 position : { largest - 100, largest, smallest, smallest + 1 })
        {
            startTempoChain (host);
            host.attachPlayHead (tempo, position);
            host.playHead.time = position;
            juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), 2, 0, 512);
            juce::MidiBuffer midi;
            auto copy = juce::AudioBuffer<float> (block);
            host.processor.processBlock (copy, midi);
            EXPECT_TRUE (allFinite (copy)) << "tempo " << tempo << ", position " << position;

            // The next block, sent at the same position, publishes the step the first one ended on:
            // the sixteenth note of the last frame within the 16-step cycle, or step 0 before the start.
            auto again = juce::AudioBuffer<float> (block);
            host.processor.processBlock (again, midi);
            const juce::int64 sixteenth = std::max (1, (int) (44100.0 * 60.0 / tempo * 4.0) / 16);
            const juce::int64 cycle = 16 * sixteenth;
            const juce::int64 expectedStep = position <= 0 ? 0 : ((position % cycle + 511) % cycle) / sixteenth;
            EXPECT_EQ (host.processor.getSteps().getPlayingStep (3, 0), expectedStep) << "tempo " << tempo << ", position " << position;
        }
}

// A prepare at a rate that is not finite and positive keeps the last good rate.
TEST (HostileHost, PrepareRefusesRatesThatAreNotFiniteAndPositive)
{
    auto& host = sharedHost();
    const auto input = TorvelleTest::noise (8192, 0.5f, 9);
    startWith (host, 9, 100.0f, 48000.0);
    const auto at48k = host.process (input);

    for (const double rate : { 0.0, -44100.0, (double) notANumber, (double) inf })
    {
        startWith (host, 9, 100.0f, 48000.0);
        host.processor.prepareToPlay (rate, 512);
        EXPECT_EQ (host.processor.getEngineSampleRate(), 48000.0) << rate;
        EXPECT_TRUE (identical (host.process (input), at48k)) << rate;
    }
}

// Automation values that are not numbers, or infinite, reach no rounding, clamp or gain: the
// output stays finite and the processor plays on normally once the values are sane again.
TEST (HostileHost, NonFiniteParameterValuesKeepTheOutputFinite)
{
    auto& host = sharedHost();
    const char* ids[] = { "x_ctl_0", "y_ctl_0", "fx_type_ctl_0", "x_seq_divisions_0", "x_seq_steps_0", "x_seq_direction_0",
                          "Input_Amp", "Output_Amp", "Dry_Wet" };
    for (const char* id : ids)
    {
        for (const float bad : { notANumber, inf, -inf })
        {
            startWith (host, 7, 100.0f);
            host.set ("x_seq_active_0", 1.0f);
            auto* raw = host.processor.getParameterTree().getRawParameterValue (id);
            const float good = raw->load();
            raw->store (bad);
            const auto during = host.process (TorvelleTest::noise (2048, 0.5f, 2));
            raw->store (good);
            const auto after = host.process (TorvelleTest::noise (8192, 0.5f, 4));
            EXPECT_TRUE (allFinite (during) && allFinite (after)) << id << " = " << bad;
            // The output guard would turn a poisoned block into silence: the block with the bad value plays too.
            EXPECT_GT (rms (during, 0, 2048), 0.01f) << id << " = " << bad;
            EXPECT_GT (rms (after, 4096, 4096), 0.01f) << id << " = " << bad;
        }
    }
}

// The host's position is asked for once per host block, not by every sequencer and effect; a host
// block cut into pieces still asks once.
TEST (HostileHost, PlayHeadIsReadOncePerBlock)
{
    auto& host = sharedHost();
    startTempoChain (host);
    for (int slot = 4; slot < 6; ++slot)
    {
        host.set ("fx_type_ctl_" + juce::String (slot), (float) pingPong);
        host.set ("y_seq_active_" + juce::String (slot), 1.0f);
    }
    CountingPlayHead playHead;
    host.processor.setPlayHead (&playHead);

    for (const int blockSize : { 512, 64, 1536 })
    {
        auto audio = TorvelleTest::noise (blockSize);
        juce::MidiBuffer midi;
        playHead.calls = 0;
        host.processor.processBlock (audio, midi);
        EXPECT_EQ (playHead.calls, 1) << blockSize;
    }
    host.processor.setPlayHead (nullptr);
}
