// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameHistogram.h"

#include "FrameStatistics.h"
#include "Simulation.h"

#include <algorithm>
#include <cstddef>

// From the darkest pixel up to the white point, or further when more than
// one pixel in a thousand lies above it: a few stars and hot pixels reach
// tens of thousands of counts, and a range up to them would squeeze the
// sky, the bias and the noise the lesson is about into one bin.
Histogram MakeHistogram(std::int32_t lowest, std::int32_t highest, std::int32_t white)
{
    std::vector<std::int32_t> counts = CountsIn(RawFrame, WholeFrame());
    const std::size_t tail = counts.size() - 1 - counts.size() / 1000;
    std::nth_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(tail), counts.end());
    const std::int32_t last = std::clamp(std::max(white, counts[tail]), lowest, highest);

    Histogram histogram{lowest, 1, {}, 0};
    const std::int64_t span = std::int64_t{last} - lowest + 1;
    histogram.binWidth = std::max<std::int64_t>(1, (span + MostBins - 1) / MostBins);
    histogram.bins.assign(static_cast<std::size_t>((span + histogram.binWidth - 1) / histogram.binWidth), 0);
    for (std::int32_t v : counts) {
        const std::int64_t bin = (std::int64_t{v} - lowest) / histogram.binWidth;
        if (bin < static_cast<std::int64_t>(histogram.bins.size()))
            ++histogram.bins[static_cast<std::size_t>(bin)];
        else
            ++histogram.beyond;
    }
    return histogram;
}
