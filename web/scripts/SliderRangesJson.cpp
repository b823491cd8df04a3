// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the sliders' ranges and steps (presses/SliderRanges.h) as JSON, for
// make-page.py to write into the page's sliders at build time: the header
// read by the compiler, as the window and the tool read it, rather than
// parsed by a script. Built with the page's own compiler and run by node,
// so the web build needs no second compiler.

#include "SliderRanges.h"

#include <cstdio>

namespace {

// Keyed by the fields of SliderPositions, as the page's scripts name the
// conditions.
struct NamedRange {
    const char* key;
    const SliderRange& range;
};

}  // namespace

int main()
{
    const NamedRange ranges[] = {{"exposureTime", ExposureTimeRange},
                                 {"ccdTemperature", CcdTemperatureRange},
                                 {"skyMagnitude", SkyMagnitudeRange}};
    std::printf("{");
    const char* separator = "";
    for (const NamedRange& named : ranges) {
        std::printf("%s\n  \"%s\": {\"min\": %d, \"max\": %d, \"singleStep\": %d, \"pageStep\": %d}", separator,
                    named.key, static_cast<int>(named.range.min), static_cast<int>(named.range.max),
                    static_cast<int>(named.range.singleStep), static_cast<int>(named.range.pageStep));
        separator = ",";
    }
    std::printf("\n}\n");
    return 0;
}
