// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the histogram that the statistics window draws for a RawFrame that
// `starloom-sim --raw` wrote, so that a test can hold it against numpy's
// (tests/tools/StatisticsNumpyTest.py). The frame is stretched as the
// press that made it stretched it, for its black and white points, then
// measured as the window measures it.
//
// usage: PrintHistogram RAWFRAME_FILE EXPOSURE_TIME
//
// prints, one to a line: white=W, first=F, binWidth=N, beyond=K and
// bins=C0 C1 ... (the pixels in each bin, from the darkest).

#include "FrameHistogram.h"
#include "FrameStatistics.h"
#include "Random.h"
#include "Simulation.h"
#include "Stretch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The file's counts into RawFrame: little-endian 32-bit integers, x outer,
// y inner, as --raw writes them (and as this program's machine holds them).
bool ReadRawFrame(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool complete = true;
    for (std::int32_t x = 0; x < FrameWidth && complete; ++x)
        complete =
            std::fread(RawFrame[x], sizeof(std::int32_t), std::size_t(FrameHeight), file) == std::size_t(FrameHeight);
    complete = complete && std::fgetc(file) == EOF;
    std::fclose(file);
    return complete;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: PrintHistogram RAWFRAME_FILE EXPOSURE_TIME\n", stderr);
        return 2;
    }
    StartRandomSource();
    SetUpSimulation();
    if (!ReadRawFrame(argv[1])) {
        std::fprintf(stderr, "PrintHistogram: '%s' is not a whole RawFrame\n", argv[1]);
        return 1;
    }
    ExposureTime = std::atoi(argv[2]);
    StretchForDisplay();
    const std::int32_t white = WhiteCount(MinLevel, ExposureTime);
    const CountStatistics whole = MeasureCounts(RawFrame, WholeFrame());
    const Histogram histogram = MakeHistogram(whole.min, whole.max, white);
    std::string bins;
    for (const std::int64_t pixels : histogram.bins)
        bins += (bins.empty() ? "" : " ") + std::to_string(pixels);
    std::printf("white=%d\nfirst=%d\nbinWidth=%lld\nbeyond=%lld\nbins=%s\n", white, histogram.first,
                static_cast<long long>(histogram.binWidth), static_cast<long long>(histogram.beyond), bins.c_str());
    return 0;
}
