// SPDX-License-Identifier: GPL-3.0-or-later
#include "HugePageHeap.h"
#include "Random.h"
#include "StarloomApplication.h"

int main(int argc, char* argv[])
{
    // The main window's set-up allocates some 11 MB of frame planes and
    // touches all of it before the window shows; on virtual machines each
    // 4 KiB page fault is expensive, so the heap is grown in one piece that
    // the planes fit in, and backed by huge pages once Qt's own start-up
    // allocations have made it grow.
    ReserveHeapInOneStep(std::size_t{32} << 20);
    // Every launch must draw the same sky, so the random source is put in
    // its start state before any window, and with it the simulation, exists.
    StartRandomSource();
    StarloomApplication application(argc, argv);
    PreferHugePagesForHeap();
    return application.RunGuarded([&application] { return application.Run(); });
}
