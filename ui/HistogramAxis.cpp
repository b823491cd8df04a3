// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistogramAxis.h"

#include <algorithm>
#include <cmath>

namespace {

// Room on either side, as a part of the range.
constexpr double Margin = 0.03;

double RoundInterval(double span, int most)
{
    const double rough = span / std::max(1, most);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough)
            return step * power;
    }
    return 10.0 * power;
}

}  // namespace

AxisTicks RoundTicks(double low, double high, int most)
{
    // Counts are whole: a range narrower than one count is one count wide,
    // and a tick is never closer than one count to the next.
    const double span = std::max(1.0, high - low);
    const double margin = std::max(0.5, span * Margin);
    const double interval = std::max(1.0, RoundInterval(span, most));
    return {low - margin, high + margin, interval};
}
