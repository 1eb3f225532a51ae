#pragma once

#include "StateDocument.h"

#include <array>
#include <atomic>

namespace Torvelle
{
// What each slot's block shows (0 PAD, 1 X SEQ, 2 Y SEQ), saved with the host's state. The
// editor changes one mode at a time on the message thread; a state load or a preset replaces them
// all, on whatever thread the host loads state on, and marks them replaced for the editor to take.
class BlockViewModes
{
public:
    int get (int slot) const noexcept { return isPositiveAndBelow (slot) ? modes[(std::size_t) slot].load() : 0; }

    // Returns whether the mode changed.
    bool set (int slot, int mode) noexcept
    {
        return isPositiveAndBelow (slot) && modes[(std::size_t) slot].exchange (mode) != mode;
    }

    stateDocument::ViewModes getAll() const noexcept
    {
        stateDocument::ViewModes all {};
        for (std::size_t slot = 0; slot < all.size(); ++slot)
            all[slot] = modes[slot].load();
        return all;
    }

    void replaceAll (const stateDocument::ViewModes& all) noexcept
    {
        for (std::size_t slot = 0; slot < all.size(); ++slot)
            modes[slot].store (all[slot]);
        replaced.store (true);
    }

    // For a change the editor did not make itself, such as an effect moved by the chain.
    void markReplaced() noexcept { replaced.store (true); }
    bool takeReplaced() noexcept { return replaced.exchange (false); }

private:
    static bool isPositiveAndBelow (int slot) noexcept { return slot >= 0 && slot < numSlots; }

    std::array<std::atomic<int>, numSlots> modes {};
    std::atomic<bool> replaced { false };
};
} // namespace Torvelle
