#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""starloom-sim --stats and the statistics window's histogram against numpy.

For a table of presses and regions, runs starloom-sim with --raw and
--stats, reads RawFrame back from the raw file with numpy and computes the
same statistics there: pixels, min and max must be equal, mean, standard
deviation (ddof=1) and median equal to two decimals.

For a table of presses, the histogram of the same RawFrame as the window
draws it (PRINT_HISTOGRAM, tests/statistics/PrintHistogram.cpp) must hold
numpy's bins, over the edges that statistics/FrameHistogram.h describes,
pixel for pixel.

usage: StatisticsNumpyTest.py STARLOOM_SIM PRINT_HISTOGRAM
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

HISTOGRAM_CASES = [
    ["start=0,20,0"],  # the bias and its noise alone, a few hot pixels
    ["start=300,-10,4"],
    ["start=300,-10,4", "dark=300,-10,4"],  # the dark taken off
    ["start=1000,20,8"],  # a bright sky, a wide range
]
MOST_BINS = 200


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
    frame = read_frame(folder).reshape(WIDTH, HEIGHT)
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


def read_frame(folder):
    return np.fromfile(os.path.join(folder, "RawFrame.raw"), dtype="<i4")


def window_histogram(program, folder, exposure):
    result = subprocess.run([program, os.path.join(folder, "RawFrame.raw"), str(exposure)], capture_output=True,
                            text=True)
    if result.returncode != 0:
        raise AssertionError(f"{program}: status {result.returncode}: {result.stderr}")
    lines = dict(line.split("=", 1) for line in result.stdout.splitlines())
    histogram = {name: int(lines[name]) for name in ("white", "first", "binWidth", "beyond")}
    histogram["bins"] = [int(pixels) for pixels in lines["bins"].split()]
    return histogram


def numpy_histogram(counts, white):
    """From the darkest count up to the white point or, when more than one
    pixel in a thousand lies above it, up to the count that leaves at most
    one in a thousand above; never beyond the brightest. At most 200 bins,
    each as many whole counts wide; brighter pixels counted apart."""
    lowest, highest = int(counts.min()), int(counts.max())
    allowed = counts.size // 1000
    last = white
    if np.count_nonzero(counts > white) > allowed:
        last = int(np.sort(counts)[::-1][allowed])
    last = min(max(last, lowest), highest)
    span = last - lowest + 1
    width = -(-span // MOST_BINS)
    edges = lowest + width * np.arange(-(-span // width) + 1)
    # Whole counts: the edges halfway between two, so that none lies on one.
    bins, _ = np.histogram(counts, edges - 0.5)
    return {"white": white, "first": lowest, "binWidth": width,
            "beyond": int(np.count_nonzero(counts >= edges[-1])), "bins": bins.tolist()}


def compare_histograms(shown, expected):
    wrong = [f"{name}={shown[name]}, numpy {expected[name]}" for name in ("first", "binWidth", "beyond")
             if shown[name] != expected[name]]
    if len(shown["bins"]) != len(expected["bins"]):
        wrong.append(f"{len(shown['bins'])} bins, numpy {len(expected['bins'])}")
    wrong += [f"bin {i} from {expected['first'] + i * expected['binWidth']}: {a} pixels, numpy {b}"
              for i, (a, b) in enumerate(zip(shown["bins"], expected["bins"])) if a != b][:5]
    return wrong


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
    if len(sys.argv) != 3:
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
        for number, presses in enumerate(HISTOGRAM_CASES):
            folder = os.path.join(work, f"histogram-{number}")
            run_tool(sys.argv[1], folder, presses, None)
            exposure = int(presses[-1].split("=")[1].split(",")[0])
            shown = window_histogram(sys.argv[2], folder, exposure)
            expected = numpy_histogram(read_frame(folder), shown["white"])
            wrong = compare_histograms(shown, expected)
            print(("ok    " if not wrong else "FAIL  ") + f"histogram of {' '.join(presses)}: "
                  f"{len(shown['bins'])} bins of {shown['binWidth']} from {shown['first']}, white {shown['white']}, "
                  f"{shown['beyond']} beyond")
            for line in wrong:
                print("      " + line)
            failures += bool(wrong)
    cases = len(CASES) + len(HISTOGRAM_CASES)
    print("PASSED" if failures == 0 else f"FAILED: {failures} of {cases} cases")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
