#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's speed in headless Chromium, measured in one run:

- from navigation to the first possible press (スタート enabled, the
  engine set up), over http on 127.0.0.1, in a fresh profile (first visit)
  and on reloads;
- one スタート press in the page (its click handler: the exposure, the
  stretch and the painting of the canvas), in the CPU time of Chromium's
  page processes over --presses presses (and, for reference, the median
  wall time of one press inside the page), against the same press in
  starloom-sim, measured as
  bench/tool-press-cost.py does: (CPU time with N + 1 presses - CPU time
  with 1 press) / N, whole processes, N = --tool-presses (a press costs a
  few milliseconds, so N must be large for the difference to stand out of
  the processes' own start-up);
- the WebAssembly memory the engine runs in.

    bench/web-speed.py [--build build] [--rounds 11] [--presses 10] [--tool-presses 100]

Take it from a Release build (scripts/test.sh's build/ will do) after the
site has been built (it is part of that build, in build/tests/web/site). It
prints the fastest, median and slowest figures, and the targets: at most
1 s to the first press, a press at most 2 x the tool's, memory at most
64 MB. It asserts nothing; read the figures."""

import argparse
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "scripts"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import benchtools  # noqa: E402
import browser_session as session  # noqa: E402

PRESS = "start=300,-10,4"


def spread_ms(values):
    return f"{min(values) * 1e3:.1f} ms fastest, {statistics.median(values) * 1e3:.1f} ms median, " \
           f"{max(values) * 1e3:.1f} ms slowest"


def ready_seconds(driver):
    """Navigation start to the page's "starloom-ready" mark, in seconds."""
    session.wait_ready(driver)
    return driver.execute_script("return performance.getEntriesByName('starloom-ready')[0].startTime") / 1e3


def renderer_cpu_seconds(driver):
    """User + system CPU time of the page processes (--type=renderer) that
    this driver's Chromium started."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="ascii") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append((int(entry), fields))
    ticks, pending = 0, [driver.service.process.pid]
    while pending:
        for pid, fields in children.get(pending.pop(), []):
            pending.append(pid)
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    renderer = b"--type=renderer" in f.read()
            except OSError:
                continue
            if renderer:
                ticks += int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


def page_press_seconds(driver, presses):
    """Each press's time in the page: the click handler runs to its end
    before click() returns, the canvas painted."""
    return driver.execute_script("""
        var button = document.getElementById('Button1'), times = [];
        for (var i = 0; i < arguments[0]; ++i) {
          var begin = performance.now();
          button.click();
          times.push((performance.now() - begin) / 1e3);
        }
        return times;""", presses)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--rounds", type=int, default=11, help="rounds of each measurement (default: 11)")
    parser.add_argument("--presses", type=int, default=100, help="presses in the page per round (default: 100)")
    parser.add_argument("--tool-presses", type=int, default=100,
                        help="N, the tool's extra presses per round (default: 100)")
    args = parser.parse_args()
    if min(args.presses, args.rounds, args.tool_presses) < 1:
        parser.error("--presses, --tool-presses and --rounds must be at least 1")
    site = os.path.join(args.build, "tests", "web", "site")
    sim = os.path.join(args.build, "tools", "starloom-sim", "starloom-sim")
    if not os.path.isfile(os.path.join(site, "index.html")):
        parser.error(f"no site in {site}: build {args.build} first")

    server = session.SiteServer(site)
    first_visits, reloads, page_presses, page_cpu, tool_presses = [], [], [], [], []
    memory = None
    try:
        for round_number in range(args.rounds):
            driver = session.open_chromium()
            try:
                driver.get(server.url)
                first_visits.append(ready_seconds(driver))
                driver.refresh()
                reloads.append(ready_seconds(driver))
                # The tool's rounds between the page's, so that whatever else
                # the machine does falls on both alike.
                one = benchtools.run_timed([sim, PRESS])
                cpu_before = renderer_cpu_seconds(driver)
                times = page_press_seconds(driver, args.presses)
                page_cpu.append((renderer_cpu_seconds(driver) - cpu_before) / args.presses)
                many = benchtools.run_timed([sim] + [PRESS] * (args.tool_presses + 1))
                page_presses.append(statistics.median(times))
                tool_presses.append((many.cpu - one.cpu) / args.tool_presses)
                memory = driver.execute_async_script("""
                    var done = arguments[arguments.length - 1];
                    StarloomPage.ready.then(function (e) { done(e.module.HEAPU8.buffer.byteLength); });""")
                errors = session.console_errors(driver)
                if errors:
                    raise RuntimeError(f"the page logged errors: {errors}")
            finally:
                session.close_chromium(driver)
            print(f"round {round_number + 1}: first press possible after {first_visits[-1] * 1e3:.0f} ms "
                  f"(reload {reloads[-1] * 1e3:.0f} ms), press {page_cpu[-1] * 1e3:.1f} ms CPU in the page "
                  f"({page_presses[-1] * 1e3:.1f} ms wall), {tool_presses[-1] * 1e3:.1f} ms CPU in the tool",
                  file=sys.stderr)
    finally:
        server.stop()

    print(f"Starloom's page in headless Chromium, {benchtools.machine_name()}, {args.rounds} rounds")
    print(f"  navigation to the first possible press, first visit: {spread_ms(first_visits)} (target: 1 s)")
    print(f"  navigation to the first possible press, reload: {spread_ms(reloads)}")
    print(f"  one Start press in the page (page processes' CPU over {args.presses}): {spread_ms(page_cpu)}")
    print(f"  one Start press in the page (wall time inside the page, median per round): "
          f"{spread_ms(page_presses)}")
    print(f"  one Start press in starloom-sim (CPU, {args.tool_presses + 1} against 1 press): "
          f"{spread_ms(tool_presses)}")
    ratios = [page / tool for page, tool in zip(page_cpu, tool_presses)]
    print(f"  page / tool in CPU time, round by round: {min(ratios):.2f} fastest, {statistics.median(ratios):.2f} median, "
          f"{max(ratios):.2f} slowest (target: 2)")
    print(f"  WebAssembly memory: {memory / 2**20:.0f} MiB, fixed (target: 64 MB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
