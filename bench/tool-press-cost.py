#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cost of one Start press inside starloom-sim, as a user running the
tool pays it: (time with N + 1 presses - time with 1 press) / N, whole
processes each time, so start-up, Qt's own set-up and the engine's set-up
cancel out. Each round runs the two commands and the exposure floor
(BM_ExposureFloor of starloom_bench, in a process of its own) one after
the other, rotating their order, so that whatever else the machine does
falls on all three alike.

    bench/tool-press-cost.py [--build build] [--presses 10] [--rounds 11]

Take it from a Release build. It prints the fastest and the median round,
in CPU time (user + system: on a shared machine the wall clock also counts
other processes) and in wall time, and their ratio to the floor."""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts"))
import benchtools  # noqa: E402

PRESS = "start=300,-10,4"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--presses", type=int, default=10, help="N, the extra presses (default: 10)")
    parser.add_argument("--rounds", type=int, default=11, help="rounds (default: 11)")
    args = parser.parse_args()
    if args.presses < 1 or args.rounds < 1:
        parser.error("--presses and --rounds must be at least 1")

    sim = os.path.join(args.build, "tools", "starloom-sim", "starloom-sim")
    bench = os.path.join(args.build, "bench", "starloom_bench")
    one = [sim, PRESS]
    many = [sim] + [PRESS] * (args.presses + 1)

    cpu_costs, wall_costs, cpu_floors, wall_floors = [], [], [], []
    steps = ["one", "many", "floor"]
    for round_number in range(args.rounds):
        shift = round_number % len(steps)
        measured = {}
        for step in steps[shift:] + steps[:shift]:
            if step == "floor":
                cpu_floor, wall_floor = benchtools.exposure_floor_seconds(bench)
                cpu_floors.append(cpu_floor)
                wall_floors.append(wall_floor)
            else:
                measured[step] = benchtools.run_timed(one if step == "one" else many)
        cpu_costs.append((measured["many"].cpu - measured["one"].cpu) / args.presses)
        wall_costs.append((measured["many"].wall - measured["one"].wall) / args.presses)
        print(f"round {round_number + 1}: one press {measured['one'].wall * 1e3:.0f} ms wall, "
              f"{args.presses + 1} presses {measured['many'].wall * 1e3:.0f} ms wall, "
              f"press {cpu_costs[-1] * 1e3:.2f} ms CPU, floor {cpu_floors[-1] * 1e3:.2f} ms CPU", file=sys.stderr)

    print(f"starloom-sim, one Start press, {benchtools.machine_name()}, "
          f"{args.rounds} rounds of 1 and {args.presses + 1} presses")
    # Each time is compared with the floor in the same kind of time.
    for label, costs, floors in (("CPU time", cpu_costs, cpu_floors), ("wall time", wall_costs, wall_floors)):
        fast, median = benchtools.spread(costs)
        floor_fast, floor_median = benchtools.spread(floors)
        print(f"  {label}: press {fast * 1e3:.2f} ms fastest, {median * 1e3:.2f} ms median; "
              f"floor {floor_fast * 1e3:.2f} ms, {floor_median * 1e3:.2f} ms; "
              f"press / floor {fast / floor_fast:.2f} fastest, {median / floor_median:.2f} median")
    return 0


if __name__ == "__main__":
    sys.exit(main())
