#pragma once

#include "LibmCallLog.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace TorvelleFloor
{
// Every logged call, function by function, in the order the effect made them.
struct RecordedCalls
{
    using Arguments = std::pair<double, double>;
    std::array<std::vector<Arguments>, (size_t) LibmFunction::count> calls;
};

// Logs the calls of this thread into a destination for as long as it lives.
class ScopedRecording
{
public:
    explicit ScopedRecording (RecordedCalls& destination) noexcept;
    ~ScopedRecording();
    ScopedRecording (const ScopedRecording&) = delete;
    ScopedRecording& operator= (const ScopedRecording&) = delete;
};

// Makes every recorded call again with the library's own functions; returns a sum of the results
// so that none of the calls can be left out. With channelsInSequence = 0 the calls are free to
// overlap. Otherwise the calls take turns between that many channels and each waits for the
// result of its channel's last call, as calls inside a per-channel feedback loop must (one
// argument calls only).
double replay (const RecordedCalls& recorded, int channelsInSequence) noexcept;
} // namespace TorvelleFloor
