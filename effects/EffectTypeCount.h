#pragma once

#include "EffectRegistry.h"

namespace Torvelle
{
// The number of effect types, THRU included: the registry's rows, which every slot, the type table
// and the type parameter's range follow.
inline constexpr int numEffectTypes = static_cast<int> (std::tuple_size_v<EffectRegistry>);
} // namespace Torvelle
