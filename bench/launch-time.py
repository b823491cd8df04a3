#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starloom's launch against an empty Qt main window's, on an X server of
its own (Xvfb): from exec to the first top-level window mapped, as
starloom_launch_watch measures it, the two programs alternately, 7 times
each by default; then the medians, their ratio and the peak resident
memory of each program.

    bench/launch-time.py [--build build] [--runs 7] [--against PROGRAM]

--against adds another build of Starloom (an older version, say) to the
same rounds, so that a change is measured before and after on one server
in one run.

The empty window (starloom_empty_window) is built by the same build as
Starloom, with the same compiler, flags and Qt. Take it from a Release
build. Needs Xvfb; does not touch DISPLAY's own server."""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts"))
import benchtools  # noqa: E402


def start_xvfb():
    """Starts Xvfb on a free display; returns the process and the display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reply:
        number = reply.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def launch(watch, program, env):
    result = subprocess.run([watch, program], env=env, check=True, capture_output=True, text=True)
    return json.loads(result.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--runs", type=int, default=7, help="launches of each program (default: 7)")
    parser.add_argument("--against", metavar="PROGRAM",
                        help="another Starloom executable to launch in the same rounds")
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")

    watch = os.path.join(args.build, "bench", "starloom_launch_watch")
    programs = {
        "Starloom": os.path.join(args.build, "ui", "Starloom"),
        "empty window": os.path.join(args.build, "bench", "starloom_empty_window"),
    }
    if args.against:
        programs["against"] = os.path.abspath(args.against)
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("XAUTHORITY", None)
    env.pop("WAYLAND_DISPLAY", None)
    results = {name: [] for name in programs}
    try:
        # One launch of each first, untimed, so that both find the shared
        # libraries and fonts in the page cache.
        for program in programs.values():
            launch(watch, program, env)
        for run in range(args.runs):
            order = list(programs.items())
            if run % 2 == 1:
                order.reverse()
            for name, program in order:
                results[name].append(launch(watch, program, env))
                print(f"run {run + 1}: {name} {results[name][-1]}", file=sys.stderr)
    finally:
        server.terminate()
        server.wait()

    print(f"Launch to a mapped window, {benchtools.machine_name()}, Xvfb, {args.runs} launches each")
    medians, cpu_medians = {}, {}
    for name, runs in results.items():
        fastest, medians[name] = benchtools.spread([r["mapped_ms"] for r in runs])
        cpu_medians[name] = benchtools.spread([r["cpu_at_map_ms"] for r in runs])[1]
        rss = max(r["max_rss_mb"] for r in runs)
        print(f"  {name}: {medians[name]:.0f} ms median, {fastest:.0f} ms fastest; main thread's CPU by then "
              f"{cpu_medians[name]:.0f} ms (median); peak RSS {rss:.1f} MiB (highest)")
    # On a busy machine the wall clock also counts other processes; the CPU
    # time to the map is the steadier comparison.
    for name in [n for n in programs if n != "empty window"]:
        print(f"  {name} / empty window: {medians[name] / medians['empty window']:.2f} wall (medians), "
              f"{cpu_medians[name] / cpu_medians['empty window']:.2f} CPU (medians)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
