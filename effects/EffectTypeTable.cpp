/*
 * Copies the registry's facts into entries in type-index order, then groups the type indices by
 * category, sorts each group by picker position and records the size of the largest group.
 */
#include "EffectTypeTable.h"

#include "EffectRegistry.h"

#include <algorithm>

namespace Torvelle
{
EffectTypeTable::EffectTypeTable()
    : categoryColours { 0xff4bc89a, 0xff96ca30, 0xffccb51f, 0xffc67624, 0xffd8504d, 0xffdd42c2 },
      typesByCategory (numCategories)
{
    for (const auto& facts : effectTypeFacts)
        entries.push_back ({ juce::String::fromUTF8 (facts.name), facts.category, facts.position, juce::String::fromUTF8 (facts.description) });

    for (int category = 0; category < numCategories; ++category)
    {
        auto& list = typesByCategory[(size_t) category];
        for (int type = 0; type < numEffectTypes; ++type)
            if (entries[(size_t) type].category == category)
                list.push_back (type);
        // Puts each category's types in picker order; category 0, for example, holds types 0, 1, 7
        // and 8 at positions 0 to 3.
        std::sort (list.begin(), list.end(), [this] (int a, int b) { return entries[(size_t) a].position < entries[(size_t) b].position; });
        maxTypesPerCategory = std::max (maxTypesPerCategory, (int) list.size());
    }
}
} // namespace Torvelle
