#pragma once

#include "EffectTypeCount.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace Torvelle
{
struct EffectTypeInfo
{
    juce::String name;
    int category;
    int position;
    juce::String description;
};

// The registry's effect types in their fixed index order, as the editor shows them, with the
// picker's layout by category; shared read-only by the whole plug-in (hold it through
// juce::SharedResourcePointer<EffectTypeTable>).
struct EffectTypeTable
{
    static constexpr int numCategories = 6;

    EffectTypeTable();

    std::vector<EffectTypeInfo> entries;
    std::vector<juce::uint32> categoryColours;
    std::vector<std::vector<int>> typesByCategory;
    int maxTypesPerCategory = 0;
};
} // namespace Torvelle
