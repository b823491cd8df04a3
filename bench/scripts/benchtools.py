# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared pieces of the whole-process benchmark scripts: running a program
and reading its time and peak memory, the floor of an exposure and other
benchmarks, and medians."""

import json
import os
import statistics
import subprocess
import time
from dataclasses import dataclass


@dataclass
class ProcessCost:
    wall: float  # seconds from just before the fork to its reaping
    cpu: float  # user + system seconds of the process
    max_rss_mb: float  # peak resident memory, MiB


def run_timed(argv, env=None):
    """Runs argv to its end with its output thrown away; fails loudly if it
    fails, since a failed run would be timed as a fast one."""
    begin = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        try:
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 1)
            os.execve(argv[0], argv, env if env is not None else os.environ)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - begin
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{' '.join(argv)} failed with status {status}")
    return ProcessCost(wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024)


def benchmark_seconds(bench, name):
    """(CPU, real) seconds per iteration of one benchmark of starloom_bench,
    from one short run in a clean process. Where the benchmark times itself
    (BM_SetUpSimulation: its child's CPU time), real is that time."""
    result = subprocess.run(
        [bench, f"--benchmark_filter=^{name}(/|$)", "--benchmark_min_time=0.3", "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    run = json.loads(result.stdout)["benchmarks"][0]
    if run.get("error_occurred"):
        raise RuntimeError(f"{name}: {run.get('error_message')}")
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["cpu_time"] * scale, run["real_time"] * scale


def table_floor_seconds(bench):
    """(CPU, wall) seconds per iteration of BM_TableFloor, the floor of an
    exposure: its draws and its deviates from the tables, stored."""
    return benchmark_seconds(bench, "BM_TableFloor")


def spread(values):
    """(fastest, median) of values."""
    return min(values), statistics.median(values)


def machine_name():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"
