#pragma once

#include "core/ProjectVersion.h"

namespace Torvelle::identity
{
// The names under which the plug-in, its state and its files are known; hosts and saved files rely on them.
inline constexpr const char* productName = "Torvelle";
inline constexpr const char* companyName = "Quorbit_Works";
inline constexpr const char* versionString = projectVersion::text;
inline constexpr int versionNumber = projectVersion::number;
inline constexpr const char* uniqueId = "qwTv";
} // namespace Torvelle::identity
