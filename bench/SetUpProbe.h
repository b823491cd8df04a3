// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What starloom_set_up_probe sends back to BM_SetUpSimulation: the time of
// one set-up in a fresh process, and whether it drew the known sky (the
// first bias value and the first star); a set-up that did not is reported
// as an error rather than timed.

struct SetUpReport {
    double cpuSeconds;
    double wallSeconds;
    bool sane;
};
