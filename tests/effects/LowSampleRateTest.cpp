#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Torvelle;

// Runs one effect alone, without the slot's guard, at a rate and constant X and Y; returns the
// largest output magnitude, or infinity as soon as an output is not finite.
float largestOutput (int type, double sampleRate, float x, float y)
{
    constexpr int blockSize = 256;
    constexpr int numBlocks = 48; // 12288 samples: the filters of the reports blew up within 7000
    auto effect = createEffect (type);
    effect->prepare (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize), controls (2, blockSize);
    juce::Random random (type);
    float largest = 0.0f;
    for (int block = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            for (int channel = 0; channel < 2; ++channel)
                audio.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
            controls.setSample (0, i, x);
            controls.setSample (1, i, y);
        }
        effect->process (audio, controls, nullptr);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const float sample = audio.getSample (channel, i);
                if (! std::isfinite (sample))
                    return std::numeric_limits<float>::infinity();
                largest = std::max (largest, std::abs (sample));
            }
    }
    return largest;
}
} // namespace

// Every type at rates far from the usual ones, in every corner of the pad: the output stays finite
// and within a bound no effect reaches on half-scale noise (the reported filter blow-ups went far past it).
TEST (LowSampleRates, EveryTypeStaysFiniteAndBoundedInEveryCorner)
{
    const double rates[] = { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 384000.0 };
    for (int type = 0; type < numEffectTypes; ++type)
        for (const double rate : rates)
            for (const float x : { 0.0f, 1.0f })
                for (const float y : { 0.0f, 1.0f })
                    EXPECT_LT (largestOutput (type, rate, x, y), 100.0f)
                        << "type " << type << " at " << rate << " Hz, X " << x << ", Y " << y;
}
