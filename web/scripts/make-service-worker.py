#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's service worker from its template: the list of files to
keep for offline use, and a cache name made from their contents, so that
every change to the site brings a new cache.

usage: make-service-worker.py TEMPLATE OUTPUT SITE_DIR FILE...
(each FILE relative to SITE_DIR)
"""

import hashlib
import json
import os
import sys


def main(template_path, output_path, site_dir, files):
    digest = hashlib.sha256()
    for name in sorted(files):
        with open(os.path.join(site_dir, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read() + b"\0")
    # "./" is the page itself as the address bar shows it.
    listed = ["./"] + sorted(files)
    with open(template_path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@SITE_VERSION@", digest.hexdigest()[:16]).replace("@SITE_FILES@", json.dumps(listed))
    with open(output_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
