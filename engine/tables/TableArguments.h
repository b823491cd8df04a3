// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact double arguments of every transcendental value the simulation
// needs, formed in double arithmetic as the engine has always formed them.
// The table generator (MakeTables.cpp, beside it) takes its arguments from here,
// so the tables hold the functions' values at precisely these doubles. Pure
// arithmetic with no dependencies: it is compiled for the build machine as
// well as for the target.

#include <cstdint>

// A draw of the random source is 15 bits: every table indexed by a draw has
// one entry per possible value.
constexpr std::int32_t DrawValues = 32768;

// What UniformDraw makes of draw r: 0.0001..1.0001 in steps of 1/32767.
constexpr double UniformOfDraw(std::int32_t r)
{
    constexpr double step = 1.0 / 32767.0;
    return r * step + 0.0001;
}

// The fraction a deviate and a dark rate take from draw r, held in a double:
// u1 of the logarithm, u2 inside the sine and the base b of the sixth power.
constexpr double FractionOfDraw(std::int32_t r)
{
    return UniformOfDraw(r) * 0.9999;
}

// The sine's argument: the double nearest to 2 pi times u2, rounded once.
constexpr double SineArgumentOfDraw(std::int32_t r)
{
    return 6.283185307179586 * FractionOfDraw(r);
}

// The chip temperatures the slider allows, and the exponent of the dark
// factor 2^(T / 6): the quotient, not T times a rounded 1/6, which differs in
// the last bit for 22 of the 71 temperatures.
constexpr std::int32_t LowestTemperature = -50;
constexpr std::int32_t HighestTemperature = 20;
constexpr std::int32_t TemperatureCount = HighestTemperature - LowestTemperature + 1;

constexpr double DarkFactorExponent(std::int32_t temperature)
{
    return temperature / 6.0;
}

// Each sky magnitude darker divides the sky's light by this double (not by
// 2.512, nor by the fifth root of 100); the sky factor is its power -M.
constexpr double SkyMagnitudeStep = 2.51178;
constexpr std::int32_t LowestSkyMagnitude = 0;
constexpr std::int32_t HighestSkyMagnitude = 8;
constexpr std::int32_t SkyMagnitudeCount = HighestSkyMagnitude - LowestSkyMagnitude + 1;
