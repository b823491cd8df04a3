// SPDX-License-Identifier: GPL-3.0-or-later
// SetUpSimulation can run only once per process (its planes are never
// released), so each iteration starts a fresh process, starloom_set_up_probe,
// that prepares the heap on huge pages, starts the random source and sets
// the simulation up, as a launch of the programs does. What is timed is that
// start-up alone, measured by the probe and sent back through a pipe; the
// process's start and exit are not. A forked child of this process would
// not do: it would allocate its planes in the parent's heap, whose pages it
// shares copy-on-write, and pay a copy for each of them.
//
// The reported time is the probe's CPU time (user and system): on a shared
// machine its wall time also counts whatever else held the core. The wall
// time is shown beside it as the counter wall_ms.

#include "SetUpProbe.h"
#include "VectorStateProbe.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <string>

namespace {

// Runs the probe in the child; with `dirty`, it first leaves the upper
// halves of the vector registers in use, as Qt's start-up can before the
// window sets up.
[[noreturn]] void RunChild(int writeEnd, bool dirty)
{
    const std::string fd = std::to_string(writeEnd);
    execl(STARLOOM_SET_UP_PROBE, STARLOOM_SET_UP_PROBE, fd.c_str(), dirty ? "dirty" : nullptr, nullptr);
    _exit(127);
}

// Returns false, with `error` set, when the child could not be run or failed.
bool TimeSetUpInChild(SetUpReport& report, bool dirty, const char*& error)
{
    int ends[2];
    if (pipe(ends) != 0) {
        error = "pipe failed";
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        error = "fork failed";
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        RunChild(ends[1], dirty);
    }
    close(ends[1]);
    const bool received = read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(ends[0]);
    int status = 0;
    const bool exited = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!received || !exited) {
        error = "the set-up child did not report";
        return false;
    }
    if (!report.sane) {
        error = "the set-up child drew an unexpected sky";
        return false;
    }
    return true;
}

void TimeSetUps(benchmark::State& state, bool dirty)
{
    double wallSeconds = 0;
    for (auto _ : state) {
        SetUpReport report{};
        const char* error = nullptr;
        if (!TimeSetUpInChild(report, dirty, error)) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(report.cpuSeconds);
        wallSeconds += report.wallSeconds;
    }
    state.counters["wall_ms"] = benchmark::Counter(wallSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_SetUpSimulation(benchmark::State& state)
{
    TimeSetUps(state, false);
}

// The set-up after the upper vector state was left in use.
void BM_SetUpSimulationDirty(benchmark::State& state)
{
    if (!CanDirtyUpperVectorState()) {
        state.SkipWithError("this CPU has no AVX state to dirty");
        return;
    }
    TimeSetUps(state, true);
}

}  // namespace

BENCHMARK(BM_SetUpSimulation)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpSimulationDirty)->UseManualTime()->Unit(benchmark::kMillisecond);
