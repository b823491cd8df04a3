// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatioReporter.h"

#include <algorithm>
#include <ostream>

namespace {

// CPU time, not wall time: both measurements are single-threaded, and on a
// shared machine the wall clock also counts the time other processes held
// the core.
double CpuSecondsPerIteration(const benchmark::BenchmarkReporter::Run& run)
{
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}

const std::string FloorName = "BM_TableFloor";

// Every benchmark that presses Start, in the window's or the tool's way, in
// clean or dirtied vector state; whichever of them ran is compared.
const std::vector<std::string> StartNames = {"BM_PressStart", "BM_PressStartDirty", "BM_PressStartAfterQt",
                                             "BM_ClickStart"};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

bool RatioReporter::ReportContext(const Context& context)
{
    return display_->ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    display_->ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const std::string& name = run.run_name.function_name;
        if (name == FloorName || std::find(StartNames.begin(), StartNames.end(), name) != StartNames.end())
            seconds_[name].push_back(CpuSecondsPerIteration(run));
    }
}

void RatioReporter::Finalize()
{
    display_->Finalize();
    const auto floor = seconds_.find(FloorName);
    if (floor == seconds_.end())
        return;
    // Below a console report, or on standard error where the report is JSON
    // or CSV and must stay parseable.
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(display_) != nullptr;
    std::ostream& out = console ? display_->GetOutputStream() : display_->GetErrorStream();
    const std::vector<double>& floorSeconds = floor->second;
    for (const std::string& name : StartNames) {
        const auto start = seconds_.find(name);
        if (start == seconds_.end())
            continue;
        const std::vector<double>& startSeconds = start->second;
        // Other work on the machine only ever adds time (cache and memory
        // traffic, clock changes), so the fastest repetitions are the fairest
        // comparison; the medians show the spread.
        const double fastest = *std::min_element(startSeconds.begin(), startSeconds.end())
                               / *std::min_element(floorSeconds.begin(), floorSeconds.end());
        const double median = Median(startSeconds) / Median(floorSeconds);
        out << name << " / table floor, CPU time: " << fastest << " (fastest repetitions), " << median
            << " (median repetitions)\n";
    }
}

int RunBenchmarksWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
