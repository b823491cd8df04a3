// SPDX-License-Identifier: GPL-3.0-or-later
#include "HugePageHeap.h"
#include "Random.h"
#include "StarloomApplication.h"

int main(int argc, char* argv[])
{
    // The main window's set-up allocates some 11 MB of frame planes and
    // touches all of it before the window shows; where each 4 KiB page fault
    // is expensive (virtual machines), that alone took a third of the
    // launch. A heap on huge pages, prepared before Qt allocates, takes it.
    PrepareHugePageHeap(std::size_t{32} << 20);
    // Every launch must draw the same sky, so the random source is put in
    // its start state before any window, and with it the simulation, exists.
    StartRandomSource();
    StarloomApplication application(argc, argv);
    return application.RunGuarded([&application] { return application.Run(); });
}
