#pragma once

namespace Torvelle
{
// The number of effect types, THRU included: the type table, the factory, every slot and the type
// parameter's range all follow it.
inline constexpr int numEffectTypes = 24;
} // namespace Torvelle
