#pragma once

#include "SequencerControls.h"
#include "core/SequencerSteps.h"

#include <array>

// What an effect block shows of one of its slot's two sequencers, as the chain controller last
// brought it up to date, and the controls under its step bars.
struct BlockSequencer
{
    Torvelle::SequencerSteps::Row steps {};
    int playingStep = 0;
    bool active = false;
    int length = Torvelle::numSequencerSteps;
    SequencerControls controls;

    // The value of the step that plays.
    float playingValue() const noexcept { return steps[(size_t) juce::jlimit (0, Torvelle::numSequencerSteps - 1, playingStep)]; }
};

// A slot's two sequencers by axis: 0 for X, 1 for Y.
using BlockSequencers = std::array<BlockSequencer, Torvelle::SequencerSteps::numAxes>;

// The axes as the editor names them.
inline constexpr std::array<const char*, Torvelle::SequencerSteps::numAxes> axisNames { "X", "Y" };
