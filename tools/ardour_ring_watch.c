/* Loaded into Ardour (LD_PRELOAD) by tools/ardour_switch_modes.sh when ARDOUR_SWITCH_WATCH_RINGS
   is set: it tells of every write past the end of a block of exactly 65 536 bytes, the size of
   a ring of Ardour's latency-compensation delay lines (16 384 samples), as it happens rather
   than when glibc trips over the damage, which may be much later or never.

   Each such block is placed so that it ends 16 or 48 bytes past a 64-byte boundary (in turn),
   as glibc's blocks may, since Ardour's AVX-512 copy writes past the end only of a copy that
   ends there; 64 bytes of a known pattern follow it. A thread looks at every pattern 20 times a
   second, and free() looks once more; each damaged pattern is reported on stderr (Ardour's log)
   as a line starting "RING WATCH:", and laid down again. A line "ring watch: N blocks watched"
   tells each change of their number. Everything else goes to glibc. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { ringBytes = 65536, patternBytes = 64, slots = 4096 };
static const unsigned char pattern = 0xa5;
static const uint64_t mark = 0x5a17c0de5a17c0deull;   /* in the 16 bytes before a watched block */

static char* watched[slots];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static unsigned long blocksMade;
static int watching;

extern void* __libc_malloc (size_t);
extern void* __libc_calloc (size_t, size_t);
extern void* __libc_realloc (void*, size_t);
extern void* __libc_memalign (size_t, size_t);
extern void __libc_free (void*);

static int damaged (const char* block)
{
    for (int i = 0; i < patternBytes; ++i)
        if ((unsigned char) block[ringBytes + i] != pattern)
            return 1;
    return 0;
}

static void report (char* block, const char* when)
{
    int bytes = 0;
    while (bytes < patternBytes && (unsigned char) block[ringBytes + bytes] != pattern)
        ++bytes;

    char line[200];
    const int length = snprintf (line, sizeof line, "RING WATCH: %d bytes written past the end of the block at %p (found %s)\n",
                                 bytes, (void*) block, when);
    if (write (2, line, (size_t) length) < 0) {}
    memset (block + ringBytes, pattern, patternBytes);
}

static void* look (void* unused)
{
    (void) unused;
    int toldCount = -1;

    for (;;)
    {
        usleep (50000);
        int count = 0;
        pthread_mutex_lock (&lock);
        for (int i = 0; i < slots; ++i)
        {
            if (watched[i] == NULL)
                continue;
            ++count;
            if (damaged (watched[i]))
                report (watched[i], "by the watch");
        }
        pthread_mutex_unlock (&lock);

        /* so that a run that found nothing shows it had something to look at */
        if (count != toldCount)
        {
            char line[100];
            const int length = snprintf (line, sizeof line, "ring watch: %d blocks watched\n", count);
            if (write (2, line, (size_t) length) < 0) {}
            toldCount = count;
        }
    }
    return NULL;
}

static void* watchedBlock (void)
{
    if (! __atomic_exchange_n (&watching, 1, __ATOMIC_ACQ_REL))
    {
        pthread_t thread;
        pthread_create (&thread, NULL, look, NULL);
        pthread_detach (thread);
    }

    char* base = __libc_memalign (64, 64 + ringBytes + patternBytes);
    if (base == NULL)
        return NULL;

    const unsigned long n = __atomic_add_fetch (&blocksMade, 1, __ATOMIC_RELAXED);
    char* block = base + ((n & 1) != 0 ? 16 : 48);   /* so that it ends 16 or 48 bytes past 64 */
    ((uint64_t*) block)[-2] = mark;
    ((uint64_t*) block)[-1] = (uint64_t) (uintptr_t) base;
    memset (block + ringBytes, pattern, patternBytes);

    pthread_mutex_lock (&lock);
    for (int i = 0; i < slots; ++i)
        if (watched[i] == NULL) { watched[i] = block; break; }
    pthread_mutex_unlock (&lock);
    return block;
}

static int isWatched (const void* p)
{
    const uintptr_t offset = (uintptr_t) p % 64;
    return p != NULL && (offset == 16 || offset == 48) && ((const uint64_t*) p)[-2] == mark;
}

static void release (char* block)
{
    pthread_mutex_lock (&lock);
    for (int i = 0; i < slots; ++i)
        if (watched[i] == block) { watched[i] = NULL; break; }
    pthread_mutex_unlock (&lock);

    if (damaged (block))
        report (block, "as it was freed");

    ((uint64_t*) block)[-2] = 0;
    __libc_free ((void*) (uintptr_t) ((uint64_t*) block)[-1]);
}

void* malloc (size_t size)
{
    void* block = size == ringBytes ? watchedBlock() : NULL;
    return block != NULL ? block : __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    void* block = count * size == ringBytes ? watchedBlock() : NULL;
    if (block == NULL)
        return __libc_calloc (count, size);
    memset (block, 0, ringBytes);
    return block;
}

void* realloc (void* p, size_t size)
{
    if (! isWatched (p))
        return __libc_realloc (p, size);

    void* moved = malloc (size);
    if (moved != NULL)
        memcpy (moved, p, size < ringBytes ? size : ringBytes);
    release (p);
    return moved;
}

void free (void* p)
{
    if (isWatched (p))
        release (p);
    else
        __libc_free (p);
}

size_t malloc_usable_size (void* p)
{
    static size_t (*glibcs) (void*);
    if (isWatched (p))
        return ringBytes;
    if (glibcs == NULL)
        glibcs = (size_t (*) (void*)) dlsym (RTLD_NEXT, "malloc_usable_size");
    return glibcs (p);
}
