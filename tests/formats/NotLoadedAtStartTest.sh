#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs given start without cfitsio and what it brings (libcurl,
# GnuTLS): they load it when they first write FITS. Linking it again, even
# through another library, would put its loading back into every launch.
status=0
for program in "$@"; do
    libraries=$(ldd "$program") || { echo "cannot list the libraries of $program"; exit 1; }
    if printf '%s\n' "$libraries" | grep -E 'libcfitsio|libcurl'; then
        echo "FAIL: $program loads the above at start"
        status=1
    fi
done
exit $status
