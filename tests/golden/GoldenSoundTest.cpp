// Pins the exact output of every effect type and of the whole processor, so that optimisations
// cannot change the sound by accident: each render is reduced to a hash of its float samples,
// and a changed hash means a changed bit somewhere in the output.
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

extern const std::map<std::string, std::uint64_t> pinnedEffectHashes;
extern const std::map<std::string, std::uint64_t> pinnedProcessorHashes;
} // namespace

TEST (GoldenSound, EveryEffectTypeRendersItsPinnedOutput)
{
    TestPlayHead playHead;
    playHead.bpm = 173.0;

    std::map<std::string, std::uint64_t> rendered;
    for (int type = 1; type < 24; ++type)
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
            host.processor.stepValuesX[(size_t) slot][(size_t) step] = (float) ((step * 7 + slot * 3) % 16) / 15.0f;
            host.processor.stepValuesY[(size_t) slot][(size_t) step] = (float) ((step * 5 + slot) % 11) / 10.0f;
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

namespace
{
const std::map<std::string, std::uint64_t> pinnedEffectHashes {
    { "1/44100/stepped", 0xd018cea0dc123f9bull },
    { "1/44100/swept", 0x6a1157cb1c5b8e4eull },
    { "1/44100/x02y09", 0xed1bdae25602bc50ull },
    { "1/44100/x05y05", 0x6468f62cbda24a55ull },
    { "1/44100/x085y03", 0x9d6d4026231f005bull },
    { "1/44100/x0y0", 0xe6299494bda3aca5ull },
    { "1/44100/x1y1", 0xb5153ff12fac0620ull },
    { "1/48000/stepped", 0x8f298da71d119a54ull },
    { "1/48000/swept", 0x8425ff957fab1cf8ull },
    { "1/48000/x02y09", 0x2039d4b2b752871aull },
    { "1/48000/x05y05", 0xce33ab687437012bull },
    { "1/48000/x085y03", 0x3e796faa8b418e69ull },
    { "1/48000/x0y0", 0xf0b9b170759ca5a5ull },
    { "1/48000/x1y1", 0xdaf294054ff7da25ull },
    { "1/96000/stepped", 0xca14e2d3b43b0e92ull },
    { "1/96000/swept", 0x611217a97016da73ull },
    { "1/96000/x02y09", 0x89988d6fd46d3a81ull },
    { "1/96000/x05y05", 0x11cb9a0a2f07502eull },
    { "1/96000/x085y03", 0x587eab35abefe5bdull },
    { "1/96000/x0y0", 0x7ea3acc7c0080d25ull },
    { "1/96000/x1y1", 0x7ac6c15f60680149ull },
    { "10/44100/stepped", 0x443bb81f42e69f03ull },
    { "10/44100/swept", 0xf945d37344c82fb9ull },
    { "10/44100/x02y09", 0xbb5e484130790146ull },
    { "10/44100/x05y05", 0x2fa8927991ba1885ull },
    { "10/44100/x085y03", 0xbf21f01e4fdfa99full },
    { "10/44100/x0y0", 0xf397989c4728c932ull },
    { "10/44100/x1y1", 0x4bd145165de13009ull },
    { "10/48000/stepped", 0x0f9fa384dc981938ull },
    { "10/48000/swept", 0x4ef8e31e45ceb67full },
    { "10/48000/x02y09", 0x8f8d3dcebd79684dull },
    { "10/48000/x05y05", 0x5ff07d0e9ad121a2ull },
    { "10/48000/x085y03", 0x24c78f0cbc973593ull },
    { "10/48000/x0y0", 0x656f26be52cc58e6ull },
    { "10/48000/x1y1", 0x427cbaa5e7fa0dc0ull },
    { "10/96000/stepped", 0x07bedf318ec0f5b8ull },
    { "10/96000/swept", 0x04611ebedb61987full },
    { "10/96000/x02y09", 0x889c09c244348a4eull },
    { "10/96000/x05y05", 0x8aa2b4b3d051c634ull },
    { "10/96000/x085y03", 0xda848fdb5223cb56ull },
    { "10/96000/x0y0", 0x436d8b9a62efc888ull },
    { "10/96000/x1y1", 0x1101247b85f696b1ull },
    { "11/44100/stepped", 0xb3b7757b8403d5c7ull },
    { "11/44100/swept", 0x65e1d884b6e99745ull },
    { "11/44100/x02y09", 0x9295131ba679589eull },
    { "11/44100/x05y05", 0xf324e8b2124502aaull },
    { "11/44100/x085y03", 0xe3956d3b1ca72a32ull },
    { "11/44100/x0y0", 0xd69a9a5b33c95ed2ull },
    { "11/44100/x1y1", 0x89046d9a2312ebb5ull },
    { "11/48000/stepped", 0x226b4ed19c7b8122ull },
    { "11/48000/swept", 0x84360ec0fd13a8c5ull },
    { "11/48000/x02y09", 0x09d87798ab14f194ull },
    { "11/48000/x05y05", 0xc46ad7044d7b1d0aull },
    { "11/48000/x085y03", 0x001d25f5bd54d500ull },
    { "11/48000/x0y0", 0xb11803eee2487895ull },
    { "11/48000/x1y1", 0xa1c439e135e36f51ull },
    { "11/96000/stepped", 0xf5eda12b50cc6a9dull },
    { "11/96000/swept", 0x8006703dd068c7efull },
    { "11/96000/x02y09", 0x222830d3e15a3e79ull },
    { "11/96000/x05y05", 0xeb9d72b73be11861ull },
    { "11/96000/x085y03", 0x6c786ec57342cd1cull },
    { "11/96000/x0y0", 0x32e20688cf811b61ull },
    { "11/96000/x1y1", 0xdafcbede2ba88a90ull },
    { "12/44100/stepped", 0xce8d1641eac80d8cull },
    { "12/44100/swept", 0x8775014e88f8f3b1ull },
    { "12/44100/x02y09", 0xe0457ab473180690ull },
    { "12/44100/x05y05", 0xdc72ea9f6cdf38cfull },
    { "12/44100/x085y03", 0x0f8f1f30dede1239ull },
    { "12/44100/x0y0", 0xe8315f309f252e3bull },
    { "12/44100/x1y1", 0x1135765c1002d381ull },
    { "12/48000/stepped", 0xf981a747a62f9fcfull },
    { "12/48000/swept", 0xfcfa87cce68d5913ull },
    { "12/48000/x02y09", 0x9ec5fc138d0fac62ull },
    { "12/48000/x05y05", 0x71852cce7173f19bull },
    { "12/48000/x085y03", 0xd975c601eb795fb7ull },
    { "12/48000/x0y0", 0xb92a9adc60e6d103ull },
    { "12/48000/x1y1", 0x47aa759b16262936ull },
    { "12/96000/stepped", 0xf17205cbb23aa4ffull },
    { "12/96000/swept", 0xfc7333672ae29e13ull },
    { "12/96000/x02y09", 0x3f97e77a4960d634ull },
    { "12/96000/x05y05", 0xf37c0cf2758e0197ull },
    { "12/96000/x085y03", 0x3ffa9fb8bc095f99ull },
    { "12/96000/x0y0", 0x77d0478419d878d2ull },
    { "12/96000/x1y1", 0x7f53b915e89fec40ull },
    { "13/44100/stepped", 0x14dc248d2a64ab1full },
    { "13/44100/swept", 0x99666c502f887f42ull },
    { "13/44100/x02y09", 0x2081784b091f716aull },
    { "13/44100/x05y05", 0xd3b388afbad69dc4ull },
    { "13/44100/x085y03", 0x1d013dc5b32165c4ull },
    { "13/44100/x0y0", 0x226b2059f2d09b69ull },
    { "13/44100/x1y1", 0x1d013dc5b32165c4ull },
    { "13/48000/stepped", 0x2f78d822427f78a1ull },
    { "13/48000/swept", 0xd222519eb529ac99ull },
    { "13/48000/x02y09", 0x354627c0950d6b85ull },
    { "13/48000/x05y05", 0x863ae05cf341fedbull },
    { "13/48000/x085y03", 0x4cfe765d5a1ffa08ull },
    { "13/48000/x0y0", 0x3d9c78ad11b49eb0ull },
    { "13/48000/x1y1", 0x4cfe765d5a1ffa08ull },
    { "13/96000/stepped", 0xe0b23b03977a597eull },
    { "13/96000/swept", 0x902e8c04b2201261ull },
    { "13/96000/x02y09", 0x01f21aca555c5257ull },
    { "13/96000/x05y05", 0xcd1a110b44cb5837ull },
    { "13/96000/x085y03", 0xcd1a110b44cb5837ull },
    { "13/96000/x0y0", 0x87413bb813268ba9ull },
    { "13/96000/x1y1", 0xcd1a110b44cb5837ull },
    { "14/44100/stepped", 0xec95b7575821584full },
    { "14/44100/swept", 0xd74407a26b1ea1a0ull },
    { "14/44100/x02y09", 0x1a0f7b15dabc18fbull },
    { "14/44100/x05y05", 0xaa687812ebdb24c5ull },
    { "14/44100/x085y03", 0x541f9b328674cdc6ull },
    { "14/44100/x0y0", 0x1e7e11e535a56fa5ull },
    { "14/44100/x1y1", 0x28256fb816b92090ull },
    { "14/48000/stepped", 0x2d0757d1275a3610ull },
    { "14/48000/swept", 0xfa3d482326ddd1aaull },
    { "14/48000/x02y09", 0xb872579f4f2f7cb7ull },
    { "14/48000/x05y05", 0xb920776e69192695ull },
    { "14/48000/x085y03", 0xc307b0aa553b6a3full },
    { "14/48000/x0y0", 0x5a6a721fc095e5a5ull },
    { "14/48000/x1y1", 0xa5ec8d92f03c822bull },
    { "14/96000/stepped", 0xf3437a3137a63efdull },
    { "14/96000/swept", 0x7f08b6a6563a43a9ull },
    { "14/96000/x02y09", 0x447b560ff999a37aull },
    { "14/96000/x05y05", 0xd52cecac51e9cab8ull },
    { "14/96000/x085y03", 0xa839b613c3998b21ull },
    { "14/96000/x0y0", 0x97b5adaad5d20325ull },
    { "14/96000/x1y1", 0xce5bc1e7b14d85caull },
    { "15/44100/stepped", 0x9001776fb1e90ab0ull },
    { "15/44100/swept", 0xb2d82e4fa05b99a7ull },
    { "15/44100/x02y09", 0xd67f40af789a4317ull },
    { "15/44100/x05y05", 0x8d9a2bf80590eeacull },
    { "15/44100/x085y03", 0x36d4485c85df431bull },
    { "15/44100/x0y0", 0x6373b452b247f705ull },
    { "15/44100/x1y1", 0xa8768832c6093a24ull },
    { "15/48000/stepped", 0x2ea56f18a26f76deull },
    { "15/48000/swept", 0xefca20e5daf5f5faull },
    { "15/48000/x02y09", 0x8d6a6e3ec19abc60ull },
    { "15/48000/x05y05", 0x8a2fa02f1a91d352ull },
    { "15/48000/x085y03", 0x9f5ce532e8c278e4ull },
    { "15/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "15/48000/x1y1", 0xb0285d92cdb11745ull },
    { "15/96000/stepped", 0x73842b5d19cc02b1ull },
    { "15/96000/swept", 0xce79263371d0e7e7ull },
    { "15/96000/x02y09", 0xfa6ba007ff0fdd34ull },
    { "15/96000/x05y05", 0xc46f6f31745587f0ull },
    { "15/96000/x085y03", 0x6e27efe6461829dfull },
    { "15/96000/x0y0", 0x03ff4104945c93b5ull },
    { "15/96000/x1y1", 0x636dd3f74d6f0e3aull },
    { "16/44100/stepped", 0x37d1ecedd80bc231ull },
    { "16/44100/swept", 0xa8dcbb2f2c95955cull },
    { "16/44100/x02y09", 0x85c36e89697a4ab1ull },
    { "16/44100/x05y05", 0x1416b4c8f2b7d16bull },
    { "16/44100/x085y03", 0xcff25e224ad8dbe6ull },
    { "16/44100/x0y0", 0x6373b452b247f705ull },
    { "16/44100/x1y1", 0xe9f482e25bd18701ull },
    { "16/48000/stepped", 0x7769ee1bebcca07cull },
    { "16/48000/swept", 0x876faeadd1302b76ull },
    { "16/48000/x02y09", 0x1225a92118db3d17ull },
    { "16/48000/x05y05", 0x163e528651194026ull },
    { "16/48000/x085y03", 0xb249786297695ea5ull },
    { "16/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "16/48000/x1y1", 0xe0d4b9f047f5edc9ull },
    { "16/96000/stepped", 0x34f40ee0b2040baeull },
    { "16/96000/swept", 0x5eb02932e42852a5ull },
    { "16/96000/x02y09", 0x792480df0c5f0bffull },
    { "16/96000/x05y05", 0x4c7b7f886e28741dull },
    { "16/96000/x085y03", 0xdeb04741ef3f3eb0ull },
    { "16/96000/x0y0", 0x03ff4104945c93b5ull },
    { "16/96000/x1y1", 0x33689ed461408d08ull },
    { "17/44100/stepped", 0x9a2a6cb3c0d35d29ull },
    { "17/44100/swept", 0x408e6b07d8b34cb9ull },
    { "17/44100/x02y09", 0xc3c7333cd41cab60ull },
    { "17/44100/x05y05", 0x2a20b7f650d0d22aull },
    { "17/44100/x085y03", 0x79c6c8dcb12d741aull },
    { "17/44100/x0y0", 0x6373b452b247f705ull },
    { "17/44100/x1y1", 0xfbfc0f1809db696bull },
    { "17/48000/stepped", 0xd3e9088f1850f750ull },
    { "17/48000/swept", 0x9b3d5082ff7adfa0ull },
    { "17/48000/x02y09", 0x2f7d38ae71ce9f7dull },
    { "17/48000/x05y05", 0x5e8de78c8a4540f6ull },
    { "17/48000/x085y03", 0x75dd0e9851e13ecbull },
    { "17/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "17/48000/x1y1", 0xa8d85fc4911cfa54ull },
    { "17/96000/stepped", 0x48e719972cdf0de5ull },
    { "17/96000/swept", 0xa5075e8097ed55e3ull },
    { "17/96000/x02y09", 0xceff253d002198b0ull },
    { "17/96000/x05y05", 0x3dbe1285346477dcull },
    { "17/96000/x085y03", 0x4a9a9fb5a53af076ull },
    { "17/96000/x0y0", 0x03ff4104945c93b5ull },
    { "17/96000/x1y1", 0x3ace4272b9050cc6ull },
    { "18/44100/stepped", 0x81632efd85fdedaeull },
    { "18/44100/swept", 0xc5d726a6d17898faull },
    { "18/44100/x02y09", 0xba6a44df944910afull },
    { "18/44100/x05y05", 0x80e97504b38c9144ull },
    { "18/44100/x085y03", 0xcfbe618295af576cull },
    { "18/44100/x0y0", 0x82d4f45cba699c24ull },
    { "18/44100/x1y1", 0xf7690f50a60b3f2cull },
    { "18/48000/stepped", 0x3058149583098b4full },
    { "18/48000/swept", 0x48f0243be90afa08ull },
    { "18/48000/x02y09", 0x08404e317b7a823eull },
    { "18/48000/x05y05", 0xf95f2b24f3ca60feull },
    { "18/48000/x085y03", 0xd01dab90ac0511ebull },
    { "18/48000/x0y0", 0xf959b89da872898dull },
    { "18/48000/x1y1", 0xd35a221196fcb10dull },
    { "18/96000/stepped", 0x3839a80cf9ebf81eull },
    { "18/96000/swept", 0x639d446be9dad096ull },
    { "18/96000/x02y09", 0x8c77ee1f64a56d9full },
    { "18/96000/x05y05", 0xe54b13ba1d7383f9ull },
    { "18/96000/x085y03", 0x21ca6f5b821207ccull },
    { "18/96000/x0y0", 0xba090a8b9672a02cull },
    { "18/96000/x1y1", 0x49e91517c10fbba9ull },
    { "19/44100/stepped", 0x3647b4607b04f436ull },
    { "19/44100/swept", 0x424595c0c6fd0e8cull },
    { "19/44100/x02y09", 0x3b60eac6fc10fb02ull },
    { "19/44100/x05y05", 0x5c362d7b9b597074ull },
    { "19/44100/x085y03", 0xfbb42a9c0022d726ull },
    { "19/44100/x0y0", 0x6373b452b247f705ull },
    { "19/44100/x1y1", 0xcb4344d962e256a1ull },
    { "19/48000/stepped", 0x3bd8729cf070df17ull },
    { "19/48000/swept", 0x9075208737991818ull },
    { "19/48000/x02y09", 0xc73dd82d370593afull },
    { "19/48000/x05y05", 0xa6d9c2eb9ab7fdd7ull },
    { "19/48000/x085y03", 0xa6610c3ec10cb3ceull },
    { "19/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "19/48000/x1y1", 0x6829fc68efbdb47full },
    { "19/96000/stepped", 0x18fae5cd8fca5659ull },
    { "19/96000/swept", 0x6e4c567a34457e79ull },
    { "19/96000/x02y09", 0x283a9703d576e6cfull },
    { "19/96000/x05y05", 0xf972777c9418815dull },
    { "19/96000/x085y03", 0xcc1f5bae00b7393aull },
    { "19/96000/x0y0", 0x03ff4104945c93b5ull },
    { "19/96000/x1y1", 0x05efacde5be228dcull },
    { "2/44100/stepped", 0x04b326d75d09e1efull },
    { "2/44100/swept", 0xcb51ca9303e0e8a7ull },
    { "2/44100/x02y09", 0x7f2461a3ce196adbull },
    { "2/44100/x05y05", 0xd75a4ddefa82601dull },
    { "2/44100/x085y03", 0x793d0587a213d4b0ull },
    { "2/44100/x0y0", 0x1121266cb3456655ull },
    { "2/44100/x1y1", 0x3f0c0f3ac2974a92ull },
    { "2/48000/stepped", 0x5318ef94365d9e0bull },
    { "2/48000/swept", 0x3a94aea6be922751ull },
    { "2/48000/x02y09", 0xa2cdd56730d5726aull },
    { "2/48000/x05y05", 0x67b14721e368fe9cull },
    { "2/48000/x085y03", 0x39f10ee4a1806c3aull },
    { "2/48000/x0y0", 0xa09ab51410e61b49ull },
    { "2/48000/x1y1", 0x04e4f518412eed86ull },
    { "2/96000/stepped", 0xab26630494d16fabull },
    { "2/96000/swept", 0x7450b5513b286b02ull },
    { "2/96000/x02y09", 0x2b15ec7a203b64aeull },
    { "2/96000/x05y05", 0x7f192fda9e833d2aull },
    { "2/96000/x085y03", 0xffaf3b1da1153556ull },
    { "2/96000/x0y0", 0xc80565836400088full },
    { "2/96000/x1y1", 0xd1eaed5cc79a4abfull },
    { "20/44100/stepped", 0xd4778a6d28ee4633ull },
    { "20/44100/swept", 0xaefa2c1335a67c8dull },
    { "20/44100/x02y09", 0x68af148432d7e98cull },
    { "20/44100/x05y05", 0x8fbe4c5ecf1ea656ull },
    { "20/44100/x085y03", 0x9425a346f6a1ba18ull },
    { "20/44100/x0y0", 0x6373b452b247f705ull },
    { "20/44100/x1y1", 0x6cb358a0ee37ff00ull },
    { "20/48000/stepped", 0xdd0d0a11b305310aull },
    { "20/48000/swept", 0x710b51085711c55aull },
    { "20/48000/x02y09", 0x5d15abcc67cbb290ull },
    { "20/48000/x05y05", 0x375a0834956f8454ull },
    { "20/48000/x085y03", 0xdb992789eba26195ull },
    { "20/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "20/48000/x1y1", 0x78ae0159efcb2369ull },
    { "20/96000/stepped", 0x8cc9903548685f42ull },
    { "20/96000/swept", 0x318e19f78127f5e4ull },
    { "20/96000/x02y09", 0x2faf9ff008ea4f5aull },
    { "20/96000/x05y05", 0x424832aa0b91d982ull },
    { "20/96000/x085y03", 0x2dfde0711711e204ull },
    { "20/96000/x0y0", 0x03ff4104945c93b5ull },
    { "20/96000/x1y1", 0xe67a320bbd6c0c85ull },
    { "21/44100/stepped", 0xa0e58d132470a561ull },
    { "21/44100/swept", 0x51cff85785725476ull },
    { "21/44100/x02y09", 0xc48319c59a335c39ull },
    { "21/44100/x05y05", 0x06f1f4acd6d3b835ull },
    { "21/44100/x085y03", 0x7b29e7545b75cd16ull },
    { "21/44100/x0y0", 0xe6299494bda3aca5ull },
    { "21/44100/x1y1", 0xe0343822ccf81dabull },
    { "21/48000/stepped", 0x69f267b228c8e334ull },
    { "21/48000/swept", 0x1cd8a9b08029a0d0ull },
    { "21/48000/x02y09", 0x8cde037b7134dadaull },
    { "21/48000/x05y05", 0x6fbc10d62bf276e4ull },
    { "21/48000/x085y03", 0x2ff7029f2b5769ddull },
    { "21/48000/x0y0", 0xf0b9b170759ca5a5ull },
    { "21/48000/x1y1", 0xa644a6cfbe74c2ceull },
    { "21/96000/stepped", 0x5b36ed364db4f9eaull },
    { "21/96000/swept", 0xcaca3c40602e4cacull },
    { "21/96000/x02y09", 0x6da04c44e96d88f1ull },
    { "21/96000/x05y05", 0x485db0b1f383c19cull },
    { "21/96000/x085y03", 0xe1ef8ef696091b02ull },
    { "21/96000/x0y0", 0x7ea3acc7c0080d25ull },
    { "21/96000/x1y1", 0x6021222f1b46781eull },
    { "22/44100/stepped", 0x3c1a1cc2a815d9ddull },
    { "22/44100/swept", 0xba00715205bea400ull },
    { "22/44100/x02y09", 0xffa0119be55f8ccfull },
    { "22/44100/x05y05", 0x83418c6b36c0157eull },
    { "22/44100/x085y03", 0x8b95ad75965d187cull },
    { "22/44100/x0y0", 0x0c246d4f496b3df6ull },
    { "22/44100/x1y1", 0xe2fbbae62df07194ull },
    { "22/48000/stepped", 0xbdf6b30263c083cbull },
    { "22/48000/swept", 0xaf319e20feb49d16ull },
    { "22/48000/x02y09", 0xbcdbac5150f4fed3ull },
    { "22/48000/x05y05", 0x6ab58e31cdc02a7bull },
    { "22/48000/x085y03", 0xfed70314e1383b28ull },
    { "22/48000/x0y0", 0xab347be06f747ee9ull },
    { "22/48000/x1y1", 0x73734bf2b79f1c2bull },
    { "22/96000/stepped", 0x59edf8502fafc05eull },
    { "22/96000/swept", 0x0693b936384108aeull },
    { "22/96000/x02y09", 0x2fffdb6974c2a023ull },
    { "22/96000/x05y05", 0xbc0c9f30092de942ull },
    { "22/96000/x085y03", 0xd8dd6a031a300399ull },
    { "22/96000/x0y0", 0x9ee898b3fad6c1e2ull },
    { "22/96000/x1y1", 0x0f051b84b4ed07e4ull },
    { "23/44100/stepped", 0xa775755ba673db0dull },
    { "23/44100/swept", 0xa28e00eb20e4a715ull },
    { "23/44100/x02y09", 0x5eac53d274f9ef25ull },
    { "23/44100/x05y05", 0xe9c54e5d389cc86dull },
    { "23/44100/x085y03", 0xeb8b56228eb589f1ull },
    { "23/44100/x0y0", 0xed2e984fce3fbb91ull },
    { "23/44100/x1y1", 0x5eac53d274f9ef25ull },
    { "23/48000/stepped", 0xe035579365e45741ull },
    { "23/48000/swept", 0x006731beffac4e05ull },
    { "23/48000/x02y09", 0x5eac53d274f9ef25ull },
    { "23/48000/x05y05", 0xe983df9798da2ba5ull },
    { "23/48000/x085y03", 0x832162924aed9765ull },
    { "23/48000/x0y0", 0xb7d7e6fadb47d34dull },
    { "23/48000/x1y1", 0x5eac53d274f9ef25ull },
    { "23/96000/stepped", 0x82d6da0302aca5f1ull },
    { "23/96000/swept", 0xea62671de0e1cdf5ull },
    { "23/96000/x02y09", 0x5eac53d274f9ef25ull },
    { "23/96000/x05y05", 0x2f2a46440309d755ull },
    { "23/96000/x085y03", 0x3099e858dba1ffa5ull },
    { "23/96000/x0y0", 0xb6bf89885b6abd71ull },
    { "23/96000/x1y1", 0x5eac53d274f9ef25ull },
    { "3/44100/stepped", 0xae995e46d08faf66ull },
    { "3/44100/swept", 0x462a750fecaedabbull },
    { "3/44100/x02y09", 0xb42ab3b792e4b2c2ull },
    { "3/44100/x05y05", 0x95aff6786194f9e3ull },
    { "3/44100/x085y03", 0x57965afc5dcd1584ull },
    { "3/44100/x0y0", 0x36d060459295a592ull },
    { "3/44100/x1y1", 0xa56201e07c5b5e64ull },
    { "3/48000/stepped", 0x3cee296277c095e1ull },
    { "3/48000/swept", 0xc3561055bf2b977full },
    { "3/48000/x02y09", 0x38f3b27983f7fb09ull },
    { "3/48000/x05y05", 0xe906540f8a934858ull },
    { "3/48000/x085y03", 0x37d95fa3c4ea9d5cull },
    { "3/48000/x0y0", 0x9fbfb6b2a0da99edull },
    { "3/48000/x1y1", 0xdce11d3848f32870ull },
    { "3/96000/stepped", 0x6a64086d2dca9a8dull },
    { "3/96000/swept", 0x886a964f90d6f524ull },
    { "3/96000/x02y09", 0x64c5aaf93d6fa533ull },
    { "3/96000/x05y05", 0x3d26e4c0a1951052ull },
    { "3/96000/x085y03", 0x5047e44267bac66full },
    { "3/96000/x0y0", 0x55bca2af8da623f6ull },
    { "3/96000/x1y1", 0xe4a54a25878cbb9aull },
    { "4/44100/stepped", 0x21e128fa61f68027ull },
    { "4/44100/swept", 0x94c44658ad7c1729ull },
    { "4/44100/x02y09", 0xf91a9b0ade55de4full },
    { "4/44100/x05y05", 0x5cfdf1e4929a2a48ull },
    { "4/44100/x085y03", 0x0d787945aa918a50ull },
    { "4/44100/x0y0", 0x6373b452b247f705ull },
    { "4/44100/x1y1", 0x75637eb9275a90dcull },
    { "4/48000/stepped", 0x1fd69dd24224e5ccull },
    { "4/48000/swept", 0x8ce9b8aa278c9b76ull },
    { "4/48000/x02y09", 0x61bb72bcfabf1361ull },
    { "4/48000/x05y05", 0xc16c6ecd9e382831ull },
    { "4/48000/x085y03", 0x23ac9b7e5cb1e374ull },
    { "4/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "4/48000/x1y1", 0x62e89cc151c36af2ull },
    { "4/96000/stepped", 0x5ff0a3e06346034eull },
    { "4/96000/swept", 0xd1c0bc8a61cc8693ull },
    { "4/96000/x02y09", 0x67511cd3cac42d99ull },
    { "4/96000/x05y05", 0x41a2e323aadef7e4ull },
    { "4/96000/x085y03", 0x1cfd4b5030838640ull },
    { "4/96000/x0y0", 0x03ff4104945c93b5ull },
    { "4/96000/x1y1", 0xa9682c92c4b68edcull },
    { "5/44100/stepped", 0xbe22b3be1d39199full },
    { "5/44100/swept", 0x5b6bf16ce9db13ecull },
    { "5/44100/x02y09", 0x0fe4f84f0ad7691full },
    { "5/44100/x05y05", 0x41b065fa18230106ull },
    { "5/44100/x085y03", 0xfedfa4defed4798full },
    { "5/44100/x0y0", 0xf5ea94a83fd3bfb6ull },
    { "5/44100/x1y1", 0x2d9708abf22f4267ull },
    { "5/48000/stepped", 0x86147f11937d9705ull },
    { "5/48000/swept", 0xd583c535c37979a0ull },
    { "5/48000/x02y09", 0xe0745502dbd3662bull },
    { "5/48000/x05y05", 0xf849bc4fb5cbc179ull },
    { "5/48000/x085y03", 0x3a183e433f6ea5b2ull },
    { "5/48000/x0y0", 0xe10a0b09643ac82bull },
    { "5/48000/x1y1", 0xadcfaf8b7661ce54ull },
    { "5/96000/stepped", 0x1acd2c93668efc03ull },
    { "5/96000/swept", 0x2f61842a1801037eull },
    { "5/96000/x02y09", 0x12d680f6cd45c076ull },
    { "5/96000/x05y05", 0x3b917d7d9391015cull },
    { "5/96000/x085y03", 0x482616dfdeaecc1dull },
    { "5/96000/x0y0", 0x320cc41324150e2aull },
    { "5/96000/x1y1", 0xb31b41c297f4d2ffull },
    { "6/44100/stepped", 0xe9ca325c44f83d35ull },
    { "6/44100/swept", 0xf22cd9b4438b8c56ull },
    { "6/44100/x02y09", 0x08fd7ce0b21472d3ull },
    { "6/44100/x05y05", 0x5e11aae89939014full },
    { "6/44100/x085y03", 0x6ef407bd7f2b0d95ull },
    { "6/44100/x0y0", 0x6373b452b247f705ull },
    { "6/44100/x1y1", 0xdeee3b09b9af06c8ull },
    { "6/48000/stepped", 0x8a808888198ab55bull },
    { "6/48000/swept", 0x1d571297d98f04e1ull },
    { "6/48000/x02y09", 0xa2a4d0f182cddfc0ull },
    { "6/48000/x05y05", 0x2792d093e5cae7f7ull },
    { "6/48000/x085y03", 0x7e07ee1c5eb94c60ull },
    { "6/48000/x0y0", 0x0bd022bb4def33c2ull },
    { "6/48000/x1y1", 0x9efd39bd91bd22bcull },
    { "6/96000/stepped", 0x07b12b88db7c6492ull },
    { "6/96000/swept", 0xaa6a38f276bbcc6eull },
    { "6/96000/x02y09", 0xbdf8a73e5d8fca49ull },
    { "6/96000/x05y05", 0x802d41bcaceb028aull },
    { "6/96000/x085y03", 0xe4143559772858bbull },
    { "6/96000/x0y0", 0x03ff4104945c93b5ull },
    { "6/96000/x1y1", 0x62d492a2aabb1e9cull },
    { "7/44100/stepped", 0x4f6175ee480e94b6ull },
    { "7/44100/swept", 0x03538805ab4e33f3ull },
    { "7/44100/x02y09", 0x2dcfe8c565406d8bull },
    { "7/44100/x05y05", 0x84e0cfae1f7942e8ull },
    { "7/44100/x085y03", 0xad6286621ec2e909ull },
    { "7/44100/x0y0", 0x700af2d020a1b5cbull },
    { "7/44100/x1y1", 0xef307e698b0bee8aull },
    { "7/48000/stepped", 0x5f0f34ae3a82710aull },
    { "7/48000/swept", 0xa743bb70d861a93eull },
    { "7/48000/x02y09", 0x5cc3f80f86f29581ull },
    { "7/48000/x05y05", 0x8db15066621a4f93ull },
    { "7/48000/x085y03", 0xc4f752a943671f07ull },
    { "7/48000/x0y0", 0x8dc1ddf1c7082699ull },
    { "7/48000/x1y1", 0x887844f7655831c3ull },
    { "7/96000/stepped", 0x5366fa0b8d65134full },
    { "7/96000/swept", 0x9a348da036603975ull },
    { "7/96000/x02y09", 0xc9ebb73d36b1a384ull },
    { "7/96000/x05y05", 0x4a253b8ffc059937ull },
    { "7/96000/x085y03", 0x564a0296f29d3fceull },
    { "7/96000/x0y0", 0xf9f70d3484adc3cbull },
    { "7/96000/x1y1", 0xc56e6bc31a9df750ull },
    { "8/44100/stepped", 0x9979a7c66d521643ull },
    { "8/44100/swept", 0x9ef1afe88b6b5ab2ull },
    { "8/44100/x02y09", 0xbe305cb5cfed98eaull },
    { "8/44100/x05y05", 0x4b4bf87f87dc5727ull },
    { "8/44100/x085y03", 0x8e983c13d95e8407ull },
    { "8/44100/x0y0", 0x79e46fa12b47832bull },
    { "8/44100/x1y1", 0x7514698909783620ull },
    { "8/48000/stepped", 0x823d9eeb010651cdull },
    { "8/48000/swept", 0x370d7c58e3aec9caull },
    { "8/48000/x02y09", 0x54a838a7cec2af7full },
    { "8/48000/x05y05", 0xf6fe4084002b1dd2ull },
    { "8/48000/x085y03", 0x9d5ccbe250ab480eull },
    { "8/48000/x0y0", 0xd35f69c4fb39b212ull },
    { "8/48000/x1y1", 0x932ee1b181c7b146ull },
    { "8/96000/stepped", 0x1c8be7a3e6351f01ull },
    { "8/96000/swept", 0x51e470832e619347ull },
    { "8/96000/x02y09", 0x76c817f09c5f8107ull },
    { "8/96000/x05y05", 0x247175609ba99ea6ull },
    { "8/96000/x085y03", 0x2dbfd1b37c1f9c79ull },
    { "8/96000/x0y0", 0x883ec370e65092a9ull },
    { "8/96000/x1y1", 0xe9889026c2a91965ull },
    { "9/44100/stepped", 0xfc2ca020b04caabeull },
    { "9/44100/swept", 0xee42560e43041231ull },
    { "9/44100/x02y09", 0x57975aa2cec594f9ull },
    { "9/44100/x05y05", 0xacfeb72d288eb516ull },
    { "9/44100/x085y03", 0xca4eef66155c7ba5ull },
    { "9/44100/x0y0", 0xd1dcda5efb49d3c1ull },
    { "9/44100/x1y1", 0x9d9e5607f5a9c5f8ull },
    { "9/48000/stepped", 0x73b5d63300b4ddcfull },
    { "9/48000/swept", 0x6057ea7d265165e0ull },
    { "9/48000/x02y09", 0xc3d9bb04098d1664ull },
    { "9/48000/x05y05", 0x59806a017d0f59bfull },
    { "9/48000/x085y03", 0x71b385109f59de20ull },
    { "9/48000/x0y0", 0xd8ddaca11ec98826ull },
    { "9/48000/x1y1", 0xda093da8b7656ccfull },
    { "9/96000/stepped", 0xeeeccbbf55cb16a0ull },
    { "9/96000/swept", 0x9bae00987ce09f5eull },
    { "9/96000/x02y09", 0x79053384c1d66e71ull },
    { "9/96000/x05y05", 0xf5c97bb899457086ull },
    { "9/96000/x085y03", 0x2402b5b95b334723ull },
    { "9/96000/x0y0", 0x58b97f484d4e1767ull },
    { "9/96000/x1y1", 0xa6e6d6259002fd70ull },
};

const std::map<std::string, std::uint64_t> pinnedProcessorHashes {
    { "fourth/44100", 0x752c285657118381ull },
    { "fourth/48000", 0x9db4bf065c0f0cc7ull },
    { "fourth/96000", 0x1d7d3f652e97f2c1ull },
    { "heavy/44100", 0x7e3f221a4cd4245eull },
    { "heavy/48000", 0x08160f6832a70962ull },
    { "heavy/96000", 0x8ecbb0c74068c1c9ull },
    { "second/44100", 0x77f2972369eef451ull },
    { "second/48000", 0xf732bebc60cd84e9ull },
    { "second/96000", 0x1b7f4b47b707f42dull },
    { "third/44100", 0x026464d70932c603ull },
    { "third/48000", 0x3508374e3d089ab8ull },
    { "third/96000", 0x42b6b266306a6f1bull },
    { "thru/44100", 0xe85eb4e21ff8b577ull },
    { "thru/48000", 0x2c8ca180e97dad81ull },
    { "thru/96000", 0x805a28e41d47f4b2ull },
};
} // namespace
