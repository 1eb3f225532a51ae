#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <typeinfo>
#include <vector>

namespace
{
using namespace Torvelle;

constexpr double sampleRates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int blockSizes[] = { 1, 64, 512, 4096 };
constexpr float controlValues[] = { 0.0f, 0.5f, 1.0f };

constexpr int lofiType = 14;
constexpr int silenceLength = 256;
constexpr int firstNoiseLength = 768;
constexpr int switchedAwayLength = 256;

// Types whose output is held inside a bound for inputs inside -1 to 1.
float outputBound (int type)
{
    switch (type)
    {
        case 1: return 1.5f;                          // PAN AMP: level up to 1.5
        case 7: case 8: case 12: case 22: case 23:    // PEAK EQ, NOTCH EQ, SCREAMO, VOWEL, SPECTRE end in tanh
            return 1.0f;
        default:
            return std::numeric_limits<float>::infinity();
    }
}

// What silence turns into once an effect has settled after a prepare: nothing, except for the
// bit crusher, whose quantiser maps 0 to a quarter step below it (while its index is still served
// by the pass-through, silence stays silence).
float silenceLevel (const EffectProcessor& effect, int type, float y)
{
    if (type != lofiType || typeid (effect) == typeid (EffectProcessor))
        return 0.0f;
    const double steps = 15.0 * std::pow (static_cast<double> (y), 2.0) + 1.0;
    return static_cast<float> (-0.25 / steps);
}

struct Signal
{
    std::vector<float> left, right;
};

Signal makeNoise (int length, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    Signal s { std::vector<float> (static_cast<std::size_t> (length)), std::vector<float> (static_cast<std::size_t> (length)) };
    for (int i = 0; i < length; ++i)
    {
        s.left[static_cast<std::size_t> (i)] = distribution (random);
        s.right[static_cast<std::size_t> (i)] = distribution (random);
    }
    return s;
}

// Feeds one effect as a slot does: blocks of at most blockSize samples, X and Y constant.
class SlotFeeder
{
public:
    explicit SlotFeeder (int blockSize)
        : maximumBlock (blockSize), storage (4, std::vector<float> (static_cast<std::size_t> (blockSize)))
    {
    }

    void feed (EffectProcessor& effect, const Signal& input, int from, int length, float x, float y, Signal& output, int outputFrom)
    {
        float* audioChannels[] = { storage[0].data(), storage[1].data() };
        float* controlChannels[] = { storage[2].data(), storage[3].data() };
        for (int done = 0; done < length;)
        {
            const int n = std::min (maximumBlock, length - done);
            for (int i = 0; i < n; ++i)
            {
                const auto k = static_cast<std::size_t> (from + done + i);
                audioChannels[0][i] = input.left[k];
                audioChannels[1][i] = input.right[k];
                controlChannels[0][i] = x;
                controlChannels[1][i] = y;
            }
            juce::AudioBuffer<float> audio (audioChannels, 2, n);
            juce::AudioBuffer<float> controls (controlChannels, 2, n);
            effect.process (audio, controls, nullptr);
            for (int i = 0; i < n; ++i)
            {
                const auto k = static_cast<std::size_t> (outputFrom + done + i);
                output.left[k] = audioChannels[0][i];
                output.right[k] = audioChannels[1][i];
            }
            done += n;
        }
    }

private:
    int maximumBlock;
    std::vector<std::vector<float>> storage;   // left, right, X, Y
};

std::vector<std::unique_ptr<EffectProcessor>> makeSlot()
{
    std::vector<std::unique_ptr<EffectProcessor>> slot;
    for (int type = 0; type < numEffectTypes; ++type)
        slot.push_back (createEffect (type));
    return slot;
}

// Every type, rate, block size and X/Y corner: after a prepare, silence gives silence (or the
// bit crusher's constant); full-scale noise gives finite, normal output inside the type's bound;
// leaving for another type and coming back continues exactly where the effect stopped; a second
// prepare brings back the very same output. No call to process allocates.
TEST (EffectTypeLoop, EveryTypeStaysSoundAtEveryRateBlockSizeAndControlCorner)
{
    auto slot = makeSlot();

    for (const double rate : sampleRates)
    {
        for (const int blockSize : blockSizes)
        {
            for (auto& effect : slot)
                effect->prepare (rate, blockSize);

            SlotFeeder feeder (blockSize);
            const int secondNoiseLength = std::max (2048, blockSize);
            const int runLength = silenceLength + firstNoiseLength + secondNoiseLength;
            Signal input = makeNoise (runLength, static_cast<unsigned> (rate) + static_cast<unsigned> (blockSize));
            std::fill_n (input.left.begin(), silenceLength, 0.0f);
            std::fill_n (input.right.begin(), silenceLength, 0.0f);
            const Signal elsewhere = makeNoise (switchedAwayLength, 99);

            Signal continuous { std::vector<float> (static_cast<std::size_t> (runLength)), std::vector<float> (static_cast<std::size_t> (runLength)) };
            Signal interrupted = continuous;
            Signal discarded { std::vector<float> (switchedAwayLength), std::vector<float> (switchedAwayLength) };

            for (int type = 0; type < numEffectTypes; ++type)
            {
                EffectProcessor& effect = *slot[static_cast<std::size_t> (type)];
                EffectProcessor& other = *slot[static_cast<std::size_t> ((type + 1) % numEffectTypes)];

                for (const float x : controlValues)
                {
                    for (const float y : controlValues)
                    {
                        SCOPED_TRACE (::testing::Message() << "type " << type << ", " << rate << " Hz, block " << blockSize << ", X " << x << ", Y " << y);

                        std::size_t allocations = 0;
                        effect.prepare (rate, blockSize);
                        {
                            TorvelleTest::ScopedAllocationCounter counter;
                            feeder.feed (effect, input, 0, runLength, x, y, continuous, 0);
                            allocations += counter.getCount();
                        }

                        effect.prepare (rate, blockSize);
                        {
                            TorvelleTest::ScopedAllocationCounter counter;
                            const int switchAt = silenceLength + firstNoiseLength;
                            feeder.feed (effect, input, 0, switchAt, x, y, interrupted, 0);
                            feeder.feed (other, elsewhere, 0, switchedAwayLength, 1.0f - x, 1.0f - y, discarded, 0);
                            feeder.feed (effect, input, switchAt, runLength - switchAt, x, y, interrupted, switchAt);
                            allocations += counter.getCount();
                        }
                        EXPECT_EQ (allocations, 0u);

                        const float expectedSilence = silenceLevel (effect, type, y);
                        for (int i = silenceLength / 2; i < silenceLength; ++i)
                        {
                            ASSERT_FLOAT_EQ (continuous.left[static_cast<std::size_t> (i)], expectedSilence) << "silence, sample " << i;
                            ASSERT_FLOAT_EQ (continuous.right[static_cast<std::size_t> (i)], expectedSilence) << "silence, sample " << i;
                        }

                        const float bound = outputBound (type);
                        for (std::size_t i = 0; i < continuous.left.size(); ++i)
                        {
                            for (const float v : { continuous.left[i], continuous.right[i] })
                            {
                                ASSERT_TRUE (std::isfinite (v)) << "sample " << i;
                                ASSERT_NE (std::fpclassify (v), FP_SUBNORMAL) << "sample " << i;
                                ASSERT_LE (std::abs (v), bound) << "sample " << i;
                            }
                            ASSERT_EQ (interrupted.left[i], continuous.left[i]) << "sample " << i;
                            ASSERT_EQ (interrupted.right[i], continuous.right[i]) << "sample " << i;
                        }
                    }
                }
            }
        }
    }
}
} // namespace

namespace
{
// Plays an effect over audio and moving controls in blocks of one size.
Signal renderInBlocks (EffectProcessor& effect, const Signal& audio, const Signal& controls, int blockSize)
{
    Signal output = audio;
    for (int start = 0; start < (int) audio.left.size(); start += blockSize)
    {
        const int n = std::min (blockSize, (int) audio.left.size() - start);
        const auto at = static_cast<std::size_t> (start);
        float* audioChannels[] = { output.left.data() + at, output.right.data() + at };
        std::vector<float> x (controls.left.begin() + start, controls.left.begin() + start + n);
        std::vector<float> y (controls.right.begin() + start, controls.right.begin() + start + n);
        float* controlChannels[] = { x.data(), y.data() };
        juce::AudioBuffer<float> audioBuffer (audioChannels, 2, n);
        juce::AudioBuffer<float> controlBuffer (controlChannels, 2, n);
        effect.process (audioBuffer, controlBuffer, nullptr);
    }
    return output;
}
} // namespace

// Several kernels work through a block in stretches, running each part of the per-sample
// computation as a pass of its own. Blocks of one sample leave no room for that, so they give
// the plain sample-by-sample order: every block size must give exactly the same output, at low
// rates too, where delays in samples are short and the stretches shrink or fall back.
TEST (EffectTypeLoop, EveryTypeSoundsTheSameInBlocksOfOneSampleAsInLongBlocks)
{
    constexpr int length = 48000;
    const Signal audio = makeNoise (length, 7);
    Signal controls = makeNoise (length, 8);
    // Controls that hold for a while and then jump, as sequencers move them; X and Y move at
    // different times, so that each also changes while the other holds, and at the lowest rate
    // each holds long enough for every smoother to come to rest.
    for (int i = 0; i < length; ++i)
    {
        controls.left[(size_t) i] = 0.5f + 0.5f * controls.left[(size_t) (i - i % 20000)];
        controls.right[(size_t) i] = 0.5f + 0.5f * controls.right[(size_t) (i - i % 7000)];
    }

    for (const double rate : { 2000.0, 6000.0, 11025.0, 48000.0 })
        for (int type = 1; type < numEffectTypes; ++type)
        {
            SCOPED_TRACE (::testing::Message() << "type " << type << ", " << rate << " Hz");
            auto bySample = createEffect (type);
            auto byBlock = createEffect (type);
            bySample->prepare (rate, 512);
            byBlock->prepare (rate, 512);
            const auto expected = renderInBlocks (*bySample, audio, controls, 1);
            const auto actual = renderInBlocks (*byBlock, audio, controls, 512);
            ASSERT_EQ (0, std::memcmp (expected.left.data(), actual.left.data(), length * sizeof (float)));
            ASSERT_EQ (0, std::memcmp (expected.right.data(), actual.right.data(), length * sizeof (float)));
        }
}
