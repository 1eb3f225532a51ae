/*
 * Builds a table of each registry row's make function at compile time and picks from it by type
 * index.
 */
#include "EffectFactory.h"

#include "EffectRegistry.h"
#include "EffectTypeCount.h"

#include <array>
#include <utility>

namespace Torvelle
{
namespace
{
using Make = std::unique_ptr<EffectProcessor> (*) (std::shared_ptr<KernelScratch>);

template <std::size_t... typeIndex>
constexpr std::array<Make, sizeof... (typeIndex)> makeFunctionsOf (std::index_sequence<typeIndex...>)
{
    // One pointer per index, so the table keeps the registry's row order.
    return { &std::tuple_element_t<typeIndex, EffectRegistry>::make... };
}

// Each registry row's make, by type index.
constexpr auto makeFunctions = makeFunctionsOf (std::make_index_sequence<numEffectTypes>());
} // namespace

std::unique_ptr<EffectProcessor> createEffect (int typeIndex, std::shared_ptr<KernelScratch> scratch)
{
    const bool known = typeIndex >= 0 && typeIndex < numEffectTypes;
    // An index outside 0 to numEffectTypes - 1 uses row 0, the registry's THRU row.
    return makeFunctions[known ? (std::size_t) typeIndex : 0] (std::move (scratch));
}
} // namespace Torvelle
