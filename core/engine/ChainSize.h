#pragma once

// The size of the chain: six slots, each with sequences of at most sixteen steps.
namespace Torvelle
{
inline constexpr int numSlots = 6;
inline constexpr int numSequencerSteps = 16;
} // namespace Torvelle
