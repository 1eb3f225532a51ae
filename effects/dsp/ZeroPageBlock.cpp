/*
 * Implements the zero-reading block. On Linux, allocate maps anonymous pages for blocks of at
 * least 64 KiB and otherwise takes zeroed heap memory. The mapped flag records which path owns the
 * memory, so clear and release use the matching call. Moves hand the storage over and leave the
 * source empty.
 */
#include "ZeroPageBlock.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__linux__)
 #include <sys/mman.h>
#endif

namespace Torvelle::dsp
{
namespace
{
// Below this size a block lives on the heap and is cleared by writing zeros.
constexpr std::size_t mappedBytes = 64 * 1024;
} // namespace

ZeroPageBlock::~ZeroPageBlock()
{
    release();
}

ZeroPageBlock::ZeroPageBlock (ZeroPageBlock&& other) noexcept
{
    *this = std::move (other);
}

ZeroPageBlock& ZeroPageBlock::operator= (ZeroPageBlock&& other) noexcept
{
    // A self-move does nothing; otherwise release runs first so this block's own memory is not
    // lost when the source's pointer is taken over.
    if (this != &other)
    {
        release();
        values = std::exchange (other.values, nullptr);
        count = std::exchange (other.count, 0);
        mapped = std::exchange (other.mapped, false);
    }
    return *this;
}

bool ZeroPageBlock::allocate (std::size_t newCount) noexcept
{
    release();
    const std::size_t bytes = newCount * sizeof (double);

#if defined(__linux__)
    if (bytes >= mappedBytes)
    {
        void* block = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block != MAP_FAILED)
        {
            values = static_cast<double*> (block);
            count = newCount;
            mapped = true;
            return true;
        }
    }
#endif

    // If mmap fails, or off Linux, calloc supplies the zeros; a null result leaves count at zero
    // and returns false.
    values = static_cast<double*> (std::calloc (newCount, sizeof (double)));
    count = values != nullptr ? newCount : 0;
    return values != nullptr;
}

void ZeroPageBlock::clear() noexcept
{
#if defined(__linux__)
    // Private anonymous pages that are given back read as zeros again on their next touch.
    if (mapped && ::madvise (values, count * sizeof (double), MADV_DONTNEED) == 0)
        return;
#endif
    // Heap blocks, and mapped blocks whose madvise failed, are zeroed by writing.
    if (values != nullptr)
        std::memset (values, 0, count * sizeof (double));
}

void ZeroPageBlock::release() noexcept
{
#if defined(__linux__)
    if (mapped)
        ::munmap (values, count * sizeof (double));
    else
#endif
        std::free (values);
    values = nullptr;
    count = 0;
    mapped = false;
}
} // namespace Torvelle::dsp
