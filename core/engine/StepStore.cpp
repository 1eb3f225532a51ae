/*
 * Gives bounds-checked access to the atomic step values. Each read or write first checks slot and
 * axis, and single values also check the step, so bad indices read 0 or are ignored.
 */
#include "StepStore.h"

#include <cstddef>

namespace Torvelle
{
float StepStore::getValue (int slot, int axis, int step) const noexcept
{
    if (! isValid (slot, axis) || step < 0 || step >= numSequencerSteps)
        return 0.0f;
    return values[(std::size_t) slot][(std::size_t) axis][(std::size_t) step].load();
}

StepStore::Row StepStore::getRow (int slot, int axis) const noexcept
{
    // An invalid slot or axis yields a row of zeros.
    Row row {};
    if (isValid (slot, axis))
        for (std::size_t step = 0; step < row.size(); ++step)
            row[step] = values[(std::size_t) slot][(std::size_t) axis][step].load();
    return row;
}

void StepStore::setValue (int slot, int axis, int step, float value) noexcept
{
    if (isValid (slot, axis) && step >= 0 && step < numSequencerSteps)
        values[(std::size_t) slot][(std::size_t) axis][(std::size_t) step].store (value);
}

void StepStore::setRow (int slot, int axis, const Row& row) noexcept
{
    if (! isValid (slot, axis))
        return;
    for (std::size_t step = 0; step < row.size(); ++step)
        values[(std::size_t) slot][(std::size_t) axis][step].store (row[step]);
}

void StepStore::clear() noexcept
{
    // Only the step values are reset; the playing steps and the replaced flag keep their state.
    for (auto& slot : values)
        for (auto& row : slot)
            for (auto& value : row)
                value.store (0.0f);
}
} // namespace Torvelle
