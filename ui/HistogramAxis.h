// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The count axis of the statistics window's histogram: ticks at round
// numbers (1, 2 or 5 times a power of ten apart), so that every label
// names exactly the count its line stands at.
struct AxisTicks {
    double low;  // the axis's range
    double high;
    double interval;  // between ticks, which fall on its multiples
};

// About `most` ticks over low..high. The range is widened a little on
// both sides, so that a mark at `low` or `high` stands clear of the axis
// lines instead of on them.
AxisTicks RoundTicks(double low, double high, int most = 6);
