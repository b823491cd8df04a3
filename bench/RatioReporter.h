// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Passes every result to the report that the command line asked for
// (--benchmark_format), then says how each way of pressing Start compares
// with the floor of an exposure (its draws and its deviates from the tables,
// stored: BM_TableFloor).

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Runs the benchmarks that the command line selects (every Google Benchmark
// option applies) through a RatioReporter; the status for main().
int RunBenchmarksWithRatios(int argc, char** argv);

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Owned by the library, which hands out the same one to every caller.
    benchmark::BenchmarkReporter* display_ = benchmark::CreateDefaultDisplayReporter();
    // CPU time per iteration, one entry per repetition, by benchmark name:
    // the Start cases and the floor.
    std::map<std::string, std::vector<double>> seconds_;
};
