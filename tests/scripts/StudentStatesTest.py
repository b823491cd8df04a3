#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The derivation of a student's starting state that docs/class-sets.md
gives in Python runs as printed and prints the states of the page's table,
which the engine's own test holds the engine to: a teacher who follows the
page reproduces the engine's states.

usage: StudentStatesTest.py SOURCE_DIR
"""
import re
import subprocess
import sys
from pathlib import Path


def main():
    page = (Path(sys.argv[1]) / "docs/class-sets.md").read_text(encoding="utf-8")
    blocks = re.findall(r"^```python\n(.*?)^```$", page, re.MULTILINE | re.DOTALL)
    if len(blocks) != 1:
        sys.exit(f"FAIL: expected the one Python block of the derivation, found {len(blocks)}")
    table = re.findall(r"^\| *(\d+) *\| *(\d+) *\|$", page, re.MULTILINE)
    if not table:
        sys.exit("FAIL: the table of starting states is missing")
    run = subprocess.run([sys.executable, "-c", blocks[0]], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"FAIL: the Python block fails:\n{run.stderr}")
    printed = [tuple(line.split()) for line in run.stdout.splitlines()]
    if printed != table:
        sys.exit(f"FAIL: the block prints {printed}, the table says {table}")
    print(f"ok: {len(table)} starting states as the table gives them")


if __name__ == "__main__":
    main()
