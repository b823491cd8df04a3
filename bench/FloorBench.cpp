// SPDX-License-Identifier: GPL-3.0-or-later
// Two floors under an exposure, each the least work its 480,000 deviates
// can cost.
//
// BM_TableFloor is the floor the engine is judged against: 960,000 draws
// taken column by column as a press takes them, 480,000 deviates formed from
// the correctly rounded tables (a square root, two look-ups, a multiply and
// an add each) and stored. A Start press does this and its other passes.
//
// BM_LibmFloor is the floor of the engine as it was while it called the
// maths library: the 480,000 logarithm, square-root and sine triples alone,
// on the arguments of a real exposure (the first Start after start-up),
// prepared before timing, so the functions meet the same values in the same
// order, branches and all. Kept to show what the tables saved.

#include "Random.h"
#include "RoundedTables.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t DeviatesPerExposure = 480000;
constexpr std::int32_t DeviatesPerColumn = 400;
constexpr std::int32_t SetUpDraws = 726000;

struct Arguments {
    double u1;
    double u2;
};

// Replays the stream from start-up without touching the engine's own state.
std::vector<Arguments> FirstExposureArguments()
{
    const std::uint32_t saved = RandomState;
    StartRandomSource();
    for (std::int32_t i = 0; i < SetUpDraws; ++i)
        NextRandom();
    std::vector<DeviateDraws> draws(DeviatesPerExposure);
    DrawDeviates(draws.data(), DeviatesPerExposure);
    RandomState = saved;
    std::vector<Arguments> arguments;
    for (const DeviateDraws& pair : draws)
        arguments.push_back({FractionOfDraw(pair.forLog), FractionOfDraw(pair.forSine)});
    return arguments;
}

// Kept out of line so that a profiler can count it apart from the set-up of
// its arguments (valgrind --tool=callgrind --toggle-collect='*::LibmFloor(*').
[[gnu::noinline]] void LibmFloor(const std::vector<Arguments>& arguments)
{
    for (const Arguments& pair : arguments) {
        double s = std::sqrt(-2.0 * std::log(pair.u1));
        double t = std::sin(6.283185307179586 * pair.u2);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(t);
    }
}

void BM_LibmFloor(benchmark::State& state)
{
    const std::vector<Arguments> arguments = FirstExposureArguments();
    for (auto _ : state)
        LibmFloor(arguments);
}

[[gnu::noinline]] void TableFloor(double* deviates)
{
    DeviateDraws draws[DeviatesPerColumn];
    for (std::int32_t first = 0; first < DeviatesPerExposure; first += DeviatesPerColumn) {
        DrawDeviates(draws, DeviatesPerColumn);
        for (std::int32_t y = 0; y < DeviatesPerColumn; ++y)
            deviates[first + y] = BoxMuller(draws[y], 0.0, 1.0);
    }
}

void BM_TableFloor(benchmark::State& state)
{
    std::vector<double> deviates(DeviatesPerExposure);
    for (auto _ : state) {
        TableFloor(deviates.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(deviates.data());
}

}  // namespace

BENCHMARK(BM_LibmFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFloor)->Unit(benchmark::kMillisecond);
