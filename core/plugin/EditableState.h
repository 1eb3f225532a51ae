#pragma once

#include "core/engine/ChainSize.h"
#include "core/engine/StateDocument.h"
#include "core/engine/StepStore.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace Torvelle
{
// Everything an edit in the editor can change, as one picture that undo can go back to: every
// parameter's normalised value, every step value, the view modes, and the preset's name with the
// values the unsaved-changes marker compares against.
struct EditableState
{
    using StepRows = std::array<std::array<StepStore::Row, StepStore::numAxes>, numSlots>;

    std::vector<float> parameters;
    StepRows steps {};
    stateDocument::ViewModes viewModes {};
    juce::String presetName;
    std::vector<float> lastPresetValues;

    bool operator== (const EditableState& other) const
    {
        return parameters == other.parameters && steps == other.steps && viewModes == other.viewModes
            && presetName == other.presetName && lastPresetValues == other.lastPresetValues;
    }

    bool operator!= (const EditableState& other) const { return ! operator== (other); }
};
} // namespace Torvelle
