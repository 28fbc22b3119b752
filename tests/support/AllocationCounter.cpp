#include "AllocationCounter.h"

#include <cstdlib>

// glibc's own entry points; ours below wrap them, and operator new reaches them through malloc.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

namespace
{
    thread_local bool counting = false;
    thread_local std::size_t allocations = 0;

    inline void count() noexcept
    {
        if (counting)
            ++allocations;
    }
}

extern "C"
{
    void* malloc (std::size_t size)                 { count(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)  { count(); return __libc_calloc (n, size); }
    void* realloc (void* p, std::size_t size)       { count(); return __libc_realloc (p, size); }
    void* memalign (std::size_t a, std::size_t s)   { count(); return __libc_memalign (a, s); }
    void* aligned_alloc (std::size_t a, std::size_t s) { count(); return __libc_memalign (a, s); }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        count();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }
}

ScopedAllocationCounter::ScopedAllocationCounter()    { allocations = 0; counting = true; }
ScopedAllocationCounter::~ScopedAllocationCounter()   { counting = false; }
std::size_t ScopedAllocationCounter::getCount() const { return allocations; }
