#include "support/AllocationCounter.h"
#include "support/LockCounter.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/ReferenceDcBlocker.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <mutex>

using namespace Torvelle;

using TorvelleTest::ProcessorHarness;
using TorvelleTest::dcBlocked;

namespace
{
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0)
{
    float worst = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = from; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return worst;
}
} // namespace

TEST (AudioPath, ThruChainEqualsInputApartFromTheDcBlockerAndTheMixLeak)
{
    ProcessorHarness host;
    const auto input = TorvelleTest::noise (4096, 0.5f);
    const auto output = host.process (input);
    const auto expected = dcBlocked (input, 44100.0);
    // At full wet h(pi/2) is about 4.8e-6, so the dry signal leaks at that level.
    EXPECT_LT (maxDifference (output, expected), 1e-5f);
}

TEST (AudioPath, DcOffsetDecaysWithTheBlocker)
{
    ProcessorHarness host;
    const auto output = host.process (TorvelleTest::constant (4000, 0.5f));
    EXPECT_NEAR (output.getSample (0, 0), 0.5f, 1e-5f);
    // A time constant of about 350 samples at 44.1 kHz.
    EXPECT_NEAR (output.getSample (0, 350), 0.5f * std::exp (-1.0f), 0.01f);
    EXPECT_LT (std::abs (output.getSample (1, 3999)), 1e-4f);
}

TEST (AudioPath, FullyDryIsTheInputWhateverTheChainDoes)
{
    ProcessorHarness host;
    host.set ("Dry_Wet", 0.0f);
    host.set ("Input_Amp", -30.0f);
    host.set ("Output_Amp", 6.0f);
    for (int slot = 0; slot < 6; ++slot)
        host.set ("fx_type_ctl_" + juce::String (slot), (float) (slot * 4 + 2));
    host.prepare (44100.0, 512); // jump the mix ramp to its new target

    host.process (TorvelleTest::noise (4096)); // the mix still ramps towards dry for 60 ms
    const auto input = TorvelleTest::noise (8192, 1.0f, 7);
    const auto output = host.process (input);
    EXPECT_LT (maxDifference (output, input), 1e-5f);
}

TEST (AudioPath, InputGainRampsLinearlyOverSixtyMilliseconds)
{
    ProcessorHarness host;
    host.set ("Input_Amp", -70.0f);

    const auto input = TorvelleTest::noise (4096, 0.5f, 3);
    const auto output = host.process (input);

    // Expected: the input scaled by a straight ramp from 1 to the target over 2646 samples.
    const float target = std::pow (10.0f, 0.05f * -70.0f);
    const int rampLength = (int) std::floor (0.06 * 44100.0);
    juce::AudioBuffer<float> scaled (input);
    float gain = 1.0f;
    const float step = (target - 1.0f) / (float) rampLength;
    for (int i = 0; i < scaled.getNumSamples(); ++i)
    {
        gain = i < rampLength ? gain + step : target;
        for (int channel = 0; channel < 2; ++channel)
            scaled.setSample (channel, i, scaled.getSample (channel, i) * gain);
    }
    EXPECT_LT (maxDifference (output, dcBlocked (scaled, 44100.0)), 1e-5f);
    EXPECT_GT (std::abs (output.getSample (0, rampLength / 2)), 0.0f);
}

TEST (AudioPath, BlocksRunWithDenormalsFlushedAndLeaveTheHostsModeAsTheyFoundIt)
{
    // Denormal input reads as zero inside a block, whether or not the host flushes denormals itself.
    using Operations = juce::FloatVectorOperations;
    const bool hostMode = Operations::areDenormalsDisabled();
    for (const bool hostFlushes : { false, true })
    {
        SCOPED_TRACE (hostFlushes ? "host flushes denormals" : "host keeps denormals");
        ProcessorHarness host;
        Operations::disableDenormalisedNumberSupport (hostFlushes);
        const auto output = host.process (TorvelleTest::constant (1024, std::numeric_limits<float>::denorm_min() * 64.0f));
        const bool flushesAfter = Operations::areDenormalsDisabled();
        Operations::disableDenormalisedNumberSupport (hostMode);

        EXPECT_EQ (flushesAfter, hostFlushes);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), 0.0f) << "sample " << i;
    }
}

TEST (AudioPath, BypassedSlotPassesAudioAndFreezesItsSequencers)
{
    // A lowpass at its lowest cutoff in slot 0, its X sequencer running; the same history through a THRU slot.
    ProcessorHarness filtered, thru;
    for (auto* host : { &filtered, &thru })
    {
        host->attachPlayHead();
        host->set ("x_seq_active_0", 1.0f);
        host->set ("x_seq_divisions_0", 16.0f);
    }
    filtered.set ("fx_type_ctl_0", 9.0f);

    const auto history = TorvelleTest::noise (512 * 31, 0.5f, 7); // step 2 at 5512 samples per step
    const auto heard = filtered.process (history);
    thru.process (history);
    const int stepBefore = filtered.processor.getSteps().getPlayingStep (0, 0);
    EXPECT_EQ (stepBefore, 2);
    EXPECT_EQ (thru.processor.getSteps().getPlayingStep (0, 0), 2) << "a running sequencer moves on in a THRU slot too";
    EXPECT_GT (maxDifference (heard, TorvelleTest::dcBlocked (history, 44100.0)), 0.1f) << "the filter is heard before the bypass";

    filtered.set ("bypass_0", 1.0f);
    const auto input = TorvelleTest::noise (512 * 20, 0.5f, 8);
    const auto bypassed = filtered.process (input);
    const auto expected = thru.process (input);
    EXPECT_EQ (filtered.processor.getSteps().getPlayingStep (0, 0), stepBefore);

    // Once the filter's last output has left the DC blocker, the bypassed chain plays what THRU plays.
    EXPECT_LT (maxDifference (bypassed, expected, 6144), 1e-5f);
}

TEST (AudioPath, OversizedHostBlocksEqualAnnouncedBlocks)
{
    for (const int type : { 0, 2, 6, 13, 15 })
    {
        SCOPED_TRACE ("type " + std::to_string (type));
        ProcessorHarness announced (48000.0, 256), oversized (48000.0, 256);
        for (auto* host : { &announced, &oversized })
        {
            host->attachPlayHead (133.0);
            host->set ("fx_type_ctl_0", (float) type);
            host->set ("x_ctl_0", 0.7f);
            host->set ("y_ctl_0", 0.6f);
            host->set ("x_seq_active_1", 1.0f);
            host->set ("fx_type_ctl_1", 9.0f);
        }
        for (int step = 0; step < 16; ++step)
            for (auto* host : { &announced, &oversized })
                host->processor.getSteps().setValue (1, 0, (size_t) step, (float) step / 15.0f);

        const auto input = TorvelleTest::noise (48000, 0.5f, 11);
        const auto expected = announced.process (input, 256);
        const auto actual = oversized.process (input, 3000);
        EXPECT_EQ (maxDifference (expected, actual), 0.0f);
    }
}

TEST (AudioPath, EmptyAndUnpreparedBlocksAreHarmless)
{
    TorvelleAudioProcessor unprepared;
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    audio.setSample (0, 3, 0.5f);
    juce::MidiBuffer midi;
    unprepared.processBlock (audio, midi);
    EXPECT_EQ (audio.getSample (0, 3), 0.5f);

    ProcessorHarness host;
    juce::AudioBuffer<float> empty (2, 0);
    host.processor.processBlock (empty, midi);
    const auto output = host.process (TorvelleTest::noise (256));
    EXPECT_TRUE (std::isfinite (output.getSample (0, 255)));
}

// The control for the lock counts below: each kind of lock a block could take raises the count.
TEST (AudioPath, LockCounterSeesEveryKindOfLockABlockCouldTake)
{
   #if TORVELLE_SANITIZER_THREAD
    GTEST_SKIP() << "ThreadSanitizer owns the locking functions";
   #else
    std::mutex mutex;
    juce::CriticalSection section;
    struct Case
    {
        const char* name;
        std::function<void()> lock;
    };
    const Case cases[] = {
        { "std::mutex", [&] { const std::lock_guard<std::mutex> held (mutex); } },
        { "juce::CriticalSection", [&] { const juce::ScopedLock held (section); } },
        { "juce::CriticalSection::tryEnter", [&] { if (section.tryEnter()) section.exit(); } },
        { "MessageManager::existsAndIsCurrentThread", [] { ASSERT_TRUE (juce::MessageManager::existsAndIsCurrentThread()); } },
    };
    for (const auto& c : cases)
    {
        TorvelleTest::ScopedLockCounter locks;
        c.lock();
        EXPECT_EQ (locks.getCount(), 1u) << c.name;
    }
   #endif
}

TEST (AudioPath, ProcessBlockAllocatesNothingAndTakesNoLock)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const int block : { 1, 64, 512, 4096 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, block " + std::to_string (block));
            ProcessorHarness host (rate, block);
            for (int slot = 0; slot < 6; ++slot)
            {
                host.set ("fx_type_ctl_" + juce::String (slot), (float) (slot * 4 + 1));
                host.set ("x_seq_active_" + juce::String (slot), 1.0f);
                host.set ("y_ctl_" + juce::String (slot), 0.5f);
            }
            host.set ("Input_Amp", -6.0f);
            auto audio = TorvelleTest::noise (block);
            juce::MidiBuffer midi;
            host.processor.processBlock (audio, midi); // first block may touch lazily created state

            TorvelleTest::ScopedAllocationCounter allocations;
           #if ! TORVELLE_SANITIZER_THREAD
            TorvelleTest::ScopedLockCounter locks;
           #endif
            for (int i = 0; i < 8; ++i)
                host.processor.processBlock (audio, midi);
            EXPECT_EQ (allocations.getCount(), 0u);
           #if ! TORVELLE_SANITIZER_THREAD
            EXPECT_EQ (locks.getCount(), 0u);
           #endif
        }
}

// A host's blocks bring a play head and MIDI too: notes, which the processor ignores, a learned
// controller and a program change, both of which write parameters from the audio thread. The
// blocks alternate between two sets of events, so that every block changes what they write.
// Nothing of ours locks; what does is the framework's notice to the host of a parameter written
// on the audio thread, which takes its listener locks: two for each value, one for each gesture
// edge. Those are counted exactly, so that any other lock shows.
TEST (AudioPath, BlocksWithAPlayHeadAndMidiAllocateNothingAndTakeOnlyTheHostNoticesLocks)
{
    using Message = juce::MidiMessage;
    TorvelleTest::PresetFolder folder;
    TorvelleTest::PresetFolder::write ("MIDI/1 First.tvlp", TorvelleTest::PresetFolder::document ("First", { { "x_ctl_1", 0.9f }, { "Output_Amp", -3.0f } }));
    TorvelleTest::PresetFolder::write ("MIDI/2 Second.tvlp", TorvelleTest::PresetFolder::document ("Second", { { "x_ctl_1", 0.2f }, { "Dry_Wet", 60.0f } }));
    struct Case
    {
        const char* name;
        std::vector<Message> evenBlocks, oddBlocks;
        // The framework's host notices per block: a controller's gesture and value, and a
        // program change's three values that differ between the presets, four when it also puts
        // back the value the controller then moves again.
        size_t noticeLocksPerBlock;
    };
    const Case cases[] = {
        { "no MIDI", {}, {}, 0 },
        { "notes", { Message::noteOn (1, 60, 0.8f) }, { Message::noteOff (1, 60) }, 0 },
        { "a learned controller", { Message::controllerEvent (1, 74, 30) }, { Message::controllerEvent (1, 74, 90) }, 4 },
        { "a program change", { Message::programChange (1, 0) }, { Message::programChange (1, 1) }, 6 },
        { "all of them", { Message::noteOn (1, 64, 0.5f), Message::controllerEvent (1, 74, 90), Message::programChange (1, 1) },
          { Message::noteOff (1, 64), Message::controllerEvent (1, 74, 10), Message::programChange (1, 0) }, 12 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness host;
        host.processor.loadMidiPresets();
        juce::MidiBuffer learn;
        learn.addEvent (Message::controllerEvent (1, 74, 100), 0);
        host.processor.getMidiMap().processMidi (learn, host.processor.getParameterTree());
        ASSERT_TRUE (host.processor.getMidiMap().assignLastController ("x_ctl_5"));
        host.attachPlayHead();
        for (int slot = 0; slot < 6; ++slot)
        {
            host.set ("fx_type_ctl_" + juce::String (slot), (float) (slot * 4 + 1));
            host.set ("x_seq_active_" + juce::String (slot), 1.0f);
        }

        auto audio = TorvelleTest::noise (512);
        juce::MidiBuffer midi[2];
        for (int parity = 0; parity < 2; ++parity)
        {
            int sample = 0;
            for (const auto& event : parity == 0 ? c.evenBlocks : c.oddBlocks)
                midi[parity].addEvent (event, sample += 100);
            host.processor.processBlock (audio, midi[parity]); // first blocks may touch lazily created state
        }
        // The message thread takes the program change, so that the next one starts afresh.
        host.processor.finishProgramChange();

        TorvelleTest::ScopedAllocationCounter allocations;
       #if ! TORVELLE_SANITIZER_THREAD
        TorvelleTest::ScopedLockCounter locks;
       #endif
        for (int i = 0; i < 8; ++i)
            host.processor.processBlock (audio, midi[i % 2]);
        EXPECT_EQ (allocations.getCount(), 0u);
       #if ! TORVELLE_SANITIZER_THREAD
        EXPECT_EQ (locks.getCount(), 8 * c.noticeLocksPerBlock);
       #endif
    }
}
