#pragma once

#include "SequencerControls.h"
#include "core/engine/StepStore.h"

#include <array>

namespace Torvelle
{
// What an effect block shows of one of its slot's two sequencers, as the chain controller last
// brought it up to date, and the controls under its step bars.
struct BlockSequencer
{
    StepStore::Row steps {};
    int playingStep = 0;
    bool active = false;
    int length = numSequencerSteps;
    SequencerControls controls;

    // The value of the step that plays.
    float playingValue() const noexcept { return steps[(size_t) juce::jlimit (0, numSequencerSteps - 1, playingStep)]; }
};

// A slot's two sequencers by axis: 0 for X, 1 for Y.
using BlockSequencers = std::array<BlockSequencer, StepStore::numAxes>;

// The axes as the editor names them.
inline constexpr std::array<const char*, StepStore::numAxes> axisNames { "X", "Y" };
} // namespace Torvelle
