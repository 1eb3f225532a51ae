#pragma once

#include "ParameterLayout.h"
#include "StepStore.h"

#include <array>

namespace Torvelle
{
// A slot's values at one moment: every control in its own range, both axes' steps and what the
// slot's block shows.
struct SlotSnapshot
{
    std::array<float, numSlotParameters> controls {};
    std::array<StepStore::Row, StepStore::numAxes> steps {};
    int viewMode = 0;

    bool operator== (const SlotSnapshot& other) const
    {
        return controls == other.controls && steps == other.steps && viewMode == other.viewMode;
    }

    bool operator!= (const SlotSnapshot& other) const { return ! operator== (other); }
};
} // namespace Torvelle
