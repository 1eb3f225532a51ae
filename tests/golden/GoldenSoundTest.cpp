// Pins the exact output of every effect type and of the whole processor, so that optimisations
// cannot change the sound by accident: each render is reduced to a hash of its float samples,
// and a changed hash means a changed bit somewhere in the output.
#include "PinnedHashes.h"
#include "support/ProcessorHarness.h"

#include "effects/EffectFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace
{
using TorvelleTest::ProcessorHarness;
using TorvelleTest::TestPlayHead;
using TorvelleTest::golden::pinnedEffectHashes;
using TorvelleTest::golden::pinnedProcessorHashes;

struct Fnv1a
{
    void add (const float* samples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            for (int byte = 0; byte < 4; ++byte)
            {
                value ^= (bits >> (8 * byte)) & 0xffu;
                value *= 0x100000001b3ull;
            }
        }
    }

    void add (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            add (buffer.getReadPointer (channel), buffer.getNumSamples());
    }

    std::uint64_t value = 0xcbf29ce484222325ull;
};

// Music-like input: a gliding tone, noise bursts, clicks and stretches of silence, different on each side.
juce::AudioBuffer<float> programme (int numSamples, double sampleRate)
{
    juce::Random random (20261213);
    juce::AudioBuffer<float> buffer (2, numSamples);
    double phase[2] = { 0.0, 0.3 };
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const bool silent = (i / 2048) % 5 == 3;
        const bool click = i % 3001 == 17;
        for (int channel = 0; channel < 2; ++channel)
        {
            phase[channel] += (110.0 + 900.0 * t + 37.0 * channel) / sampleRate;
            float x = (float) (0.45 * std::sin (6.283185307179586 * phase[channel]));
            x += 0.35f * (random.nextFloat() * 2.0f - 1.0f) * (((i / 700) % 3 == 0) ? 1.0f : 0.1f);
            if (click)
                x = channel == 0 ? 1.4f : -1.2f;
            buffer.setSample (channel, i, silent ? 0.0f : x);
        }
    }
    return buffer;
}

// How X and Y move during one render: constant, stepped like a sequencer, or swept like automation.
struct ControlCase
{
    const char* name;
    float x, y;
    enum Kind { constant, stepped, swept } kind;
};

constexpr ControlCase controlCases[] {
    { "x0y0", 0.0f, 0.0f, ControlCase::constant },
    { "x02y09", 0.2f, 0.9f, ControlCase::constant },
    { "x05y05", 0.5f, 0.5f, ControlCase::constant },
    { "x085y03", 0.85f, 0.3f, ControlCase::constant },
    { "x1y1", 1.0f, 1.0f, ControlCase::constant },
    { "stepped", 0.0f, 0.0f, ControlCase::stepped },
    { "swept", 0.0f, 0.0f, ControlCase::swept },
};

constexpr float stepsX[] { 0.1f, 0.9f, 0.45f, 0.0f, 1.0f, 0.6f, 0.3f };
constexpr float stepsY[] { 0.8f, 0.2f, 1.0f, 0.5f, 0.0f, 0.7f };

void fillControls (juce::AudioBuffer<float>& controls, const ControlCase& c, int start, int length, int total)
{
    for (int i = 0; i < length; ++i)
    {
        const int n = start + i;
        float x = c.x, y = c.y;
        if (c.kind == ControlCase::stepped)
        {
            x = stepsX[(n / 1500) % std::size (stepsX)];
            y = stepsY[(n / 2300) % std::size (stepsY)];
        }
        else if (c.kind == ControlCase::swept)
        {
            x = (float) n / (float) total;
            y = 1.0f - x;
        }
        controls.setSample (0, i, x);
        controls.setSample (1, i, y);
    }
}

constexpr int blockPattern[] { 256, 200, 256, 17, 256, 129 };
constexpr int maximumBlock = 256;
constexpr double sampleRates[] { 44100.0, 48000.0, 96000.0 };

// Renders one case through an effect that is prepared first, so a reset that leaves old state
// behind changes the hash of the next case.
std::uint64_t renderEffect (Torvelle::EffectProcessor& effect, double sampleRate, const ControlCase& c, juce::AudioPlayHead* playHead)
{
    constexpr int length = 12000;
    effect.prepare (sampleRate, maximumBlock);
    auto audio = programme (length, sampleRate);
    juce::AudioBuffer<float> controls (2, maximumBlock + 32);

    int start = 0;
    for (int block = 0; start < length; ++block)
    {
        const int n = std::min (blockPattern[(size_t) block % std::size (blockPattern)], length - start);
        juce::AudioBuffer<float> piece (audio.getArrayOfWritePointers(), 2, start, n);
        fillControls (controls, c, start, n, length);
        effect.process (piece, controls, playHead);
        start += n;
    }

    Fnv1a hash;
    hash.add (audio);
    return hash.value;
}

std::string hex (std::uint64_t value)
{
    char text[24];
    std::snprintf (text, sizeof (text), "0x%016llxull", (unsigned long long) value);
    return text;
}

// Compares every rendered hash with its pinned value and prints the full table on a mismatch.
void expectPinned (const std::map<std::string, std::uint64_t>& rendered, const std::map<std::string, std::uint64_t>& pinned)
{
    std::string table;
    int mismatches = 0;
    for (const auto& [name, value] : rendered)
    {
        table += "    { \"" + name + "\", " + hex (value) + " },\n";
        const auto found = pinned.find (name);
        if (found == pinned.end() || found->second != value)
            ++mismatches;
    }
    EXPECT_EQ (rendered.size(), pinned.size());
    EXPECT_EQ (mismatches, 0) << "rendered hashes:\n" << table;
}

} // namespace

TEST (GoldenSound, EveryEffectTypeRendersItsPinnedOutput)
{
    TestPlayHead playHead;
    playHead.bpm = 173.0;

    std::map<std::string, std::uint64_t> rendered;
    for (int type = 1; type < Torvelle::numEffectTypes; ++type)
    {
        const auto effect = Torvelle::createEffect (type);
        for (const double rate : sampleRates)
            for (const auto& c : controlCases)
            {
                // The stepped case runs without a play head, so the tempo-aware types fall back to 120 bpm.
                auto* head = c.kind == ControlCase::stepped ? nullptr : &playHead;
                const auto name = std::to_string (type) + "/" + std::to_string ((int) rate) + "/" + c.name;
                rendered[name] = renderEffect (*effect, rate, c, head);
            }
    }
    expectPinned (rendered, pinnedEffectHashes);
}

namespace
{
struct SlotSetting
{
    int type;
    float x, y;
};

void setSlot (ProcessorHarness& host, int slot, const SlotSetting& setting)
{
    const auto s = juce::String (slot);
    host.set ("fx_type_ctl_" + s, (float) setting.type);
    host.set ("x_ctl_" + s, setting.x);
    host.set ("y_ctl_" + s, setting.y);
}

// Every parameter at a known value, so the render does not depend on the start-up preset.
void setNeutral (ProcessorHarness& host)
{
    for (int slot = 0; slot < 6; ++slot)
    {
        const auto s = juce::String (slot);
        setSlot (host, slot, { 0, 0.5f, 0.5f });
        host.set ("bypass_" + s, 0.0f);
        for (const char* axis : { "x", "y" })
        {
            host.set (juce::String (axis) + "_seq_active_" + s, 0.0f);
            host.set (juce::String (axis) + "_seq_divisions_" + s, 16.0f);
            host.set (juce::String (axis) + "_seq_steps_" + s, 16.0f);
            host.set (juce::String (axis) + "_seq_direction_" + s, 0.0f);
        }
        for (int step = 0; step < 16; ++step)
        {
            host.processor.getSteps().setValue ((size_t) slot, 0, (size_t) step, (float) ((step * 7 + slot * 3) % 16) / 15.0f);
            host.processor.getSteps().setValue ((size_t) slot, 1, (size_t) step, (float) ((step * 5 + slot) % 11) / 10.0f);
        }
    }
    host.set ("Input_Amp", 0.0f);
    host.set ("Output_Amp", 0.0f);
    host.set ("Dry_Wet", 100.0f);
}

using Chain = std::array<SlotSetting, 6>;

// The heavy chain and three more chains that between them hold every type.
const std::map<std::string, Chain> chains {
    { "heavy", { { { 23, 0.3f, 0.2f }, { 15, 0.7f, 0.6f }, { 12, 0.6f, 0.7f }, { 13, 0.4f, 0.5f }, { 16, 0.8f, 0.4f }, { 5, 0.3f, 0.6f } } } },
    { "second", { { { 1, 0.3f, 0.9f }, { 2, 0.5f, 0.6f }, { 3, 0.4f, 0.5f }, { 4, 0.6f, 0.4f }, { 6, 0.9f, 0.7f }, { 7, 0.5f, 0.8f } } } },
    { "third", { { { 8, 0.4f, 0.2f }, { 9, 0.6f, 0.7f }, { 10, 0.2f, 0.3f }, { 11, 0.5f, 0.9f }, { 14, 0.7f, 0.4f }, { 17, 0.3f, 0.6f } } } },
    { "fourth", { { { 18, 0.6f, 0.7f }, { 19, 0.8f, 0.5f }, { 20, 0.4f, 0.6f }, { 21, 0.5f, 0.9f }, { 22, 0.3f, 0.8f }, { 0, 0.5f, 0.5f } } } },
    { "thru", { { { 0, 0.5f, 0.5f }, { 0, 0.5f, 0.5f }, { 0, 0.5f, 0.5f }, { 0, 0.5f, 0.5f }, { 0, 0.5f, 0.5f }, { 0, 0.5f, 0.5f } } } },
};

// Plays a chain for 1.5 s in 256-sample blocks while the user works it: two sequencers run, the
// gains and the mix move, one slot is bypassed for a while and slot 1 leaves its type and comes back.
std::uint64_t renderChain (ProcessorHarness& host, const Chain& chain, double sampleRate)
{
    host.prepare (sampleRate, maximumBlock);
    host.attachPlayHead (128.0, 0);
    setNeutral (host);
    for (int slot = 0; slot < 6; ++slot)
        setSlot (host, slot, chain[(size_t) slot]);

    host.set ("x_seq_active_2", 1.0f);
    host.set ("x_seq_divisions_2", 4.0f);
    host.set ("x_seq_steps_2", 7.0f);
    host.set ("y_seq_active_4", 1.0f);
    host.set ("y_seq_divisions_4", 3.0f);
    host.set ("y_seq_direction_4", 1.0f);

    const int length = (int) (1.5 * sampleRate);
    const auto input = programme (length, sampleRate);
    juce::AudioBuffer<float> output (input);
    Fnv1a hash;

    const int returnType = chain[1].type;
    const int awayType = returnType == 2 ? 15 : 2;
    int start = 0;
    for (int block = 0; start < length; ++block)
    {
        const double seconds = start / sampleRate;
        host.set ("Input_Amp", seconds < 0.3 ? 0.0f : -9.0f);
        host.set ("Output_Amp", seconds < 0.6 ? 0.0f : 4.5f);
        host.set ("Dry_Wet", seconds < 0.9 ? 100.0f : 35.0f);
        host.set ("bypass_3", seconds >= 0.4 && seconds < 0.7 ? 1.0f : 0.0f);
        host.set ("fx_type_ctl_1", (float) (seconds >= 0.5 && seconds < 1.0 ? awayType : returnType));
        host.set ("x_ctl_0", chain[0].x + (seconds < 1.2 ? 0.0f : 0.25f));

        const int n = std::min (maximumBlock, length - start);
        juce::AudioBuffer<float> piece (output.getArrayOfWritePointers(), 2, start, n);
        juce::MidiBuffer midi;
        host.processor.processBlock (piece, midi);
        host.playHead.time += n;
        start += n;
    }
    hash.add (output);
    return hash.value;
}
} // namespace

TEST (GoldenSound, ChainsWithSequencersAndMovingGainsRenderTheirPinnedOutput)
{
    ProcessorHarness host (44100.0, maximumBlock);
    std::map<std::string, std::uint64_t> rendered;
    for (const auto& [name, chain] : chains)
        for (const double rate : sampleRates)
            rendered[name + "/" + std::to_string ((int) rate)] = renderChain (host, chain, rate);
    expectPinned (rendered, pinnedProcessorHashes);
}
