#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page from its template: each "@condition.field@" becomes that
slider's number from the JSON that SliderRangesJson prints (the ranges and
steps the window and the tool share), so that the page's sliders cannot
drift from theirs.

usage: make-page.py TEMPLATE RANGES_JSON OUTPUT
"""

import json
import re
import sys

PLACEHOLDER = re.compile(r"@(\w+)\.(\w+)@")


def fill(template, ranges):
    def number(match):
        condition, field = match.groups()
        if condition not in ranges or field not in ranges[condition]:
            raise KeyError(f"{match.group(0)}: no such slider number; the sliders are {sorted(ranges)}")
        return str(ranges[condition][field])

    return PLACEHOLDER.sub(number, template)


def main(template_path, ranges_path, output_path):
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    with open(ranges_path, encoding="utf-8") as f:
        ranges = json.load(f)
    try:
        page = fill(template, ranges)
    except KeyError as error:
        sys.exit(f"{template_path}: {error.args[0]}")
    with open(output_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
