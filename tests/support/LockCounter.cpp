#include "LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>

namespace
{
thread_local bool counting = false;
thread_local std::size_t locks = 0;
} // namespace

#if ! TORVELLE_SANITIZER_THREAD
// The C library's locking functions are interposed so that every lock is seen, whoever takes it;
// the originals are looked up at the first call, which may come before any static initialiser.
namespace
{
using LockFunction = int (*) (pthread_mutex_t*);

LockFunction original (const char* name)
{
    return reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
}
} // namespace

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    static const auto lock = original ("pthread_mutex_lock");
    if (counting)
        ++locks;
    return lock (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    static const auto tryLock = original ("pthread_mutex_trylock");
    if (counting)
        ++locks;
    return tryLock (mutex);
}
}
#endif

namespace TorvelleTest
{
ScopedLockCounter::ScopedLockCounter() noexcept
{
    locks = 0;
    counting = true;
}

ScopedLockCounter::~ScopedLockCounter()
{
    counting = false;
}

std::size_t ScopedLockCounter::getCount() const noexcept
{
    return locks;
}
} // namespace TorvelleTest
