#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""starloom-sim --stats against numpy.

For a table of presses and regions, runs starloom-sim with --raw and
--stats, reads RawFrame back from the raw file with numpy and computes the
same statistics there: pixels, min and max must be equal, mean, standard
deviation (ddof=1) and median equal to two decimals.

usage: StatisticsNumpyTest.py STARLOOM_SIM
"""

import math
import os
import subprocess
import sys
import tempfile

import numpy as np

WIDTH, HEIGHT = 600, 400

CASES = [
    # (presses, region X,Y,W,H or None for the whole frame)
    (["start=300,-10,4"], None),
    (["start=300,-10,4", "dark=300,-10,4"], None),
    (["start=0,20,0"], None),
    (["start=1000,-50,8", "dark=1000,-50,8"], (0, 0, 600, 1)),
    (["start=300,-10,4"], (100, 150, 50, 40)),
    (["start=300,-10,4", "dark=300,-10,4"], (100, 150, 50, 40)),
    (["start=300,-10,4"], (599, 0, 1, 400)),
    (["start=300,-10,4"], (550, 350, 50, 50)),
    (["start=300,-10,4"], (0, 0, 1, 1)),
    (["start=300,20,1", "start=600,0,6", "dark=10,-50,2"], (37, 81, 211, 119)),
]


def run_tool(sim, folder, presses, region):
    args = [sim, "--raw", folder, "--stats"]
    if region:
        args += ["--region", ",".join(map(str, region))]
    result = subprocess.run(args + presses, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"{args + presses}: status {result.returncode}: {result.stderr}")
    return dict(line.split("=", 1) for line in result.stdout.splitlines())


def numpy_statistics(folder, region):
    # Walking order: x outer, y inner, so the array is indexed [x, y].
    frame = np.fromfile(os.path.join(folder, "RawFrame.raw"), dtype="<i4").reshape(WIDTH, HEIGHT)
    x, y, w, h = region or (0, 0, WIDTH, HEIGHT)
    counts = frame[x:x + w, y:y + h].astype(np.float64).ravel()
    return {
        "pixels": counts.size,
        "mean": counts.mean(),
        "stddev": counts.std(ddof=1) if counts.size > 1 else math.nan,
        "min": int(counts.min()),
        "max": int(counts.max()),
        "median": float(np.median(counts)),
    }


def compare(printed, expected):
    """Differences between the tool's lines and numpy's values."""
    wrong = []
    if list(printed) != ["pixels", "mean", "stddev", "min", "max", "median"]:
        wrong.append(f"lines {list(printed)}")
    for name in ("pixels", "min", "max"):
        if int(printed[name]) != expected[name]:
            wrong.append(f"{name}={printed[name]}, numpy {expected[name]}")
    for name in ("mean", "stddev", "median"):
        value = float(printed[name])
        if math.isnan(expected[name]):
            if not math.isnan(value):
                wrong.append(f"{name}={printed[name]}, numpy nan")
            continue
        # Two decimals: within half a hundredth, whatever way a tie rounds.
        if len(printed[name].split(".")[-1]) != 2 or abs(value - expected[name]) > 0.005 + 1e-9:
            wrong.append(f"{name}={printed[name]}, numpy {expected[name]!r}")
    return wrong


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failures = 0
    with tempfile.TemporaryDirectory(prefix="starloom-stats-") as work:
        for number, (presses, region) in enumerate(CASES):
            folder = os.path.join(work, str(number))
            printed = run_tool(sys.argv[1], folder, presses, region)
            wrong = compare(printed, numpy_statistics(folder, region))
            label = f"{' '.join(presses)} region {region or 'whole frame'}"
            print(("ok    " if not wrong else "FAIL  ") + label)
            for line in wrong:
                print("      " + line)
            failures += bool(wrong)
    print("PASSED" if failures == 0 else f"FAILED: {failures} of {len(CASES)} cases")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
