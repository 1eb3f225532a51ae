#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <gtest/gtest.h>

TEST (EffectTypeTable, TwentyFourTypesInSixCategoriesOfFour)
{
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
    ASSERT_EQ (table->entries.size(), 24u);
    EXPECT_EQ (table->maxTypesPerCategory, 4);

    const std::vector<std::vector<const char*>> expected {
        { "THRU", "PAN AMP", "PEAK EQ", "NOTCH EQ" },
        { "LPF", "HPF", "BPF", "SCREAMO" },
        { "PING-PONG", "METALIZER", "BOT DELAY", "VERB" },
        { "CHORE", "PHASED", "RING", "VOWEL" },
        { "SATURATE", "FOLD", "RING TRASHER", "LOFI" },
        { "PITCHA", "DRILLA", "TRANSIENT", "SPECTRE" },
    };
    for (size_t category = 0; category < expected.size(); ++category)
    {
        ASSERT_EQ (table->typesByCategory[category].size(), 4u);
        for (size_t position = 0; position < 4; ++position)
        {
            const auto type = (size_t) table->typesByCategory[category][position];
            EXPECT_EQ (table->entries[type].name, expected[category][position]);
            EXPECT_EQ (table->entries[type].category, (int) category);
            EXPECT_EQ (table->entries[type].position, (int) position);
        }
    }

    EXPECT_EQ (table->entries[0].name, "THRU");
    EXPECT_EQ (table->entries[6].name, "DRILLA");
    EXPECT_EQ (table->entries[23].name, "SPECTRE");
    EXPECT_EQ (table->categoryColours[5], 0xffdd42c2u);
    EXPECT_TRUE (table->entries[21].description.endsWith ("This effect works best on percussive sounds."));
}

TEST (EffectTypeTable, SharedInstanceLivesWhileHeld)
{
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> first;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> second;
    EXPECT_EQ (&first.get(), &second.get());
}

TEST (EffectFactory, ThruLeavesAudioBitIdentical)
{
    auto thru = Torvelle::createEffect (0);
    thru->prepare (44100.0, 64);
    juce::AudioBuffer<float> audio (2, 64), controls (2, 64);
    juce::Random random (5);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 64; ++i)
        {
            audio.setSample (channel, i, random.nextFloat() - 0.5f);
            controls.setSample (channel, i, random.nextFloat());
        }
    const juce::AudioBuffer<float> original (audio);
    thru->process (audio, controls, nullptr);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::memcmp (audio.getReadPointer (channel), original.getReadPointer (channel), 64 * sizeof (float)), 0);
}

TEST (EffectFactory, EveryTypeIndexGivesAnEffect)
{
    for (int type = 0; type < 24; ++type)
        EXPECT_NE (Torvelle::createEffect (type), nullptr) << type;
}
