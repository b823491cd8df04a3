// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a file that replaces another takes over from it.

#include <sys/stat.h>

// Gives the open file `fd` the owner and group of `old` where this process
// may set them, then `old`'s permission bits without setuid, setgid and
// sticky: a program that was setuid is now another program, and a new
// file's contents do not inherit that trust. Returns false with errno set
// when the permission bits cannot be set; an owner or group this process
// may not give away is left as it is.
bool TakeOverPermissions(int fd, const struct stat& old);
