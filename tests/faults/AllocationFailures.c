// SPDX-License-Identifier: GPL-3.0-or-later
/* An allocator that fails on request, loaded with LD_PRELOAD in front of
 * the C library's, for the fault-injection tests.
 *
 *   STARLOOM_FAIL_ALLOCATION=N   the Nth allocation of the process fails
 *                                (counted from 1, from the first one the
 *                                loader makes)
 *   STARLOOM_FAIL_SIZE=S         every allocation of exactly S bytes fails
 *   STARLOOM_ALLOCATION_COUNT=F  at exit, the number of allocations made
 *                                is written to the file F
 *
 * A program it is loaded into may also call StarloomFailAllocationIn(n) to
 * make the nth allocation from now fail (0 disarms), StarloomFailSize(s) to
 * make every allocation of s bytes fail (0 disarms) and
 * StarloomAllocationCount() to read the count; it finds them with dlsym.
 * From the first of those calls on, only the calling thread's allocations
 * are counted and failed: a program's other threads (GLib's, Qt's) allocate
 * at moments that depend on the machine's load, and a failure there would
 * make the sweep neither repeatable nor about the program's own code.
 *
 * Everything is passed on to glibc's own __libc_* entry points, so nothing
 * here needs dlsym (which allocates) or allocates itself. */

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static unsigned long allocations;
static unsigned long failAt;   /* 0: none */
static unsigned long failSize; /* 0: none */
static const char* countFile;
static pthread_t watchedThread;
static int watchingOneThread;

/* Called by the functions a program calls: from then on its thread alone. */
static void WatchCallingThread(void)
{
    if (watchingOneThread)
        return;
    watchedThread = pthread_self();
    __atomic_store_n(&watchingOneThread, 1, __ATOMIC_SEQ_CST);
}

static unsigned long ReadNumber(const char* name)
{
    const char* text = getenv(name);
    unsigned long value = 0;
    if (text)
        for (; *text >= '0' && *text <= '9'; ++text)
            value = value * 10 + (unsigned long)(*text - '0');
    return value;
}

__attribute__((constructor)) static void ReadSettings(void)
{
    failAt = ReadNumber("STARLOOM_FAIL_ALLOCATION");
    failSize = ReadNumber("STARLOOM_FAIL_SIZE");
    countFile = getenv("STARLOOM_ALLOCATION_COUNT");
}

__attribute__((destructor)) static void WriteCount(void)
{
    if (!countFile)
        return;
    char text[32];
    const int length = snprintf(text, sizeof text, "%lu\n", __atomic_load_n(&allocations, __ATOMIC_SEQ_CST));
    const int fd = open(countFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (write(fd, text, (size_t)length) != length)
        (void)0; /* the test then reads no count and says so */
    close(fd);
}

/* Whether this allocation is the one to fail; counts it either way. */
static int Fails(size_t size)
{
    if (__atomic_load_n(&watchingOneThread, __ATOMIC_SEQ_CST) && !pthread_equal(pthread_self(), watchedThread))
        return 0;
    const unsigned long number = __atomic_add_fetch(&allocations, 1, __ATOMIC_SEQ_CST);
    if ((failAt != 0 && number == failAt) || (failSize != 0 && size == failSize)) {
        errno = ENOMEM;
        return 1;
    }
    return 0;
}

void StarloomFailAllocationIn(unsigned long n)
{
    WatchCallingThread();
    failAt = n == 0 ? 0 : __atomic_load_n(&allocations, __ATOMIC_SEQ_CST) + n;
}

void StarloomFailSize(unsigned long size)
{
    WatchCallingThread();
    failSize = size;
}

unsigned long StarloomAllocationCount(void)
{
    WatchCallingThread();
    return __atomic_load_n(&allocations, __ATOMIC_SEQ_CST);
}

void* malloc(size_t size)
{
    return Fails(size) ? NULL : __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    return Fails(count * size) ? NULL : __libc_calloc(count, size);
}

void* realloc(void* block, size_t size)
{
    return Fails(size) ? NULL : __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size)
{
    return Fails(size) ? NULL : __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size)
{
    void* got = memalign(alignment, size);
    if (!got)
        return ENOMEM;
    *block = got;
    return 0;
}

void* valloc(size_t size)
{
    return memalign((size_t)sysconf(_SC_PAGESIZE), size);
}
