/*
 * Counts the heap allocations a thread makes while a ScopedAllocationCounter is alive. Under
 * AddressSanitizer it registers a hook the sanitizer calls on each allocation; otherwise it
 * replaces the C allocation functions with wrappers that count, then forward to glibc. Frees are
 * never counted.
 */
#include "AllocationCounter.h"

#include <cstdlib>

#if defined (__SANITIZE_ADDRESS__)
 #define MORVEK_ALLOCATOR_IS_ASAN 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer)
  #define MORVEK_ALLOCATOR_IS_ASAN 1
 #endif
#endif

#if MORVEK_ALLOCATOR_IS_ASAN
 #include <sanitizer/allocator_interface.h>
#endif

// glibc's own entry points; ours below wrap them, and operator new reaches them through malloc.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

namespace
{
    // Both are per thread, so allocations on other threads never reach the count.
    thread_local bool counting = false;
    thread_local std::size_t allocations = 0;

    inline void count() noexcept
    {
        if (counting)
            ++allocations;
    }
}

#if MORVEK_ALLOCATOR_IS_ASAN
// AddressSanitizer owns malloc and operator new; it tells us of each allocation instead
namespace
{
    void countAllocation (const volatile void*, std::size_t) { count(); }
    void ignoreFree (const volatile void*) {}

    // Runs during static initialisation; the int exists only to make the call.
    [[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (countAllocation, ignoreFree);
}
#else
extern "C"
{
    void* malloc (std::size_t size)                 { count(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)  { count(); return __libc_calloc (n, size); }
    // Every realloc counts as one, whatever the size or pointer.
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
#endif

// Counters share one count per thread: an inner one resets it, and its destructor stops the outer
// one counting.
ScopedAllocationCounter::ScopedAllocationCounter()    { allocations = 0; counting = true; }
ScopedAllocationCounter::~ScopedAllocationCounter()   { counting = false; }
std::size_t ScopedAllocationCounter::getCount() const { return allocations; }
