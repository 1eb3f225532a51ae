#pragma once

#include <cstddef>

namespace Torvelle::dsp
{
// Storage of doubles that reads as zero until written. Large blocks come straight from the
// operating system as untouched zero pages, so an effect that is never played costs no resident
// memory, and clearing hands the pages back instead of writing zeros over all of them.
class ZeroPageBlock
{
public:
    ZeroPageBlock() = default;
    ~ZeroPageBlock();
    ZeroPageBlock (ZeroPageBlock&& other) noexcept;
    ZeroPageBlock& operator= (ZeroPageBlock&& other) noexcept;

    // Replaces the storage with count zeros; false when the memory could not be obtained.
    bool allocate (std::size_t count) noexcept;
    void clear() noexcept;

    double* data() const noexcept { return values; }
    std::size_t size() const noexcept { return count; }

private:
    void release() noexcept;

    double* values = nullptr;
    std::size_t count = 0;
    bool mapped = false;
};
} // namespace Torvelle::dsp
