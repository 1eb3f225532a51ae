#pragma once

#include "ChainSize.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace Torvelle
{
// The sequencers' step values and the step each one plays, for every slot and axis (0 for X,
// 1 for Y). The editor, state loads and program changes write values; the audio thread reads them
// and publishes the playing steps, which the editor reads. Every value is atomic on its own.
class StepStore
{
public:
    static constexpr int numAxes = 2;
    using Row = std::array<float, numSequencerSteps>;

    float getValue (int slot, int axis, int step) const noexcept;
    Row getRow (int slot, int axis) const noexcept;
    // Out-of-range slots, axes or steps are ignored.
    void setValue (int slot, int axis, int step, float value) noexcept;
    void setRow (int slot, int axis, const Row& values) noexcept;
    void clear() noexcept;

    // The playing step is only shown, so it needs no ordering with anything else: relaxed, as the
    // audio thread writes all twelve every block (inline, so that each is a plain store).
    int getPlayingStep (int slot, int axis) const noexcept
    {
        return isValid (slot, axis) ? playingSteps[(std::size_t) slot][(std::size_t) axis].load (std::memory_order_relaxed) : 0;
    }
    void setPlayingStep (int slot, int axis, int step) noexcept
    {
        if (isValid (slot, axis))
            playingSteps[(std::size_t) slot][(std::size_t) axis].store (step, std::memory_order_relaxed);
    }

    // Set by whoever replaces step values (a state load, a program change, on any thread); taken
    // by the editor, on the message thread, which then shows the new values.
    void markReplaced() noexcept { replaced.store (true); }
    bool takeReplaced() noexcept { return replaced.exchange (false); }

private:
    static constexpr bool isValid (int slot, int axis) noexcept
    {
        return slot >= 0 && slot < numSlots && axis >= 0 && axis < numAxes;
    }

    std::array<std::array<std::array<std::atomic<float>, numSequencerSteps>, numAxes>, numSlots> values {};
    std::array<std::array<std::atomic<int>, numAxes>, numSlots> playingSteps {};
    std::atomic<bool> replaced { false };
};
} // namespace Torvelle
