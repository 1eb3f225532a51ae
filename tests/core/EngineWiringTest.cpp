#include "effects/EffectFactory.h"
#include "effects/EffectRegistry.h"
#include "support/ProcessorHarness.h"
#include "support/ReferenceDcBlocker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeindex>

using TorvelleTest::ProcessorHarness;

namespace
{
constexpr int blockSize = 512;
constexpr int lpf = 9, hpf = 10, bpf = 11, fold = 20, panAmp = 1;

ProcessorHarness& sharedHost()
{
    static ProcessorHarness host;
    return host;
}

// Defaults everywhere and the given settings, every ramp already at its target.
void start (ProcessorHarness& host, std::initializer_list<std::pair<juce::String, float>> settings, double sampleRate = 44100.0)
{
    for (auto* parameter : host.processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    host.processor.clearSequences();
    for (const auto& [id, value] : settings)
        host.set (id, value);
    host.processor.setPlayHead (nullptr);
    host.prepare (sampleRate, blockSize);
    auto silence = TorvelleTest::constant (blockSize, 0.0f);
    juce::MidiBuffer midi;
    host.processor.processBlock (silence, midi);
    host.prepare (sampleRate, blockSize);
}

float crossfadeGain (float t)
{
    const float t2 = t * t;
    return 1.0f + t2 * (0.03705f * t2 - 0.4967f);
}

// The chain's end: DC blocker, output gain on the wet signal and the equal-power mix with the dry input.
juce::AudioBuffer<float> finish (const juce::AudioBuffer<float>& dry, const juce::AudioBuffer<float>& wet, float outputGain, float mix)
{
    const float a = crossfadeGain ((float) ((double) mix * 1.5707963267948966));
    const float b = crossfadeGain ((float) ((1.0 - (double) mix) * 1.5707963267948966));
    auto blocked = TorvelleTest::dcBlocked (wet, 44100.0);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blocked.getNumSamples(); ++i)
            blocked.setSample (channel, i, a * dry.getSample (channel, i) + b * (blocked.getSample (channel, i) * outputGain));
    return blocked;
}

// Runs effects in series on the input, as slots do, with constant X and Y per effect.
juce::AudioBuffer<float> inSeries (const juce::AudioBuffer<float>& input, std::initializer_list<std::tuple<int, float, float>> effects)
{
    auto output = input;
    for (const auto& [type, x, y] : effects)
    {
        auto effect = Torvelle::createEffect (type);
        effect->prepare (44100.0, blockSize);
        juce::AudioBuffer<float> controls (2, blockSize);
        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const int length = std::min (blockSize, output.getNumSamples() - start);
            juce::AudioBuffer<float> piece (output.getArrayOfWritePointers(), 2, start, length);
            juce::FloatVectorOperations::fill (controls.getWritePointer (0), x, length);
            juce::FloatVectorOperations::fill (controls.getWritePointer (1), y, length);
            effect->process (piece, controls, nullptr);
        }
    }
    return output;
}

::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, float tolerance = 0.0f)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            if (! (std::abs (actual.getSample (channel, i) - expected.getSample (channel, i)) <= tolerance))
                return ::testing::AssertionFailure() << "channel " << channel << ", sample " << i << ": "
                                                     << actual.getSample (channel, i) << " instead of " << expected.getSample (channel, i);
    return ::testing::AssertionSuccess();
}

float sineGain (ProcessorHarness& host, double frequency)
{
    juce::AudioBuffer<float> sine (2, 44100);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            sine.setSample (channel, i, 0.1f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / 44100.0));
    const auto output = host.process (sine);
    float peak = 0.0f;
    for (int i = 22050; i < sine.getNumSamples(); ++i)
        peak = std::max (peak, std::abs (output.getSample (0, i)));
    return peak / 0.1f;
}
} // namespace

// The output gain scales only the wet signal and the mix is the equal-power crossfade, at an
// intermediate mix and a gain other than 0 dB.
TEST (EngineWiring, OutputGainAndDryWetFollowTheirFormula)
{
    auto& host = sharedHost();
    const auto input = TorvelleTest::noise (4096, 0.5f, 21);
    for (const auto& [gainDb, dryWet] : { std::pair { -12.0f, 30.0f }, std::pair { 6.0f, 75.0f } })
    {
        start (host, { { "Output_Amp", gainDb }, { "Dry_Wet", dryWet } });
        const auto expected = finish (input, input, std::pow (10.0f, 0.05f * gainDb), dryWet * 0.01f);
        // The framework's vector multiply may round the gain product differently in the last bit.
        EXPECT_TRUE (sameSamples (host.process (input), expected, 1e-6f)) << gainDb << " dB, " << dryWet << " %";
    }
}

// Slot 0 runs before slot 1: two effects that do not commute give what they give in that order.
TEST (EngineWiring, SlotsRunInOrder)
{
    auto& host = sharedHost();
    const auto input = TorvelleTest::noise (8192, 0.5f, 22);
    start (host, { { "fx_type_ctl_0", (float) lpf }, { "x_ctl_0", 0.3f }, { "y_ctl_0", 0.6f },
                   { "fx_type_ctl_1", (float) fold }, { "x_ctl_1", 0.8f }, { "y_ctl_1", 1.0f } });
    const auto expected = finish (input, inSeries (input, { { lpf, 0.3f, 0.6f }, { fold, 0.8f, 1.0f } }), 1.0f, 1.0f);
    EXPECT_TRUE (sameSamples (host.process (input), expected));
}

// A running sequencer sounds exactly like X set by hand to each step's value at the step's start:
// rate 1/8 and 6 steps at 48 kHz and 120 bpm make steps of 12000 samples.
TEST (EngineWiring, SequencerDrivesXWithItsRateLengthAndTheSampleRate)
{
    auto& host = sharedHost();
    constexpr int stepLength = 12000, blocksPerStep = stepLength / 500, numSteps = 6;
    const float values[16] = { 0.1f, 0.9f, 0.3f, 0.7f, 0.5f, 0.2f, 1.0f, 0.0f, 0.6f, 0.4f, 0.8f, 0.05f, 0.95f, 0.15f, 0.85f, 0.25f };
    const auto input = TorvelleTest::noise (stepLength * 10, 0.5f, 23);

    start (host, { { "fx_type_ctl_0", (float) lpf }, { "y_ctl_0", 0.5f }, { "x_seq_active_0", 1.0f },
                   { "x_seq_divisions_0", 8.0f }, { "x_seq_steps_0", (float) numSteps } }, 48000.0);
    for (int step = 0; step < 16; ++step)
        host.processor.getSteps().setValue (0, 0, (size_t) step, values[step]);
    host.attachPlayHead (120.0, 0);
    const auto sequenced = host.process (input, 500);

    start (host, { { "fx_type_ctl_0", (float) lpf }, { "y_ctl_0", 0.5f } }, 48000.0);
    juce::AudioBuffer<float> byHand (2, input.getNumSamples());
    for (int block = 0; block * 500 < input.getNumSamples(); ++block)
    {
        host.processor.getParameterTree().getRawParameterValue ("x_ctl_0")->store (values[(block / blocksPerStep) % numSteps]);
        juce::AudioBuffer<float> piece (2, 500);
        for (int channel = 0; channel < 2; ++channel)
            piece.copyFrom (channel, 0, input, channel, block * 500, 500);
        juce::MidiBuffer midi;
        host.processor.processBlock (piece, midi);
        for (int channel = 0; channel < 2; ++channel)
            byHand.copyFrom (channel, block * 500, piece, channel, 0, 500);
    }
    host.processor.setPlayHead (nullptr);
    EXPECT_TRUE (sameSamples (sequenced, byHand));
}

// Each type index selects its own effect class in every slot, and the three filters take the output
// their names promise: low-pass, high-pass and band-pass around the cutoff.
TEST (EngineWiring, EveryTypeIndexSelectsItsEffect)
{
    using namespace Torvelle;
    const std::type_index expected[] = {
        typeid (EffectProcessor), typeid (KernelEffect<GainPanKernel>), typeid (KernelEffect<PingPongKernel>),
        typeid (KernelEffect<DampMetalKernel>), typeid (KernelEffect<RingTrasherKernel>), typeid (KernelEffect<ChoreKernel>),
        typeid (KernelEffect<DrillaKernel>), typeid (KernelEffect<PeakEQKernel>), typeid (KernelEffect<NotchEQKernel>),
        typeid (KernelEffect<LowpassKernel>), typeid (KernelEffect<HighpassKernel>), typeid (KernelEffect<BandpassKernel>),
        typeid (KernelEffect<ScreamoKernel>), typeid (KernelEffect<BotDelayKernel>), typeid (KernelEffect<LofiKernel>),
        typeid (KernelEffect<VerbKernel>), typeid (KernelEffect<PitchaKernel>), typeid (KernelEffect<RingKernel>),
        typeid (KernelEffect<PhasedKernel>), typeid (KernelEffect<SaturateKernel>), typeid (KernelEffect<FoldKernel>),
        typeid (KernelEffect<TransientKernel>), typeid (KernelEffect<VowelKernel>), typeid (KernelEffect<ResynthKernel>),
    };
    ASSERT_EQ (std::size (expected), (size_t) numEffectTypes);
    auto& host = sharedHost();
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int type = 0; type < numEffectTypes; ++type)
            EXPECT_EQ (std::type_index (typeid (host.processor.getChain().getSlot (slot).getEffect (type))), expected[type]) << "type " << type;

    // X = 0.5 puts the cutoff at 2825 Hz.
    std::map<int, std::array<float, 3>> gains; // at 100 Hz, at the cutoff, at 12 kHz
    for (const int type : { lpf, hpf, bpf })
    {
        for (int f = 0; f < 3; ++f)
        {
            start (host, { { "fx_type_ctl_0", (float) type }, { "x_ctl_0", 0.5f } });
            gains[type][(size_t) f] = sineGain (host, f == 0 ? 100.0 : (f == 1 ? 2825.0 : 12000.0));
        }
    }
    EXPECT_GT (gains[lpf][0], 4.0f * gains[lpf][2]);
    EXPECT_GT (gains[hpf][2], 4.0f * gains[hpf][0]);
    EXPECT_GT (gains[bpf][1], 2.0f * gains[bpf][0]);
    EXPECT_GT (gains[bpf][1], 2.0f * gains[bpf][2]);
}

// A learned controller moves its parameter before the chain runs: the block in which it arrives
// already sounds as if the parameter had been set before that block.
TEST (EngineWiring, LearnedControllersActBeforeTheChain)
{
    auto& host = sharedHost();
    const auto input = TorvelleTest::noise (blockSize, 0.5f, 24);

    start (host, { { "fx_type_ctl_2", (float) panAmp }, { "x_ctl_2", 1.0f }, { "y_ctl_2", 0.8f } });
    const auto setBefore = host.process (input);

    start (host, { { "fx_type_ctl_2", (float) panAmp }, { "x_ctl_2", 0.0f }, { "y_ctl_2", 0.8f } });
    juce::MidiBuffer learn;
    learn.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), 0);
    host.processor.getMidiMap().processMidi (learn, host.processor.getParameterTree());
    host.processor.getMidiMap().assignLastController ("x_ctl_2");
    juce::MidiBuffer move;
    move.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 0);
    const auto moved = host.process (input, 0, move);
    host.processor.getMidiMap().removeAssignment ("x_ctl_2");

    EXPECT_TRUE (sameSamples (moved, setBefore));
}
