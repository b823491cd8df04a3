// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stretch.h"

#include "State.h"
#include "VectorState.h"

#include <cstddef>
#include <vector>

void ClampPlane(std::int32_t low, std::int32_t high, std::int32_t columns, std::int32_t rows, IntPlane& plane)
{
    for (std::int32_t x = 0; x < columns; ++x) {
        std::int32_t* const column = plane[x];
        for (std::int32_t y = 0; y < rows; ++y) {
            std::int32_t v = column[y];
            if (v < low)
                v = low;
            if (v >= high)
                v = high;
            column[y] = v;
        }
    }
}

namespace {

// The gain Gain / (ExposureTime + GainOffset), as whole numbers, and the
// brightest grey level.
constexpr std::int64_t Gain = 80;
constexpr std::int64_t GainOffset = 50;
constexpr std::int32_t White = 255;

std::int64_t GainDivisor(std::int32_t exposureTime)
{
    return static_cast<std::int64_t>(exposureTime) + GainOffset;
}

// The lowest value is kept in a local and stored once: the compiler cannot
// tell that writing MinLevel leaves the frame's columns alone, and would
// otherwise reload at every pixel.
void FindBlackPoint()
{
    std::int32_t lowest = 100000;
    const std::int32_t width = FrameWidth;
    const std::int32_t height = FrameHeight;
    for (std::int32_t x = 0; x < width; ++x) {
        const std::int32_t* const column = RawFrame[x];
        for (std::int32_t y = 0; y < height; ++y)
            if (column[y] < lowest)
                lowest = column[y];
    }
    MinLevel = lowest;
}

}  // namespace

void StretchForDisplay()
{
    // Full SSE speed whatever vector state the caller left behind (VectorState.h).
    ClearUpperVectorState();
    FindBlackPoint();
    // The gain 80 / (ExposureTime + 50) is applied as one exact integer
    // quotient: with a rounded real gain, a product that is a whole number
    // could land one below it depending on the last bit of the gain.
    const std::int64_t divisor = GainDivisor(ExposureTime);
    const std::int64_t black = MinLevel;
    // A division per pixel was most of the stretch's time. Up to the white
    // point there are only a few thousand distinct distances from the black
    // point, so their quotients are worked out once; pixels further above
    // (stars, hot pixels, a frame measured from 100000) still divide.
    const std::int64_t tabulated = (White + 1) * divisor / Gain + 1;
    std::vector<std::int32_t> quotients(static_cast<std::size_t>(tabulated));
    for (std::int64_t above = 0; above < tabulated; ++above)
        quotients[static_cast<std::size_t>(above)] = static_cast<std::int32_t>(Gain * above / divisor);
    const std::int32_t width = FrameWidth;
    const std::int32_t height = FrameHeight;
    for (std::int32_t x = 0; x < width; ++x) {
        const std::int32_t* const raw = RawFrame[x];
        std::int32_t* const shown = DisplayFrame[x];
        for (std::int32_t y = 0; y < height; ++y) {
            const std::int64_t above = static_cast<std::int64_t>(raw[y]) - black;
            shown[y] = above >= 0 && above < tabulated ? quotients[static_cast<std::size_t>(above)]
                                                       : static_cast<std::int32_t>(Gain * above / divisor);
        }
    }
    ClampPlane(0, White, FrameWidth, FrameHeight, DisplayFrame);
}

std::int32_t WhiteCount(std::int32_t blackPoint, std::int32_t exposureTime)
{
    // A count shows as Gain * (count - black) / divisor, truncated, so the
    // first to reach White lies the ceiling of White * divisor / Gain above
    // the black point.
    const std::int64_t above = (White * GainDivisor(exposureTime) + Gain - 1) / Gain;
    return static_cast<std::int32_t>(blackPoint + above);
}
