#include "standalone/TransportClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Torvelle::StandaloneTransport;
using Torvelle::TransportClock;

namespace
{
// A device that only tells its sample rate, which is all the clock asks of it.
class RateOnlyDevice final : public juce::AudioIODevice
{
public:
    explicit RateOnlyDevice (double rate) : juce::AudioIODevice ("rate only", "test"), sampleRate (rate) {}

    juce::StringArray getOutputChannelNames() override { return {}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 512 }; }
    int getDefaultBufferSize() override { return 512; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return false; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 0; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    double sampleRate;
};

// One device block through the clock, its two output channels full of ones beforehand; returns them.
std::vector<std::vector<float>> runBlock (TransportClock& clock, int numSamples)
{
    std::vector<std::vector<float>> channels (2, std::vector<float> ((size_t) numSamples, 1.0f));
    float* outputs[] = { channels[0].data(), channels[1].data() };
    clock.audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, numSamples, {});
    return channels;
}
} // namespace

TEST (TransportClock, AddsSilenceAndMovesOnlyAPlayingTransport)
{
    for (const bool playing : { false, true })
    {
        StandaloneTransport transport;
        transport.setPlaying (playing);
        TransportClock clock (transport);

        for (const auto& channel : runBlock (clock, 480))
            for (const float sample : channel)
                ASSERT_EQ (sample, 0.0f) << (playing ? "playing" : "stopped");
        runBlock (clock, 32);

        EXPECT_EQ (transport.getPosition()->getTimeInSamples().orFallback (-1), playing ? 512 : 0) << (playing ? "playing" : "stopped");
    }
}

TEST (TransportClock, CountsInTheRateOfTheDeviceAboutToStart)
{
    StandaloneTransport transport;
    transport.setPlaying (true);
    TransportClock clock (transport);
    RateOnlyDevice device (96000.0);
    clock.audioDeviceAboutToStart (&device);

    runBlock (clock, 48000);
    EXPECT_DOUBLE_EQ (transport.getPosition()->getTimeInSeconds().orFallback (-1.0), 0.5);
}

// The device restarted at another rate while the transport plays: the beats counted before the
// change stay as they were, and those after it are counted in the new rate.
TEST (TransportClock, ARateChangeWhilePlayingKeepsTheBeatsCountedBefore)
{
    StandaloneTransport transport;
    transport.setPlaying (true);
    TransportClock clock (transport);
    // The device (re)started at a rate, then blocks of up to 512 samples.
    auto playAt = [&] (double rate, int samples)
    {
        RateOnlyDevice device (rate);
        clock.audioDeviceAboutToStart (&device);
        for (int done = 0; done < samples; done += 512)
            runBlock (clock, std::min (512, samples - done));
    };

    playAt (44100.0, 44100);
    EXPECT_EQ (transport.getPosition()->getPpqPosition().orFallback (-1.0), 2.0);
    playAt (96000.0, 96000);
    const auto position = *transport.getPosition();
    EXPECT_EQ (position.getPpqPosition().orFallback (-1.0), 4.0);
    EXPECT_EQ (transport.getLastPpqPosition(), 4.0);
    EXPECT_EQ (position.getTimeInSamples().orFallback (-1), 44100 + 96000);
}
