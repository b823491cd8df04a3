// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's tables of logarithms, sines and powers: every entry is
// recomputed here with MPFR at 256 bits and must be the double nearest to
// that value, at the argument the engine's formulas give, spelled out again
// here rather than taken from the engine. The build computed the tables at
// 53 bits; this checks them another way, entry by entry.

#include "Factors.h"
#include "RoundedTables.h"

#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr mpfr_prec_t CheckBits = 256;

class Exact {
public:
    Exact() { mpfr_init2(value_, CheckBits); }
    ~Exact() { mpfr_clear(value_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;

    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// |exact - candidate|, at CheckBits.
void DistanceTo(mpfr_ptr distance, mpfr_ptr exact, double candidate)
{
    mpfr_sub_d(distance, exact, candidate, MPFR_RNDN);
    mpfr_abs(distance, distance, MPFR_RNDN);
}

// Whether `value` is the double nearest to `exact`: strictly closer to it
// than both neighbouring doubles, so within half an ulp.
bool IsNearestDouble(double value, mpfr_ptr exact)
{
    Exact own, below, above;
    DistanceTo(own.get(), exact, value);
    DistanceTo(below.get(), exact, std::nextafter(value, -std::numeric_limits<double>::infinity()));
    DistanceTo(above.get(), exact, std::nextafter(value, std::numeric_limits<double>::infinity()));
    return mpfr_less_p(own.get(), below.get()) && mpfr_less_p(own.get(), above.get());
}

using Function = std::function<void(mpfr_ptr result, mpfr_ptr argument)>;

// Checks table[i] against f(argument(i)) for every i, reporting the first
// few entries that are not the nearest double.
void ExpectNearest(const char* name, const double* table, std::int32_t count,
                   const std::function<double(std::int32_t)>& argument, const Function& f)
{
    int wrong = 0;
    for (std::int32_t i = 0; i < count && wrong < 5; ++i) {
        Exact x, y;
        mpfr_set_d(x.get(), argument(i), MPFR_RNDN);
        f(y.get(), x.get());
        if (!IsNearestDouble(table[i], y.get())) {
            ++wrong;
            ADD_FAILURE() << name << "[" << i << "] = " << std::hexfloat << table[i] << " is not the nearest double to "
                          << mpfr_get_d(y.get(), MPFR_RNDN);
        }
    }
}

// A draw r as the engine turns it into the fraction u1, u2 or b: the
// uniform draw r * (1/32767) + 0.0001, times 0.9999, in doubles.
double Fraction(std::int32_t r)
{
    const double uniform = r * (1.0 / 32767.0) + 0.0001;
    return uniform * 0.9999;
}

TEST(RoundedTables, LogarithmOfEveryFirstDraw)
{
    ExpectNearest("LogOfDraw", LogOfDraw, 32768, Fraction, [](mpfr_ptr y, mpfr_ptr x) { mpfr_log(y, x, MPFR_RNDN); });
}

TEST(RoundedTables, SineOfEverySecondDraw)
{
    // The sine's argument is the product 2 pi u2 rounded to a double first.
    ExpectNearest(
        "SineOfDraw", SineOfDraw, 32768, [](std::int32_t r) { return 6.283185307179586 * Fraction(r); },
        [](mpfr_ptr y, mpfr_ptr x) { mpfr_sin(y, x, MPFR_RNDN); });
}

TEST(RoundedTables, SixthPowerOfEveryDarkMapDraw)
{
    ExpectNearest("SixthPowerOfDraw", SixthPowerOfDraw, 32768, Fraction,
                  [](mpfr_ptr y, mpfr_ptr x) { mpfr_pow_ui(y, x, 6, MPFR_RNDN); });
}

TEST(RoundedTables, DarkFactorOfEveryTemperature)
{
    // The exponent is the double nearest to T / 6: a division, not T times
    // a rounded 1/6, which differs in the last bit for 22 temperatures.
    const auto exponent = [](std::int32_t i) { return (i - 50) / 6.0; };
    ExpectNearest("DarkFactorOfTemperature", DarkFactorOfTemperature, 71, exponent,
                  [](mpfr_ptr y, mpfr_ptr x) { mpfr_exp2(y, x, MPFR_RNDN); });
    for (std::int32_t t = -50; t <= 20; ++t)
        EXPECT_EQ(DarkFactor(t), DarkFactorOfTemperature[t + 50]) << t << " degrees";
}

TEST(RoundedTables, SkyFactorOfEveryMagnitude)
{
    for (std::int32_t m = 0; m <= 8; ++m) {
        Exact x, y;
        mpfr_set_d(x.get(), 2.51178, MPFR_RNDN);
        mpfr_pow_si(y.get(), x.get(), -m, MPFR_RNDN);
        EXPECT_TRUE(IsNearestDouble(SkyFactorOfMagnitude[m], y.get())) << "magnitude " << m;
        EXPECT_EQ(SkyFactor(m), SkyFactorOfMagnitude[m]) << "magnitude " << m;
    }
    EXPECT_EQ(SkyFactor(0), 1.0);
}

// The check itself: a value one ulp off, and a neighbour of the nearest
// double, are both caught.
TEST(RoundedTables, TheCheckCatchesAValueOneUlpOff)
{
    Exact x, y;
    mpfr_set_d(x.get(), Fraction(130), MPFR_RNDN);
    mpfr_log(y.get(), x.get(), MPFR_RNDN);
    EXPECT_TRUE(IsNearestDouble(LogOfDraw[130], y.get()));
    EXPECT_FALSE(IsNearestDouble(std::nextafter(LogOfDraw[130], 0.0), y.get()));
    EXPECT_FALSE(IsNearestDouble(std::nextafter(LogOfDraw[130], -1.0), y.get()));
}

// A temperature or magnitude outside the slider's range has no entry: the
// process stops with a message instead of reading beside the table.
TEST(RoundedTablesDeathTest, ConditionsOutsideTheSliderRangesAreRefused)
{
    EXPECT_DEATH(DarkFactor(-51), "CCD temperature -51 lies outside -50..20");
    EXPECT_DEATH(DarkFactor(21), "CCD temperature 21 lies outside -50..20");
    EXPECT_DEATH(SkyFactor(-1), "sky magnitude -1 lies outside 0..8");
    EXPECT_DEATH(SkyFactor(9), "sky magnitude 9 lies outside 0..8");
}

}  // namespace
