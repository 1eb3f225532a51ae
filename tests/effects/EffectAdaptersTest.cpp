#include "../../effects/Distortion.h"
#include "../../effects/EffectFactory.h"
#include "../../effects/ModulationFormant.h"
#include "../../effects/PitchLoopTransientSpectral.h"

#include <gtest/gtest.h>

#include <functional>

namespace Torvelle
{
namespace
{
template <typename Processor>
bool isA (const EffectProcessor& effect)
{
    return dynamic_cast<const Processor*> (&effect) != nullptr;
}

struct FixedTempoPlayHead final : juce::AudioPlayHead
{
    explicit FixedTempoPlayHead (double tempo) : bpm (tempo) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }

    double bpm;
};
} // namespace

TEST (EffectFactory, CreatesTheModulationDistortionAndPitchLoopTypes)
{
    struct Case
    {
        int typeIndex;
        const char* className;
        std::function<bool (const EffectProcessor&)> matches;
    };
    const Case cases[] { { 4, "RingTrasherProcessor", isA<RingTrasherProcessor> }, { 5, "ChoreProcessor", isA<ChoreProcessor> },
                         { 6, "DrillaProcessor", isA<DrillaProcessor> },           { 14, "LofiProcessor", isA<LofiProcessor> },
                         { 16, "PitchaProcessor", isA<PitchaProcessor> },         { 17, "RingProcessor", isA<RingProcessor> },
                         { 18, "PhasedProcessor", isA<PhasedProcessor> },         { 19, "SaturateProcessor", isA<SaturateProcessor> },
                         { 20, "FoldProcessor", isA<FoldProcessor> },             { 21, "TransientProcessor", isA<TransientProcessor> },
                         { 22, "VowelProcessor", isA<VowelProcessor> },           { 23, "ResynthProcessor", isA<ResynthProcessor> } };

    for (const auto& c : cases)
    {
        const auto effect = createEffect (c.typeIndex);
        ASSERT_NE (effect, nullptr);
        EXPECT_TRUE (c.matches (*effect)) << c.typeIndex << " should be " << c.className;
    }
}

TEST (DrillaProcessor, FollowsTheHostTempoWithinItsRange)
{
    struct Case
    {
        double hostTempo; // 0 stands for no play head
        double expected;
    };
    const Case cases[] { { 0.0, 120.0 }, { 60.0, 60.0 }, { 10.0, 20.0 }, { 2000.0, 999.0 }, { 133.3, static_cast<double> (133.3f) } };

    for (const auto& c : cases)
    {
        DrillaProcessor drilla;
        drilla.prepare (44100.0, 32);
        juce::AudioBuffer<float> audio (2, 32), controls (2, 32);
        audio.clear();
        controls.clear();
        FixedTempoPlayHead playHead (c.hostTempo);
        drilla.process (audio, controls, c.hostTempo > 0.0 ? &playHead : nullptr);
        EXPECT_EQ (drilla.getKernel().tempo, c.expected) << c.hostTempo;
    }
}

TEST (ResynthProcessor, WritesTheSameSignalToBothChannels)
{
    ResynthProcessor spectre;
    spectre.prepare (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512), controls (2, 512);
    juce::Random random (7);
    float loudest = 0.0f;
    for (int block = 0; block < 20; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 512; ++i)
            {
                audio.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
                controls.setSample (channel, i, random.nextFloat());
            }
        spectre.process (audio, controls, nullptr);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i)) << block << " " << i;
        loudest = std::max (loudest, audio.getMagnitude (0, 0, 512));
    }
    EXPECT_GT (loudest, 0.01f) << "a silent SPECTRE has two equal channels too";
}
} // namespace Torvelle
