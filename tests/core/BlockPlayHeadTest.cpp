#include "core/plugin/BlockPlayHead.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using Torvelle::BlockPlayHead;

namespace
{
constexpr double sampleRate = 48000.0; // at 120 bpm, 24000 samples to the beat

// What the host reports for a block, if anything.
struct Report
{
    juce::int64 time;
    double ppq;
    bool playing;
};

// A host that reports the position only for some blocks, as LV2 hosts do when the transport changes.
class ReportingHost final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! report)
            return {};
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeInSamples (report->time);
        info.setTimeInSeconds ((double) report->time / sampleRate);
        info.setPpqPosition (report->ppq);
        info.setIsPlaying (report->playing);
        return info;
    }

    std::optional<Report> report;
};

// One host block: the host's report for it, its length, and the position the plug-in must see.
struct Block
{
    std::optional<Report> report;
    int length;
    juce::int64 expectedTime;
    double expectedPpq;
    bool expectedPlaying;
};
} // namespace

// A later report, a relocation or a stop and a new start, replaces the carried position; the
// blocks after it carry the position on from that report by the samples of the blocks before.
TEST (BlockPlayHead, ALaterReportReplacesTheCarriedPosition)
{
    const Block blocks[] = {
        { Report { 0, 0.0, true }, 12000, 0, 0.0, true },
        { std::nullopt, 6000, 12000, 0.5, true },
        { std::nullopt, 24000, 18000, 0.75, true },
        // The host relocates.
        { Report { 480000, 20.0, true }, 12000, 480000, 20.0, true },
        { std::nullopt, 6000, 492000, 20.5, true },
        { std::nullopt, 12000, 498000, 20.75, true },
        // The host stops, and a stopped position holds.
        { Report { 504000, 21.0, false }, 12000, 504000, 21.0, false },
        { std::nullopt, 12000, 504000, 21.0, false },
        // The host plays again from the start.
        { Report { 0, 0.0, true }, 24000, 0, 0.0, true },
        { std::nullopt, 12000, 24000, 1.0, true },
        { std::nullopt, 12000, 36000, 1.5, true },
    };

    ReportingHost host;
    BlockPlayHead playHead;
    playHead.setCarriesPositionForward (true);
    int index = 0;
    for (const auto& block : blocks)
    {
        SCOPED_TRACE ("block " + std::to_string (index++));
        host.report = block.report;
        playHead.readFrom (host, block.length, sampleRate);
        const auto position = playHead.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (position->getTimeInSamples().orFallback (-1), block.expectedTime);
        EXPECT_DOUBLE_EQ (position->getTimeInSeconds().orFallback (-1.0), (double) block.expectedTime / sampleRate);
        EXPECT_DOUBLE_EQ (position->getPpqPosition().orFallback (-1.0), block.expectedPpq);
        EXPECT_EQ (position->getIsPlaying(), block.expectedPlaying);
    }
}
