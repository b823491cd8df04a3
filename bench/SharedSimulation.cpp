// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedSimulation.h"

#include "Random.h"
#include "Simulation.h"

void EnsureSimulation()
{
    // A function-local static runs this lambda only on the first call, even under concurrent
    // calls.
    static const bool ready = [] {
        // Started first, because the set-up draws its sky from the random stream.
        StartRandomSource();
        SetUpSimulation();
        return true;
    }();
    (void)ready;
}
