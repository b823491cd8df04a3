// SPDX-License-Identifier: GPL-3.0-or-later
/* The calls that put a program's files on the disk for good, logged in the
 * order made, loaded with LD_PRELOAD in front of the C library's; for the
 * tests that a saved file survives a power cut.
 *
 *   STARLOOM_DISK_LOG=F          every call that succeeds is added to the
 *                                file F as a line:
 *                                  sync PATH        fsync or fdatasync
 *                                  rename FROM TO   rename, renameat(2)
 *                                  mkdir PATH       mkdir, mkdirat
 *                                the fields apart by tabs, the paths
 *                                absolute with links resolved
 *   STARLOOM_FAIL_FOLDER_SYNC=1  syncing a folder fails with EIO, as on a
 *                                disk that is going bad
 *
 * The calls go straight to the kernel, so that nothing here depends on
 * which of the C library's entry points the program happens to use. */

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static void Log(const char* line)
{
    const char* file = getenv("STARLOOM_DISK_LOG");
    if (!file)
        return;
    const int saved = errno;
    const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const size_t length = strlen(line);
        if (write(fd, line, length) != (ssize_t)length)
            (void)0; /* the test then misses the line and says so */
        close(fd);
    }
    errno = saved;
}

/* Room for a folder and a path in it, joined. */
#define LONGEST (2 * PATH_MAX)

/* `path` as seen from the folder `at`, absolute and with links resolved;
 * the path as given when it cannot be resolved. */
static void Resolve(int at, const char* path, char resolved[LONGEST])
{
    char joined[LONGEST];
    if (path[0] == '/' || at == AT_FDCWD) {
        snprintf(joined, sizeof joined, "%s", path);
    } else {
        char link[64], folder[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", at);
        const ssize_t length = readlink(link, folder, sizeof folder - 1);
        folder[length > 0 ? length : 0] = '\0';
        snprintf(joined, sizeof joined, "%s/%s", folder, path);
    }
    if (!realpath(joined, resolved))
        snprintf(resolved, LONGEST, "%s", joined);
}

static int IsFolder(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

static int Sync(int fd, long call)
{
    const char* fail = getenv("STARLOOM_FAIL_FOLDER_SYNC");
    if (fail && strcmp(fail, "1") == 0 && IsFolder(fd)) {
        errno = EIO;
        return -1;
    }
    const int result = (int)syscall(call, fd);
    if (result == 0) {
        char link[64], path[PATH_MAX], line[PATH_MAX + 16];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = readlink(link, path, sizeof path - 1);
        path[length > 0 ? length : 0] = '\0';
        snprintf(line, sizeof line, "sync\t%s\n", path);
        Log(line);
    }
    return result;
}

int fsync(int fd)
{
    return Sync(fd, SYS_fsync);
}

int fdatasync(int fd)
{
    return Sync(fd, SYS_fdatasync);
}

int renameat2(int fromAt, const char* from, int toAt, const char* to, unsigned int flags)
{
    char before[LONGEST], after[LONGEST], line[2 * LONGEST + 16];
    Resolve(fromAt, from, before);
    const int result = (int)syscall(SYS_renameat2, fromAt, from, toAt, to, flags);
    if (result == 0) {
        Resolve(toAt, to, after);
        snprintf(line, sizeof line, "rename\t%s\t%s\n", before, after);
        Log(line);
    }
    return result;
}

int renameat(int fromAt, const char* from, int toAt, const char* to)
{
    return renameat2(fromAt, from, toAt, to, 0);
}

int rename(const char* from, const char* to)
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int mkdirat(int at, const char* path, mode_t mode)
{
    const int result = (int)syscall(SYS_mkdirat, at, path, mode);
    if (result == 0) {
        char made[LONGEST], line[LONGEST + 16];
        Resolve(at, path, made);
        snprintf(line, sizeof line, "mkdir\t%s\n", made);
        Log(line);
    }
    return result;
}

int mkdir(const char* path, mode_t mode)
{
    return mkdirat(AT_FDCWD, path, mode);
}
