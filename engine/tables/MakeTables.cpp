// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the definitions of the engine's tables (RoundedTables.h) as a C++
// source: every value the correctly rounded double, round to nearest, of the
// exact function at the exact double argument of TableArguments.h. Runs on
// the build machine, also when the engine itself is cross-compiled.
//
// MPFR rounds each of mpfr_log, mpfr_sin, mpfr_pow_ui, mpfr_exp2 and
// mpfr_pow_si correctly by contract. An argument read from a double is
// exact at 53 bits, and each result is rounded once, to 53 bits. MPFR's
// exponent range is far wider than a double's, so a result that fell below
// the smallest normal double would be rounded a second time when converted;
// none of these values comes near that, and the generator stops rather than
// write such a value.
//
// usage: starloom-make-tables OUTPUT.cpp

#include "TableArguments.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the tables are binary64 values and their arguments binary64 arithmetic");
static_assert(FLT_EVAL_METHOD == 0, "the arguments must be formed in double arithmetic, without wider intermediates");

namespace {

constexpr mpfr_prec_t DoubleBits = 53;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "starloom-make-tables: %s\n", why.c_str());
    std::exit(1);
}

// An MPFR number of a double's precision, released when it goes.
class Number {
public:
    Number() { mpfr_init2(value_, DoubleBits); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// `apply(result, argument)` rounds f(argument) to nearest at 53 bits; the
// result is then a double exactly.
template <typename Apply>
double Rounded(double argument, Apply apply, const char* what)
{
    Number x;
    Number y;
    if (mpfr_set_d(x.get(), argument, MPFR_RNDN) != 0)
        Fail(std::string("argument of ") + what + " not exact");
    apply(y.get(), x.get());
    if (!mpfr_regular_p(y.get()))
        Fail(std::string(what) + " is zero, infinite or not a number");
    const double value = mpfr_get_d(y.get(), MPFR_RNDN);
    if (std::fpclassify(value) != FP_NORMAL || mpfr_cmp_d(y.get(), value) != 0)
        Fail(std::string(what) + " is not a normal double");
    return value;
}

std::vector<double> LogTable()
{
    std::vector<double> table;
    for (std::int32_t r = 0; r < DrawValues; ++r)
        table.push_back(Rounded(
            FractionOfDraw(r), [](mpfr_ptr y, mpfr_ptr x) { mpfr_log(y, x, MPFR_RNDN); }, "log"));
    return table;
}

std::vector<double> SineTable()
{
    std::vector<double> table;
    for (std::int32_t r = 0; r < DrawValues; ++r)
        table.push_back(Rounded(
            SineArgumentOfDraw(r), [](mpfr_ptr y, mpfr_ptr x) { mpfr_sin(y, x, MPFR_RNDN); }, "sin"));
    return table;
}

std::vector<double> SixthPowerTable()
{
    std::vector<double> table;
    for (std::int32_t r = 0; r < DrawValues; ++r)
        table.push_back(Rounded(
            FractionOfDraw(r), [](mpfr_ptr y, mpfr_ptr x) { mpfr_pow_ui(y, x, 6, MPFR_RNDN); }, "sixth power"));
    return table;
}

std::vector<double> DarkFactorTable()
{
    std::vector<double> table;
    for (std::int32_t t = LowestTemperature; t <= HighestTemperature; ++t)
        table.push_back(Rounded(
            DarkFactorExponent(t), [](mpfr_ptr y, mpfr_ptr x) { mpfr_exp2(y, x, MPFR_RNDN); }, "dark factor"));
    return table;
}

std::vector<double> SkyFactorTable()
{
    std::vector<double> table;
    for (std::int32_t m = LowestSkyMagnitude; m <= HighestSkyMagnitude; ++m)
        table.push_back(Rounded(
            SkyMagnitudeStep, [m](mpfr_ptr y, mpfr_ptr x) { mpfr_pow_si(y, x, -m, MPFR_RNDN); }, "sky factor"));
    return table;
}

// Hexadecimal literals: each value goes into the source exactly, with no
// decimal conversion between MPFR and the compiler.
void WriteTable(std::FILE* out, const char* declaration, const std::vector<double>& values)
{
    std::fprintf(out, "\n%s = {\n", declaration);
    constexpr std::size_t PerLine = 4;
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%a,%s", i % PerLine == 0 ? "    " : " ", values[i],
                     i % PerLine == PerLine - 1 || i + 1 == values.size() ? "\n" : "");
    std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: starloom-make-tables OUTPUT.cpp\n");
        return 2;
    }
    const std::string target = argv[1];
    const std::string staged = target + ".part";  // a failed run leaves no half-written source behind

    std::FILE* out = std::fopen(staged.c_str(), "w");
    if (out == nullptr)
        Fail("cannot write " + staged);
    std::fprintf(out,
                 "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                 "// Generated at build time by starloom-make-tables with MPFR %s. Do not edit.\n"
                 "#include \"RoundedTables.h\"\n",
                 mpfr_get_version());
    WriteTable(out, "const double LogOfDraw[DrawValues]", LogTable());
    WriteTable(out, "const double SineOfDraw[DrawValues]", SineTable());
    WriteTable(out, "const double SixthPowerOfDraw[DrawValues]", SixthPowerTable());
    WriteTable(out, "const double DarkFactorOfTemperature[TemperatureCount]", DarkFactorTable());
    WriteTable(out, "const double SkyFactorOfMagnitude[SkyMagnitudeCount]", SkyFactorTable());
    mpfr_free_cache();
    if (std::ferror(out) != 0 || std::fclose(out) != 0) {
        std::remove(staged.c_str());
        Fail("cannot write " + staged);
    }
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
        std::remove(staged.c_str());
        Fail("cannot move " + staged + " to " + target);
    }
    return 0;
}
