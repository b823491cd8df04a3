// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every logarithm, sine and power the simulation uses, computed once at build
// time with MPFR and rounded correctly (to the nearest double) from the exact
// arguments of tables/TableArguments.h. The maths library's log, sin and pow
// are not correctly rounded, and which last bit they give depends on the CPU
// and the C library; these tables give the same frames everywhere. The
// definitions are generated into the build tree (tables/MakeTables.cpp),
// never stored.

#include "tables/TableArguments.h"

// ln(FractionOfDraw(r)), for the deviate's first draw r.
extern const double LogOfDraw[DrawValues];

// sin(SineArgumentOfDraw(r)), for the deviate's second draw r.
extern const double SineOfDraw[DrawValues];

// FractionOfDraw(r) to the power 6, for the dark map's draw r.
extern const double SixthPowerOfDraw[DrawValues];

// 2^DarkFactorExponent(T), at [T - LowestTemperature].
extern const double DarkFactorOfTemperature[TemperatureCount];

// SkyMagnitudeStep^(-M), at [M - LowestSkyMagnitude].
extern const double SkyFactorOfMagnitude[SkyMagnitudeCount];
