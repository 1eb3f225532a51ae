/*
 * Tests how kernels are wrapped as effects. Static asserts check the traits that KernelEffect uses
 * to accept a kernel. Other tests check which kernel each factory index creates, that the Drilla
 * effect takes its tempo from the host play head within limits, and that the Resynth effect writes
 * the same signal to both channels.
 */
#include "../../effects/EffectFactory.h"
#include "../../effects/KernelEffect.h"
#include "../../effects/kernels/DistortionKernels.h"
#include "../../effects/kernels/ModulationFormantKernels.h"
#include "../../effects/kernels/PitchLoopTransientSpectralKernels.h"

#include <gtest/gtest.h>

#include <functional>

namespace Torvelle
{
namespace
{
template <typename Kernel>
bool runs (const EffectProcessor& effect)
{
    // The dynamic_cast succeeds only when the effect is exactly a KernelEffect wrapping this
    // kernel.
    return dynamic_cast<const KernelEffect<Kernel>*> (&effect) != nullptr;
}

// A play head that reports only a tempo.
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

// KernelEffect refuses at compile time a kernel lacking a part of its interface, each part named.
namespace kernelinterface
{
// Each of these structs is only declared, never defined. They are used only inside trait checks,
// and each one breaks one part of the interface.
struct WithoutReset
{
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

struct WithoutRun
{
    void reset (double sampleRate, int blockSize);
};

struct ReturningAStatus
{
    void reset (double sampleRate, int blockSize);
    int run (const double* const* inputs, double* const* outputs, int numSamples);
};

struct WithAFloatTempo
{
    float tempo = 120.0f;
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

static_assert (HasKernelReset<SaturateKernel>::value && HasKernelRun<SaturateKernel>::value);
static_assert (hasDoubleTempoOrNone<SaturateKernel>() && hasDoubleTempoOrNone<DrillaKernel>());
static_assert (! HasKernelReset<WithoutReset>::value && HasKernelRun<WithoutReset>::value);
static_assert (HasKernelReset<WithoutRun>::value && ! HasKernelRun<WithoutRun>::value);
// A run that returns a value is rejected, even though reset is present.
static_assert (! HasKernelRun<ReturningAStatus>::value);
// A tempo member of type float is rejected.
static_assert (! hasDoubleTempoOrNone<WithAFloatTempo>());
} // namespace kernelinterface

TEST (EffectFactory, CreatesTheModulationDistortionAndPitchLoopTypes)
{
    struct Case
    {
        int typeIndex;
        const char* kernelName;
        std::function<bool (const EffectProcessor&)> matches;
    };
    const Case cases[] { { 4, "RingTrasherKernel", runs<RingTrasherKernel> }, { 5, "ChoreKernel", runs<ChoreKernel> },
                         { 6, "DrillaKernel", runs<DrillaKernel> },           { 14, "LofiKernel", runs<LofiKernel> },
                         { 16, "PitchaKernel", runs<PitchaKernel> },         { 17, "RingKernel", runs<RingKernel> },
                         { 18, "PhasedKernel", runs<PhasedKernel> },         { 19, "SaturateKernel", runs<SaturateKernel> },
                         { 20, "FoldKernel", runs<FoldKernel> },             { 21, "TransientKernel", runs<TransientKernel> },
                         { 22, "VowelKernel", runs<VowelKernel> },           { 23, "ResynthKernel", runs<ResynthKernel> } };

    for (const auto& c : cases)
    {
        const auto effect = createEffect (c.typeIndex);
        ASSERT_NE (effect, nullptr);
        EXPECT_TRUE (c.matches (*effect)) << c.typeIndex << " should run " << c.kernelName;
    }
}

TEST (DrillaEffect, FollowsTheHostTempoWithinItsRange)
{
    struct Case
    {
        double hostTempo; // 0 stands for no play head
        double expected;
    };
    // With no play head the tempo is 120; host tempos outside the range are clamped to 20 and 999.
    // 133.3 is expected as its float-rounded value, so the tempo reaches the kernel through a
    // float.
    const Case cases[] { { 0.0, 120.0 }, { 60.0, 60.0 }, { 10.0, 20.0 }, { 2000.0, 999.0 }, { 133.3, static_cast<double> (133.3f) } };

    for (const auto& c : cases)
    {
        KernelEffect<DrillaKernel> drilla;
        drilla.prepare (44100.0, 32);
        juce::AudioBuffer<float> audio (2, 32), controls (2, 32);
        audio.clear();
        controls.clear();
        FixedTempoPlayHead playHead (c.hostTempo);
        // Passing nullptr when hostTempo is 0 tests the path with no play head.
        drilla.process (audio, controls, c.hostTempo > 0.0 ? &playHead : nullptr);
        EXPECT_EQ (drilla.getKernel().tempo, c.expected) << c.hostTempo;
    }
}

TEST (ResynthEffect, WritesTheSameSignalToBothChannels)
{
    KernelEffect<ResynthKernel> spectre;
    spectre.prepare (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512), controls (2, 512);
    juce::Random random (7);
    float loudest = 0.0f;
    // Twenty blocks of random audio in [-1, 1) and random controls in [0, 1).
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
    // Checking the loudest level shows the channels are equal while the output is not silent.
    EXPECT_GT (loudest, 0.01f) << "a silent SPECTRE has two equal channels too";
}
} // namespace Torvelle
