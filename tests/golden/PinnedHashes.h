#pragma once

#include <cstdint>
#include <map>
#include <string>

// The hashes of the renders that pin the sound. A test that finds a different hash prints the
// whole table as it rendered it; paste it here only for a change of sound made on purpose.
namespace TorvelleTest::golden
{
// By "type/sample rate/control case".
extern const std::map<std::string, std::uint64_t> pinnedEffectHashes;
// By chain name.
extern const std::map<std::string, std::uint64_t> pinnedProcessorHashes;
} // namespace TorvelleTest::golden
