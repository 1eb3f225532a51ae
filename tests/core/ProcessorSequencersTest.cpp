#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <utility>

// The processor's sequencers: the steps it publishes for the editor, the values it hands them and
// the position it carries between an LV2 host's reports.
TEST (ProcessorSequencers, PublishTheirPlayingStepsOneBlockLate)
{
    TorvelleTest::ProcessorHarness host;
    host.attachPlayHead();
    host.set ("x_seq_active_0", 1.0f);
    host.set ("y_seq_active_0", 1.0f);
    host.set ("y_seq_direction_0", 1.0f);

    // Eleven blocks end at sample 5631, inside step 1; the last block seen when publishing ended at 5119.
    host.process (TorvelleTest::noise (512 * 11));
    EXPECT_EQ (host.processor.getSteps().getPlayingStep (0, 0), 0);
    EXPECT_EQ (host.processor.getSteps().getPlayingStep (0, 1), 15);

    host.process (TorvelleTest::noise (512));
    EXPECT_EQ (host.processor.getSteps().getPlayingStep (0, 0), 1);
    EXPECT_EQ (host.processor.getSteps().getPlayingStep (0, 1), 14);
}

namespace
{
// A transport that tells its position once, when it starts, as LV2 hosts do.
class PositionOnChangePlayHead final : public juce::AudioPlayHead
{
public:
    explicit PositionOnChangePlayHead (bool isPlaying) : playing (isPlaying) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (std::exchange (reported, true))
            return {};
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeInSamples (0);
        info.setIsPlaying (playing);
        return info;
    }

private:
    bool playing;
    mutable bool reported = false;
};

struct CarryCase
{
    juce::AudioProcessor::WrapperType wrapper;
    bool playing;
    int expectedStep; // after 23 blocks of 512 at 120 bpm: 5512 samples per step
};
} // namespace

// Under LV2 a playing position moves on between the host's reports, and a stopped one holds;
// other formats, whose hosts report every block, keep the last reported position as before.
TEST (ProcessorSequencers, OnlyLv2CarriesAPlayingPositionForwardBetweenReports)
{
    const CarryCase cases[] = {
        { juce::AudioProcessor::wrapperType_LV2, true, 2 },
        { juce::AudioProcessor::wrapperType_LV2, false, 0 },
        { juce::AudioProcessor::wrapperType_VST3, true, 0 },
    };
    for (const auto& c : cases)
    {
        // As the plug-in formats create their instance.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        TorvelleTest::ProcessorHarness host;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        PositionOnChangePlayHead playHead (c.playing);
        host.processor.setPlayHead (&playHead);
        host.set ("x_seq_active_0", 1.0f);

        // 23 blocks end at sample 11775; the publishing block had seen up to 11263, in step 2.
        host.process (TorvelleTest::noise (512 * 23));
        EXPECT_EQ (host.processor.getSteps().getPlayingStep (0, 0), c.expectedStep)
            << "wrapper " << (int) c.wrapper << (c.playing ? ", playing" : ", stopped");
    }
}

TEST (ProcessorSequencers, TakeTheStepValuesClampedIntoTheirRange)
{
    TorvelleTest::ProcessorHarness host;
    host.set ("x_seq_active_0", 1.0f);
    host.processor.getSteps().setValue (0, 0, 0, 3.0f);
    host.process (TorvelleTest::noise (64));
    std::vector<float> rendered (64);
    host.processor.getChain().getSlot (0).getSequencer (0).render (rendered.data(), 64, nullptr);
    EXPECT_EQ (rendered[0], 1.0f);
    EXPECT_EQ (host.processor.getSteps().getValue (0, 0, 0), 3.0f);
}
