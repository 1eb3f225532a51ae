#pragma once

namespace Torvelle::dsp
{
// The tempos the tempo-aware effects and the sequencer follow; a host's tempo outside is held to them.
inline constexpr double minimumTempo = 20.0;
inline constexpr double maximumTempo = 999.0;
} // namespace Torvelle::dsp
