#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cost of one Start press and of one Dark press inside starloom-sim, as
a user running the tool pays them, and of the set-up, each against the
floor of an exposure (BM_TableFloor of starloom_bench: 960,000 draws and
480,000 deviates from the tables, stored).

- Start: (time with N + 1 Start presses - time with 1) / N, whole processes
  each time, so start-up, Qt's own set-up and the engine's set-up cancel out.
- Dark: (time with N + 1 pairs of Start and Dark - time with N + 1 Starts)
  / (N + 1).
- Set-up: BM_SetUpSimulation of starloom_bench, which sets the engine up in
  a fresh child process, as a launch does, page faults and all.

Each round runs the three commands, the floor and the set-up, each in a
process of its own, one after the other, rotating their order, so that
whatever else the machine does falls on all of them alike.

    bench/tool-press-cost.py [--build build] [--bench-build BUILD] [--presses 10] [--rounds 11]

Take it from a Release build. --bench-build takes starloom_bench (the floor
and the set-up) from another build, to time an older starloom-sim against
today's floor. It prints the fastest and the median round, in CPU time
(user + system: on a shared machine the wall clock also counts other
processes) and in wall time, and their ratio to the floor."""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts"))
import benchtools  # noqa: E402

START = "start=300,-10,4"
DARK = "dark=300,-10,4"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--bench-build", help="build directory of starloom_bench (default: --build)")
    parser.add_argument("--presses", type=int, default=10, help="N, the extra presses (default: 10)")
    parser.add_argument("--rounds", type=int, default=11, help="rounds (default: 11)")
    args = parser.parse_args()
    if args.presses < 1 or args.rounds < 1:
        parser.error("--presses and --rounds must be at least 1")

    sim = os.path.join(args.build, "tools", "starloom-sim", "starloom-sim")
    bench = os.path.join(args.bench_build or args.build, "bench", "starloom_bench")
    commands = {
        "one": [sim, START],
        "starts": [sim] + [START] * (args.presses + 1),
        "pairs": [sim] + [START, DARK] * (args.presses + 1),
    }

    costs = {what: {"cpu": [], "wall": []} for what in ("Start press", "Dark press", "set-up", "floor")}
    steps = list(commands) + ["floor", "set-up"]
    for round_number in range(args.rounds):
        shift = round_number % len(steps)
        measured = {}
        for step in steps[shift:] + steps[:shift]:
            if step == "floor":
                measured[step] = benchtools.table_floor_seconds(bench)
            elif step == "set-up":
                # The child's own CPU time; its wall time is the counter wall_ms.
                _, child_cpu = benchtools.benchmark_seconds(bench, "BM_SetUpSimulation")
                measured[step] = (child_cpu, None)
            else:
                run = benchtools.run_timed(commands[step])
                measured[step] = (run.cpu, run.wall)
        for kind, index in (("cpu", 0), ("wall", 1)):
            one, starts, pairs = (measured[c][index] for c in ("one", "starts", "pairs"))
            costs["Start press"][kind].append((starts - one) / args.presses)
            costs["Dark press"][kind].append((pairs - starts) / (args.presses + 1))
            costs["floor"][kind].append(measured["floor"][index])
        costs["set-up"]["cpu"].append(measured["set-up"][0])
        print(f"round {round_number + 1}: Start {costs['Start press']['cpu'][-1] * 1e3:.2f} ms, "
              f"Dark {costs['Dark press']['cpu'][-1] * 1e3:.2f} ms, set-up {costs['set-up']['cpu'][-1] * 1e3:.2f} ms, "
              f"floor {costs['floor']['cpu'][-1] * 1e3:.2f} ms CPU", file=sys.stderr)

    print(f"starloom-sim, {benchtools.machine_name()}, {args.rounds} rounds of 1 and {args.presses + 1} presses")
    # Each time is compared with the floor in the same kind of time.
    for kind, label in (("cpu", "CPU time"), ("wall", "wall time")):
        floor_fast, floor_median = benchtools.spread(costs["floor"][kind])
        print(f"  {label}: floor {floor_fast * 1e3:.2f} ms fastest, {floor_median * 1e3:.2f} ms median")
        for what in ("Start press", "Dark press", "set-up"):
            if not costs[what][kind]:
                continue
            fast, median = benchtools.spread(costs[what][kind])
            print(f"    {what}: {fast * 1e3:.2f} ms fastest, {median * 1e3:.2f} ms median; "
                  f"/ floor {fast / floor_fast:.2f} fastest, {median / floor_median:.2f} median")
    return 0


if __name__ == "__main__":
    sys.exit(main())
