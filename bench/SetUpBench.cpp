// SPDX-License-Identifier: GPL-3.0-or-later
// SetUpSimulation can run only once per process (its planes are never
// released), so each iteration forks a child that starts the random source
// and sets the simulation up, as a launch of the program does. What is timed
// is that start-up alone, measured by the child and sent back through a
// pipe; the fork, the pipe and the child's exit are not. The child allocates
// its planes afresh, so their first-touch page faults are counted as at a
// real launch, on the heap of huge pages that the programs prepare.
//
// The reported time is the child's CPU time (user and system): on a shared
// machine its wall time also counts whatever else held the core. The wall
// time is shown beside it as the counter wall_ms.

#include "HugePageHeap.h"
#include "Random.h"
#include "Simulation.h"
#include "VectorStateProbe.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstddef>
#include <ctime>

namespace {

// What the child sends back; a set-up that did not give the known first bias
// value and first star is reported as an error rather than timed.
struct ChildReport {
    double cpuSeconds;
    double wallSeconds;
    bool sane;
};

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// With `dirty`, the child first leaves the upper halves of the vector
// registers in use, as Qt's start-up can before the window sets up.
[[noreturn]] void RunChild(int writeEnd, bool dirty)
{
    if (dirty)
        DirtyUpperVectorState();
    const double cpuBegin = ProcessCpuSeconds();
    const auto wallBegin = std::chrono::steady_clock::now();
    // As the programs do before their set-up, and paid for as they pay it.
    PrepareHugePageHeap(std::size_t{32} << 20);
    StartRandomSource();
    SetUpSimulation();
    const auto wallEnd = std::chrono::steady_clock::now();
    const double cpuEnd = ProcessCpuSeconds();
    const ChildReport report{cpuEnd - cpuBegin, std::chrono::duration<double>(wallEnd - wallBegin).count(),
                             BiasFrame[0][0] == 1028 && StarX[0] == 297 && StarY[0] == 383};
    const bool sent = write(writeEnd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    _exit(sent ? 0 : 1);
}

// Returns false, with `error` set, when the child could not be run or failed.
bool TimeSetUpInChild(ChildReport& report, bool dirty, const char*& error)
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
        ChildReport report{};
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
