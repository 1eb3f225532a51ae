#pragma once

namespace Torvelle::identity
{
// The names under which the plug-in, its state and its files are known; hosts and saved files rely on them.
inline constexpr const char* productName = "Torvelle";
inline constexpr const char* companyName = "Quorbit_Works";
// The version comes from the project version in CMakeLists.txt, through the plug-in's build settings.
inline constexpr const char* versionString = JucePlugin_VersionString;
inline constexpr int versionNumber = JucePlugin_VersionCode;
inline constexpr const char* uniqueId = "qwTv";
} // namespace Torvelle::identity
