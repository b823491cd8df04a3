// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageStatistics.h"

#include "FrameHistogram.h"
#include "Simulation.h"

std::string RegionStatistics(const FrameRegion& region)
{
    // A region reaching past the frame gives an empty text rather than being clipped here.
    if (!RegionInside(region, FrameWidth, FrameHeight))
        return {};
    return StatisticsLines(MeasureCounts(RawFrame, region));
}

std::string FrameStatisticsJson(const StretchPoints& stretch)
{
    // The histogram always covers the whole frame, whatever region the panel measures.
    const CountStatistics whole = MeasureCounts(RawFrame, WholeFrame());
    const Histogram histogram = MakeHistogram(whole.min, whole.max, stretch.white);
    // The keys follow the header's order; the text is assembled by hand from numbers alone, so
    // nothing needs escaping.
    std::string json = "{\"black\":" + std::to_string(stretch.black) + ",\"white\":" + std::to_string(stretch.white)
                       + ",\"first\":" + std::to_string(histogram.first)
                       + ",\"binWidth\":" + std::to_string(histogram.binWidth)
                       + ",\"beyond\":" + std::to_string(histogram.beyond) + ",\"bins\":[";
    for (std::size_t i = 0; i < histogram.bins.size(); ++i)
        json += (i ? "," : "") + std::to_string(histogram.bins[i]);
    return json + "]}";
}
