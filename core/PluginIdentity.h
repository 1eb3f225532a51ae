#pragma once

namespace Torvelle::identity
{
// The names under which the plug-in, its state and its files are known; hosts and saved files rely on them.
inline constexpr const char* productName = "Torvelle";
inline constexpr const char* companyName = "Quorbit_Works";
inline constexpr const char* versionString = "1.1.0";
inline constexpr int versionNumber = 0x10100;
inline constexpr const char* uniqueId = "qwTv";
} // namespace Torvelle::identity
