#include "standalone/StandaloneTransport.h"
#include "standalone/TransportClock.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Torvelle::StandaloneTransport;
using Torvelle::TransportClock;

namespace
{
// The plug-in as the Standalone runs it: its play head is the transport, and after each 512-sample
// block the plug-in has played, the clock moves the transport on, as the audio device calls them.
struct StandaloneRig
{
    StandaloneRig()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        host = std::make_unique<TorvelleTest::ProcessorHarness> (44100.0, 512);
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        host->processor.setPlayHead (&transport);
        host->set ("x_seq_active_0", 1.0f);
    }

    // Plays blocks and returns the X step of slot 1 that the editor shows after each.
    std::vector<int> play (int blocks)
    {
        std::vector<int> steps;
        auto buffer = TorvelleTest::noise (512);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block)
        {
            host->processor.processBlock (buffer, midi);
            clock.audioDeviceIOCallbackWithContext (nullptr, 0, silence.getArrayOfWritePointers(), 2, 512, {});
            steps.push_back (host->processor.getSteps().getPlayingStep (0, 0));
        }
        return steps;
    }

    StandaloneTransport transport;
    TransportClock clock { transport };
    juce::AudioBuffer<float> silence { 2, 512 };
    std::unique_ptr<TorvelleTest::ProcessorHarness> host;
};

// The steps in the order they were shown, each once however many blocks it lasted.
std::vector<int> stepsInTurn (const std::vector<int>& shown)
{
    std::vector<int> turns;
    for (const int step : shown)
        if (turns.empty() || turns.back() != step)
            turns.push_back (step);
    return turns;
}

std::vector<int> sameStep (int step, size_t times)
{
    return std::vector<int> (times, step);
}
} // namespace

// At 120 bpm a sixteenth lasts 5512 samples, about eleven blocks; the editor shows the step in
// which the block before the last one ended.
TEST (StandaloneSequencer, XStepsMoveOnOneByOneWhilePlayingAndHoldWhileStopped)
{
    StandaloneRig rig;

    EXPECT_EQ (rig.play (40), sameStep (0, 40)) << "stopped from the start";

    rig.transport.setPlaying (true);
    // 100 blocks: the last step shown is the one of sample 99 * 512 - 1 = 50687, the ninth.
    EXPECT_EQ (stepsInTurn (rig.play (100)), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 })) << "playing";

    rig.transport.setPlaying (false);
    EXPECT_EQ (rig.play (40), sameStep (9, 40)) << "stopped at sample 51200";

    // Played on from where it stopped: 20 more blocks end at sample 61440.
    rig.transport.setPlaying (true);
    EXPECT_EQ (stepsInTurn (rig.play (20)), (std::vector<int> { 9, 10, 11 })) << "playing on";
}

TEST (StandaloneSequencer, StepsFollowTheTransportsTempo)
{
    struct Case
    {
        double bpm;
        int lastStep;
    };
    // 64 blocks: the last step shown is the one of sample 63 * 512 - 1 = 32255, with a sixteenth of
    // 11025 samples at 60 bpm, 5512 at 120 and 2756 at 240.
    const Case cases[] = { { 60.0, 2 }, { 120.0, 5 }, { 240.0, 11 } };
    for (const auto& c : cases)
    {
        StandaloneRig rig;
        rig.transport.setBpm (c.bpm);
        rig.transport.setPlaying (true);
        const auto turns = stepsInTurn (rig.play (64));
        std::vector<int> expected;
        for (int step = 0; step <= c.lastStep; ++step)
            expected.push_back (step);
        EXPECT_EQ (turns, expected) << c.bpm << " bpm";
    }
}
