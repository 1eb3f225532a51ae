#pragma once

#include "core/ProjectIdentity.h"

namespace Torvelle::identity
{
// The names under which the plug-in, its state and its files are known; hosts and saved files rely on them.
inline constexpr const char* productName = projectIdentity::productName;
inline constexpr const char* companyName = projectIdentity::companyName;
inline constexpr const char* versionString = projectIdentity::versionText;
inline constexpr int versionNumber = projectIdentity::versionNumber;
inline constexpr const char* uniqueId = projectIdentity::pluginCode;
} // namespace Torvelle::identity
