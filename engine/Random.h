// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one pseudo-random source of the simulation: a 15-bit linear
// congruential generator with a fixed start, so that every launch draws the
// same sequence and the same presses give the same frames.

#include "RoundedTables.h"

#include <cmath>
#include <cstdint>

// The whole state of the generator. There is exactly one.
extern std::uint32_t RandomState;

// Puts the generator where every launch starts: seeded with 1 and advanced by
// one draw that nobody sees. Runs once, before the simulation is set up.
void StartRandomSource();

// Each draw steps the state to state * RandomMultiplier + RandomIncrement,
// mod 2^32.
constexpr std::uint32_t RandomMultiplier = 22695477u;
constexpr std::uint32_t RandomIncrement = 1u;

// `steps` steps of the generator as one: state * multiplier + increment,
// mod 2^32, lands exactly where stepping `steps` times would.
struct RandomLeap {
    std::uint32_t multiplier;
    std::uint32_t increment;

    constexpr std::uint32_t From(std::uint32_t state) const { return state * multiplier + increment; }
};

// The leap over `steps` draws, composed from leaps over powers of two: a few
// dozen multiplications however far it goes. The generator has one cycle of
// 2^32 states, so a leap of 2^32 steps lands where it started.
constexpr RandomLeap LeapOverDraws(std::uint64_t steps)
{
    RandomLeap total{1u, 0u};
    RandomLeap power{RandomMultiplier, RandomIncrement};  // 1, 2, 4, ... steps
    for (; steps != 0; steps >>= 1) {
        if (steps & 1u)
            total = {total.multiplier * power.multiplier, total.increment * power.multiplier + power.increment};
        power = {power.multiplier * power.multiplier, power.increment * power.multiplier + power.increment};
    }
    return total;
}

// A class of students, each with a chip and a sky of their own: student N
// starts where the launch starts, leapt forward N * DrawsPerStudent draws.
// The 1000 starting points (student 0 is the launch itself) are spread
// evenly over the generator's one cycle, 2^32 / 1000 draws apart, so that
// no two students' streams meet before one of them has drawn some 4.29
// million numbers: the set-up and about seven presses. Starting points
// chosen by hashing N would fall at random on the cycle, and among 1000 of
// them some would lie only a few thousand draws apart: those students would
// share most of their set-up, shifted by a few pixels. An odd spacing, unlike
// a power of two, also gives every student other low bits of the state.
constexpr std::int32_t LastStudent = 999;
constexpr std::uint32_t DrawsPerStudent = 4'294'967u;  // 2^32 / (LastStudent + 1), rounded down

// Puts the generator where student `student`'s launch starts; student 0 is
// the launch of StartRandomSource. Runs once, before the simulation is set
// up, in place of StartRandomSource.
// REQUIRES: 0 <= student <= LastStudent.
void StartRandomSourceOfStudent(std::int32_t student);

// One draw: 0..32767, bits 16 to 30 of the new state. This overload steps
// any copy of the state, so that a loop can keep it in a register and store
// it back into RandomState when done. The sequence is the same.
inline std::int32_t NextRandom(std::uint32_t& state)
{
    state = state * RandomMultiplier + RandomIncrement;  // mod 2^32 by unsigned wrap-around
    return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}

inline std::int32_t NextRandom()
{
    return NextRandom(RandomState);
}

// One draw mapped to 0.0001..1.0001 in steps of 1/32767.
inline double UniformDraw(std::uint32_t& state)
{
    return UniformOfDraw(NextRandom(state));
}

inline double UniformDraw()
{
    return UniformDraw(RandomState);
}

// The two draws of one normal deviate: the first feeds the logarithm of
// u1 = FractionOfDraw(forLog), the second the sine of 2 pi u2.
struct DeviateDraws {
    std::int32_t forLog;
    std::int32_t forSine;
};

inline DeviateDraws DrawDeviate(std::uint32_t& state)
{
    const std::int32_t forLog = NextRandom(state);
    const std::int32_t forSine = NextRandom(state);
    return {forLog, forSine};
}

// Takes the draws of `count` deviates from RandomState, in order. A loop
// over a column draws them all before it computes any of its deviates: the
// generator's steps form one serial chain, and kept apart from the table
// look-ups they no longer hold those up. The values are the same as drawing
// each deviate in turn.
void DrawDeviates(DeviateDraws* draws, std::int32_t count);

// The sine branch of the Box-Muller transform on the draws of one deviate.
// Never further than 4.2919554 * sigma from mean. The logarithm and the sine
// come from the correctly rounded tables (RoundedTables.h); what is left,
// the square root and the arithmetic, IEEE rounds alike everywhere. Each
// value is held in a double of its own, so no wider intermediate can change
// a truncation.
inline double BoxMuller(DeviateDraws draws, double mean, double sigma)
{
    const double s = std::sqrt(-2.0 * LogOfDraw[draws.forLog]);
    const double t = SineOfDraw[draws.forSine];
    return (sigma * s) * t + mean;
}

// A normal deviate. Always takes exactly two draws, whatever sigma is; the
// first feeds the logarithm, the second the sine.
inline double GaussianDeviate(double mean, double sigma)
{
    return BoxMuller(DrawDeviate(RandomState), mean, sigma);
}

// The only conversion from real to integer in the engine: toward zero.
// REQUIRES: v lies inside the 32-bit signed range.
inline std::int32_t Trunc(double v)
{
    return static_cast<std::int32_t>(v);
}
