#include "AllocationCounter.h"

#include <cstdlib>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void countOne() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

#if TORVELLE_SANITIZER_ALLOCATOR
// A sanitizer owns malloc in this build; it reports every allocation to a hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t), void (*) (const volatile void*));

namespace
{
void onAllocation (const volatile void*, std::size_t) { countOne(); }
void onRelease (const volatile void*) {}
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease);
} // namespace
#else
// The C allocator is interposed so that every heap allocation is seen: operator new as well as
// the framework's own malloc-based buffers.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
}

extern "C"
{
void* malloc (std::size_t size)
{
    countOne();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    countOne();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    countOne();
    return __libc_realloc (pointer, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    countOne();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : 12;
}
}
#endif

namespace TorvelleTest
{
ScopedAllocationCounter::ScopedAllocationCounter() noexcept
{
    allocations = 0;
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = false;
}

std::size_t ScopedAllocationCounter::getCount() const noexcept
{
    return allocations;
}
} // namespace TorvelleTest
