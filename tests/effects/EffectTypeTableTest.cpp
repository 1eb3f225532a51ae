/*
 * Checks that the shared effect type table, the factory and the registry agree on the 24 effect
 * types. The table is reached through a juce::SharedResourcePointer and offers two views: entries
 * indexed by type, and typesByCategory listing type indices by picker category and position. The
 * factory's createEffect and each registry row's make are compared by the dynamic type of the
 * effect they build. The registry's names are pinned in type-index order, and rows are checked for
 * unique kernels, names and picker places.
 */
#include "FactoryKernels.h"
#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>
#include <utility>

// Each place in the picker is followed through typesByCategory to its entry, and that entry must
// name the same category and position back, so the two views of the table cannot disagree.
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
            // typesByCategory holds type indices rather than entries; the cast lets one index
            // entries, whose order is the type-index order.
            const auto type = (size_t) table->typesByCategory[category][position];
            EXPECT_EQ (table->entries[type].name, expected[category][position]);
            EXPECT_EQ (table->entries[type].category, (int) category);
            EXPECT_EQ (table->entries[type].position, (int) position);
        }
    }

    // Entries follow type-index order, not picker order: DRILLA is at index 6, although the picker
    // shows it in category 5 at position 1.
    EXPECT_EQ (table->entries[0].name, "THRU");
    EXPECT_EQ (table->entries[6].name, "DRILLA");
    EXPECT_EQ (table->entries[23].name, "SPECTRE");
    EXPECT_EQ (table->categoryColours[5], 0xffdd42c2u);
    EXPECT_TRUE (table->entries[21].description.endsWith ("This effect works best on percussive sounds."));
}

// Two pointers held at the same time must share one table, shown by both giving the same address.
TEST (EffectTypeTable, SharedInstanceLivesWhileHeld)
{
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> first;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> second;
    EXPECT_EQ (&first.get(), &second.get());
}

// Type 0 is THRU: the output is compared bit for bit with memcmp rather than with a tolerance, and
// the control channels hold random values so that X and Y are shown to have no effect.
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

// The streamed type names the index whose effect came back null.
TEST (EffectFactory, EveryTypeIndexGivesAnEffect)
{
    for (int type = 0; type < 24; ++type)
        EXPECT_NE (Torvelle::createEffect (type), nullptr) << type;
}

// Presets and host automation keep the type index: a type never changes its index, and a new type
// is added at the end, here too.
TEST (EffectRegistry, TypeIndicesKeepTheirNames)
{
    // Type-index order, which differs from the picker order tested above; a new type belongs at
    // the end of this list.
    const std::vector<std::string> expected { "THRU", "PAN AMP", "PING-PONG", "METALIZER", "RING TRASHER", "CHORE",
                                              "DRILLA", "PEAK EQ", "NOTCH EQ", "LPF", "HPF", "BPF", "SCREAMO", "BOT DELAY",
                                              "LOFI", "VERB", "PITCHA", "RING", "PHASED", "SATURATE", "FOLD", "TRANSIENT",
                                              "VOWEL", "SPECTRE" };
    std::vector<std::string> names;
    for (const auto& facts : Torvelle::effectTypeFacts)
        names.emplace_back (facts.name);
    EXPECT_EQ (names, expected);
}

TEST (EffectRegistry, EveryRowMakesAnEffectRunningItsKernel)
{
    using namespace Torvelle;
    for (int type = 0; type < numEffectTypes; ++type)
    {
        int rowsVisited = 0;
        // visitEffectTypeRow calls the lambda only for the row whose index matches, so rowsVisited
        // must come out at exactly 1 for each index.
        kerneltests::visitEffectTypeRow (type, [&] (const auto& row)
        {
            using Kernel = typename std::decay_t<decltype (row)>::KernelType;
            using Effect = std::conditional_t<std::is_void_v<Kernel>, EffectProcessor, KernelEffect<Kernel>>;
            ++rowsVisited;
            // A row whose KernelType is void, THRU's, is expected to build a plain
            // EffectProcessor; any other row is expected to build KernelEffect of its kernel, from
            // both the factory and the row itself.
            const auto fromFactory = createEffect (type);
            const auto fromRow = row.make (nullptr);
            EXPECT_STREQ (typeid (*fromFactory).name(), typeid (Effect).name()) << "type " << type;
            EXPECT_STREQ (typeid (*fromRow).name(), typeid (Effect).name()) << "type " << type;
        });
        EXPECT_EQ (rowsVisited, 1) << "type " << type;
    }

    // An index of no row, as a damaged preset may hold, plays THRU.
    for (const int type : { -1, numEffectTypes, 1000 })
    {
        // For these indices visitEffectTypeRow calls nothing, so the check is made against the
        // factory alone.
        const auto effect = createEffect (type);
        EXPECT_STREQ (typeid (*effect).name(), typeid (EffectProcessor).name()) << "type " << type;
    }
}

// A copied row left half edited shows as a kernel, a name or a place in the picker taken twice.
TEST (EffectRegistry, NoTwoRowsShareAKernelANameOrAPlaceInThePicker)
{
    using namespace Torvelle;
    // insert returns false in .second when the value is already present, which is how each
    // duplicate is caught.
    std::set<std::type_index> kernels;
    std::set<std::string> names;
    std::set<std::pair<int, int>> places;
    for (int type = 0; type < numEffectTypes; ++type)
    {
        SCOPED_TRACE (type);
        kerneltests::visitEffectTypeRow (type, [&] (const auto& row)
        {
            using Kernel = typename std::decay_t<decltype (row)>::KernelType;
            if constexpr (! std::is_void_v<Kernel>)
                EXPECT_TRUE (kernels.insert (typeid (Kernel)).second);
        });
        const auto& facts = effectTypeFacts[(size_t) type];
        EXPECT_TRUE (names.insert (facts.name).second) << facts.name;
        EXPECT_TRUE (places.insert ({ facts.category, facts.position }).second) << facts.name;
        EXPECT_TRUE (facts.category >= 0 && facts.category < EffectTypeTable::numCategories) << facts.name;
        EXPECT_GE (facts.position, 0) << facts.name;
    }
    // The if constexpr above skips THRU's void kernel, so 23 distinct kernel types are expected,
    // one from each other row.
    EXPECT_EQ ((int) kernels.size(), numEffectTypes - 1) << "every type but THRU runs a kernel";
}
