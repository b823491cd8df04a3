// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the replay tool reports after the last action.

#include <QString>

// One "<PlaneName> sha256=<hex>" line per plane, then MinLevel and DarkPending.
QString PlaneDigests();

// Black point, lowest, highest and mean raw count of the last frame.
QString FrameSummary();
