#pragma once

#include "core/engine/ChainSize.h"

#include <array>
#include <ostream>

namespace TorvelleTest
{
// A drag of one slot's effect onto another slot, and whose effect each slot holds afterwards: a
// move, not a swap, so the slots in between shift by one towards the source.
struct EffectMove
{
    int from, to;
    std::array<int, Torvelle::numSlots> expectedOrder;
};

inline constexpr EffectMove effectMoves[] = {
    { 4, 1, { 0, 4, 1, 2, 3, 5 } },
    { 1, 4, { 0, 2, 3, 4, 1, 5 } },
    { 0, 5, { 1, 2, 3, 4, 5, 0 } },
    { 5, 0, { 5, 0, 1, 2, 3, 4 } },
    { 2, 3, { 0, 1, 3, 2, 4, 5 } },
    { 3, 3, { 0, 1, 2, 3, 4, 5 } },
};

inline void PrintTo (const EffectMove& move, std::ostream* out)
{
    *out << "from " << move.from << " to " << move.to;
}
} // namespace TorvelleTest
