// SPDX-License-Identifier: GPL-3.0-or-later
#include "Permissions.h"

#include <unistd.h>

#include <cerrno>

namespace {

// Only root may give a file away; anyone may give a file of theirs to a
// group they belong to. Refusals (EPERM, and EINVAL for an owner unknown
// inside a user namespace) leave the file as it is.
void TakeOverOwner(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || (errno != EPERM && errno != EINVAL))
        return;
    if (::fchown(fd, uid_t(-1), old.st_gid) != 0)
        return;  // neither: the file stays the writer's
}

}  // namespace

bool TakeOverPermissions(int fd, const struct stat& old)
{
    // The owner first: changing it clears setuid and setgid, and the mode
    // set afterwards is the one that stays.
    const int saved = errno;
    TakeOverOwner(fd, old);
    errno = saved;
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}
