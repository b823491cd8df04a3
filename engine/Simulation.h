// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-time set-up of the simulation's state (State.h), which the main
// window's construction runs.

#include "State.h"

// Allocates every plane, sets the default conditions (300 s, -10 C,
// magnitude 4) and draws the bias frame, the star list and the dark map.
// Takes exactly 726,000 draws. Runs once per process. A plane that cannot be
// allocated ends the process with status 1 and a message on standard error.
void SetUpSimulation();
