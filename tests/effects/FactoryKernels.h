#pragma once

#include "../../effects/EffectFactory.h"
#include "../../effects/EffectRegistry.h"
#include "../../effects/EffectTypeCount.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>
#include <utility>

// Finds the kernel of each effect type in the registry, so that kernel tests are driven by it: a
// new row is tested without a line here, and a type whose effect does not run its row's kernel fails.
namespace Torvelle::kerneltests
{
template <typename Kernel>
struct KernelTag
{
    using type = Kernel;
};

template <typename Visit, std::size_t... index>
void visitRow (int typeIndex, Visit&& visit, std::index_sequence<index...>)
{
    ((typeIndex == (int) index ? (visit (std::get<index> (effectRegistry)), true) : false) || ...);
}

// Calls visit with the registry's row for typeIndex; nothing for an index of no row.
template <typename Visit>
void visitEffectTypeRow (int typeIndex, Visit&& visit)
{
    visitRow (typeIndex, visit, std::make_index_sequence<numEffectTypes>());
}

// Calls body with a KernelTag of the kernel of typeIndex's row, and fails the test if the row has
// no kernel or the factory's effect for that index does not run it.
template <typename Body>
void forKernelOfType (int typeIndex, Body&& body)
{
    const auto effect = createEffect (typeIndex);
    bool visited = false;
    visitEffectTypeRow (typeIndex, [&] (const auto& row)
    {
        using Kernel = typename std::decay_t<decltype (row)>::KernelType;
        if constexpr (! std::is_void_v<Kernel>)
            if (dynamic_cast<KernelEffect<Kernel>*> (effect.get()) != nullptr)
            {
                visited = true;
                body (KernelTag<Kernel> {});
            }
    });
    if (! visited)
        ADD_FAILURE() << "the effect of type " << typeIndex << " runs no kernel of the registry's row for it";
}

// Every type after THRU, as test parameters named after the type.
inline auto everyEffectType()
{
    return ::testing::Range (1, numEffectTypes);
}

inline std::string typeNameForTest (const ::testing::TestParamInfo<int>& info)
{
    std::string name;
    for (const auto c : std::string (effectTypeFacts[(std::size_t) info.param].name))
        if (std::isalnum ((unsigned char) c))
            name += c;
    return name;
}
} // namespace Torvelle::kerneltests
