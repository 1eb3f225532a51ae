#pragma once

namespace Torvelle
{
// How much of the mouse's movement moves a knob or a pad while Shift is held: ten times finer.
namespace FineDrag
{
inline constexpr float ratio = 0.1f;
} // namespace FineDrag
} // namespace Torvelle
