#pragma once

#include <cstddef>

namespace TorvelleTest
{
// Counts the mutexes the current thread locks while an instance is alive: the framework's critical
// sections and the standard library's mutexes alike. Not available under ThreadSanitizer, which
// owns the locking functions itself.
class ScopedLockCounter
{
public:
    ScopedLockCounter() noexcept;
    ~ScopedLockCounter();

    std::size_t getCount() const noexcept;

    ScopedLockCounter (const ScopedLockCounter&) = delete;
    ScopedLockCounter& operator= (const ScopedLockCounter&) = delete;
};
} // namespace TorvelleTest
