// SPDX-License-Identifier: GPL-3.0-or-later
// starloom_bench: times set-up, the two presses and the stretch, against the
// floor of an exposure. Takes every Google Benchmark option; for a file of
// results use --benchmark_out=FILE --benchmark_out_format=json.

#include "RatioReporter.h"

int main(int argc, char** argv)
{
    return RunBenchmarksWithRatios(argc, argv);
}
