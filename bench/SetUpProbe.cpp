// SPDX-License-Identifier: GPL-3.0-or-later
// starloom_set_up_probe: one launch's set-up, in a process of its own, as a
// program pays it: the heap on huge pages prepared, the random source
// started, SetUpSimulation. Its CPU and wall time go to the descriptor given
// as the first argument, as a SetUpReport. With "dirty" as the second, the
// upper vector state is left in use first, as Qt's start-up can leave it.
// usage: starloom_set_up_probe FD [dirty]

#include "SetUpProbe.h"
#include "HugePageHeap.h"
#include "Random.h"
#include "Simulation.h"
#include "VectorStateProbe.h"

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const int reportTo = std::atoi(argv[1]);
    if (argc > 2 && std::strcmp(argv[2], "dirty") == 0)
        DirtyUpperVectorState();
    const double cpuBegin = ProcessCpuSeconds();
    const auto wallBegin = std::chrono::steady_clock::now();
    PrepareHugePageHeap(std::size_t{32} << 20);
    StartRandomSource();
    SetUpSimulation();
    const auto wallEnd = std::chrono::steady_clock::now();
    const double cpuEnd = ProcessCpuSeconds();
    const SetUpReport report{cpuEnd - cpuBegin, std::chrono::duration<double>(wallEnd - wallBegin).count(),
                             BiasFrame[0][0] == 1028 && StarX[0] == 297 && StarY[0] == 383};
    return write(reportTo, &report, sizeof report) == static_cast<ssize_t>(sizeof report) ? 0 : 1;
}
