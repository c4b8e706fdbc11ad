// SPDX-License-Identifier: GPL-3.0-or-later
// The fit and its uncertainties against an independent computation in exact
// rationals, the rounding of results, the coverage factor and the close
// values.

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/close_value_fill.h"
#include "calc/analysis/coverage.h"
#include "calc/analysis/exact_fit.h"
#include "calc/analysis/hampel.h"
#include "calc/analysis/line_fit.h"
#include "calc/analysis/plausibility.h"
#include "calc/analysis/rounded_result.h"
#include "calc/analysis/uncertainty.h"
#include "calc/headless_form.h"
#include "calc/report/result_text.h"
#include "calc/window_model.h"
#include "tests/support/exact_rational.h"
#include "tests/support/window_with_readings.h"

namespace {

using calc::analysis::Quantity;

using namespace calc::analysis;
using calc::report::resultText;
using testing_support::exact;
using testing_support::Rational;
using Wide = boost::multiprecision::cpp_bin_float_50;

constexpr calc::NumberFormat comma{','};

// The same fit in exact rationals.
struct ExactFit {
    Rational Sxx, Sxy, Syy, E, r, SSE, meanI;
};

ExactFit exactFit(const std::vector<double>& U, const std::vector<double>& I)
{
    const auto n = static_cast<long>(U.size());
    Rational sumI;
    Rational sumU;
    for (std::size_t j = 0; j < U.size(); ++j) {
        sumI += exact(I[j]);
        sumU += exact(U[j]);
    }
    ExactFit f;
    f.meanI = sumI / n;
    const Rational meanU = sumU / n;
    for (std::size_t j = 0; j < U.size(); ++j) {
        const Rational dI = exact(I[j]) - f.meanI;
        const Rational dU = exact(U[j]) - meanU;
        f.Sxx += dI * dI;
        f.Sxy += dI * dU;
        f.Syy += dU * dU;
    }
    f.r = -f.Sxy / f.Sxx;
    f.E = meanU + f.r * f.meanI;
    for (std::size_t j = 0; j < U.size(); ++j) {
        const Rational residual = exact(U[j]) - f.E + f.r * exact(I[j]);
        f.SSE += residual * residual;
    }
    return f;
}

// |ours - theirs| within `relative` of |theirs|, or of `floor` near 0.
void expectClose(long double ours, const Rational& theirs, double relative, double floor, const char* what)
{
    const long double expected = static_cast<long double>(static_cast<Wide>(theirs));
    EXPECT_LE(std::fabs(ours - expected), relative * std::fmax(std::fabs(expected), floor))
        << what << ": " << static_cast<double>(ours) << " against " << static_cast<double>(expected);
}

TEST(LineFit, AgreesWithExactRationalsOnRandomReadings)
{
    std::mt19937_64 random(90210);
    for (int trial = 0; trial < 300; ++trial) {
        const auto n = static_cast<std::size_t>(2 + random() % 6);
        const double E = 1 + static_cast<double>(random() % 2000) / 100;
        const double r = static_cast<double>(random() % 500) / 100;
        std::vector<double> U;
        std::vector<double> I;
        for (std::size_t j = 0; j < n; ++j) {
            const double current = static_cast<double>(1 + random() % 3000) / 1000;
            const double noise = (static_cast<double>(random() % 201) - 100) / 10000;
            I.push_back(current);
            U.push_back(std::round((E - r * current + noise) * 1000) / 1000);  // as read off a meter
        }
        const std::optional<LineFit> fit = fitLine(U, I);
        const ExactFit expected = exactFit(U, I);
        if (expected.Sxx == 0) {
            EXPECT_FALSE(fit);
            continue;
        }
        ASSERT_TRUE(fit);
        expectClose(fit->Sxx, expected.Sxx, 1e-14, 0, "Sxx");
        expectClose(fit->r, expected.r, 1e-13, 1e-3, "r");
        expectClose(fit->E, expected.E, 1e-13, 1e-3, "E");
        expectClose(fit->SSE, expected.SSE, 1e-6, 1e-12, "SSE");

        // Type A, with the square root taken at 50 digits.
        const std::optional<Covariance> a = typeA(*fit);
        ASSERT_EQ(a.has_value(), n > 2);
        if (a && expected.SSE > 0) {
            const Rational s2 = expected.SSE / static_cast<long>(n - 2);
            const Wide uR = boost::multiprecision::sqrt(static_cast<Wide>(s2 / expected.Sxx));
            const long double ourUR = std::sqrt(a->varR);
            EXPECT_LE(std::fabs(ourUR - static_cast<long double>(uR)), 1e-12L * static_cast<long double>(uR));
        }
    }
}

using testing_support::windowWith;

const std::vector<std::pair<const char*, const char*>> sevenReadings = {
    {"5,84", "0,01"}, {"5,83", "0,01"}, {"5,80", "0,03"}, {"5,76", "0,06"},
    {"5,69", "0,11"}, {"5,47", "0,25"}, {"5,15", "0,47"},
};

TEST(Analysis, SevenReadingsOfACell)
{
    const calc::WindowModel form = windowWith("7", sevenReadings);
    const Analysis a = analyze(form, comma, calc::analysis::Meters{});
    ASSERT_EQ(a.status, Status::Ok);
    EXPECT_NEAR(static_cast<double>(a.E().value), 5.84884217441288, 1e-13);
    EXPECT_NEAR(static_cast<double>(a.r().value), 1.49137789456397, 1e-13);
    EXPECT_NEAR(static_cast<double>(*a.E().uA), 0.0025995523, 1e-10);
    EXPECT_NEAR(static_cast<double>(*a.r().uA), 0.012552847, 1e-9);
    EXPECT_NEAR(static_cast<double>(*a.R2), 0.99964590054, 1e-11);
    EXPECT_FALSE(a.E().uMeters);
    // The readings' last digits: 0,01 V and 0,01 A.
    EXPECT_NEAR(static_cast<double>(*a.E().uRes), 0.0025736, 1e-7);
    EXPECT_NEAR(static_cast<double>(*a.r().uRes), 0.012427, 1e-6);
    // ν_eff = 5·(u/u_A)⁴, fractional, and k at it.
    const long double ratio = *a.E().u / *a.E().uA;
    EXPECT_NEAR(static_cast<double>(*a.E().dof), static_cast<double>(5 * ratio * ratio * ratio * ratio), 1e-9);
    EXPECT_NEAR(static_cast<double>(*a.E().k), 2.08867, 1e-5);
    EXPECT_EQ(resultText(a, Quantity::E, comma), "5,849 ± 0,008");
    EXPECT_EQ(resultText(a, Quantity::r, comma), "1,49 ± 0,04");
    EXPECT_EQ(resultText(a, Quantity::Isc, comma), "3,92 ± 0,09");
    EXPECT_EQ(resultText(a, Quantity::Pmax, comma), "5,73 ± 0,13");

    // The meters' errors common to all readings: the voltmeter's own u of
    // 0,052 V moves E as a whole, its scale error and the ammeter's move r.
    const Meters meters{Meter::ofClass(1.5, 6), Meter::ofClass(2.5, 0.6)};
    const Analysis b = analyze(form, comma, meters);
    EXPECT_NEAR(static_cast<double>(*b.E().uMeters), 0.05229, 1e-5);
    EXPECT_NEAR(static_cast<double>(*b.r().uMeters), 0.03550, 1e-5);
    EXPECT_EQ(resultText(b, Quantity::E, comma), "5,85 ± 0,10");
    EXPECT_EQ(resultText(b, Quantity::r, comma), "1,49 ± 0,08");
}

TEST(Analysis, DerivedQuantitiesPropagateThroughTheCovariance)
{
    // Isc = E/r: its variance from the gradient (1/r, -E/r²), covariance
    // included, here checked against the parts computed by hand.
    const calc::WindowModel form = windowWith("7", sevenReadings);
    const Analysis a = analyze(form, comma, calc::analysis::Meters{});
    const long double E = a.fit->E;
    const long double r = a.fit->r;
    const Covariance& c = a.combined;
    const long double gE = 1 / r;
    const long double gr = -E / (r * r);
    const long double variance = gE * gE * c.varE + gr * gr * c.varR + 2 * gE * gr * c.cov;
    EXPECT_NEAR(static_cast<double>(*a.estimate(Quantity::Isc)->u), std::sqrt(static_cast<double>(variance)), 1e-15);
    // The covariance matters: E and r are strongly correlated when the
    // currents are far from 0.
    const long double withoutCovariance = gE * gE * c.varE + gr * gr * c.varR;
    EXPECT_GT(std::fabs(variance - withoutCovariance), 0.01L * variance);
}

// After a run the pair cells belong to the readings it read: an edit of a
// reading makes them stale, the edit taken back makes them current again.
TEST(PairCells, ShowTheAnalysisPairsUntilAReadingChanges)
{
    calc::HeadlessForm form(comma);
    form.type(calc::countField(), "3");
    const char* readings[][2] = {{"1,47", "0,10"}, {"1,43", "0,25"}, {"1,38", "0,40"}};
    for (int k = 1; k <= 3; ++k) {
        form.type(calc::voltageField(k), readings[k - 1][0]);
        form.type(calc::currentField(k), readings[k - 1][1]);
    }
    const auto pairsNow = [&] { return analyze(form.model(), comma, Meters{}).pairs; };
    EXPECT_FALSE(pairCellsShow(form.model(), pairsNow(), comma));  // nothing run yet
    form.click(calc::bbRun);
    EXPECT_TRUE(pairCellsShow(form.model(), pairsNow(), comma));
    form.type(calc::voltageField(1), "1,57");
    EXPECT_FALSE(pairCellsShow(form.model(), pairsNow(), comma));
    form.type(calc::voltageField(1), "1,47");
    EXPECT_TRUE(pairCellsShow(form.model(), pairsNow(), comma));
}

TEST(RoundedResult, TwoDigitsForALeading1Or2AndTheValueToThePlaceOfTheLast)
{
    const struct {
        double value;
        double U95;
        const char* text;
    } cases[] = {
        {5.848842, 0.0066824, "5,849 ± 0,007"},
        {1.23456, 0.0296, "1,235 ± 0,030"},  // rounds up to 0,030, two digits kept
        {1.23456, 0.096, "1,23 ± 0,10"},     // the place is chosen before rounding
        {1.23456, 0.0999, "1,23 ± 0,10"},
        {1.23456, 0.25, "1,23 ± 0,25"},
        {1.23456, 0.31, "1,2 ± 0,3"},
        {1234.5, 34, "1230 ± 30"},  // 30 or more: tens
        {1235, 34, "1240 ± 30"},    // an exact tie goes to the even neighbour
        {1225, 34, "1220 ± 30"},
        {12345, 210, "12340 ± 210"},
        {0.125, 0.04, "0,12 ± 0,04"},  // 0.125 is exact: a tie, to even
        {0.375, 0.04, "0,38 ± 0,04"},
        {2.675, 0.04, "2,67 ± 0,04"},   // 2.675 is stored a little below
        {-0.004, 0.04, "0,00 ± 0,04"},  // no minus on a zero
        {1.5, 0.03, "1,500 ± 0,030"},   // 0.03 is stored a little below: a leading 2
        {-1.25, 1.8, "-1,2 ± 1,8"},
        {3, 40, "0 ± 40"},
        {0.1, 0.1, "0,10 ± 0,10"},  // 0.1 is stored a little above: a leading 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedResult(c.value, c.U95, comma), c.text) << c.value << " ± " << c.U95;
    EXPECT_EQ(roundedResult(1, 0, comma), std::nullopt);
    EXPECT_EQ(roundedResult(1.5, 0.25, calc::NumberFormat{'.'}), "1.50 ± 0.25");
}

// A Monte Carlo interval that is not symmetric about the value: each half
// to its own digits, rounded up from the value as shown, so that the ends
// shown hold the interval; a lower bound rounded down; an end that did not
// settle shown only to the digits that did.
TEST(RoundedResult, IntervalsRoundOutwardEachHalfToItsOwnDigits)
{
    using calc::analysis::CoverageEnds;
    using calc::analysis::coverageResult;
    using calc::analysis::intervalResult;
    const struct {
        double value;
        CoverageEnds ends;
        const char* result;
        const char* interval;
    } cases[] = {
        {3.9213, {3.3713, 4.6913, {}, {}}, "3,9 +0,8 −0,6", "[3,3; 4,7]"},
        // A leading 2 gets two digits; the value goes to the finer place.
        {3.9213, {3.6713, 4.6913, {}, {}}, "3,92 +0,8 −0,25", "[3,67; 4,70]"},
        // The larger half of a skewed interval keeps two digits at most.
        {0.45, {0.32, 21.95, {}, {}}, "0,45 +22 −0,13", "[0,32; 21,95]"},
        {1.6e15, {1.48e15, 1.83e15, {}, {}}, "(1,60 +0,23 −0,12)·10¹⁵", "[1,48·10¹⁵; 1,83·10¹⁵]"},
        {5.8488, {5.8411, 5.8569, {}, {}}, "5,849 ± 0,008", "[5,841; 5,857]"},  // alike once rounded
        // No upper end: the bound rounded down, at its own first digit where
        // that is finer than the value's place.
        {3.9213, {3.37, std::nullopt, {}, {}}, "3,9, не менее 3,3", "[3,3; ∞)"},
        {7.2, {0.779, std::nullopt, {}, {}}, "7, не менее 0,7", "[0,7; ∞)"},
        // An upper end unsettled at its units: the half rounded up there;
        // unsettled above its first digit, as good as none.
        {0.71, {0.54, 3.12, {}, 0}, "0,71 +3 −0,17", "[0,54; 4]"},
        {0.71, {0.54, 3.12, {}, 1}, "0,71, не менее 0,54", "[0,54; ∞)"},
        // A lower end unsettled at its units is rounded down there.
        {5, {4.125, 5.25, 0, {}}, "5,00 +0,25 −1", "[4; 5,25]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coverageResult(calc::analysis::Rational(c.value), c.ends, comma), c.result) << c.value;
        EXPECT_EQ(intervalResult(calc::analysis::Rational(c.value), c.ends, comma), c.interval) << c.value;
    }
    EXPECT_EQ(intervalResult(5.8488, {5.8411, 5.8561, {}, {}}, calc::NumberFormat{'.'}), "[5.841; 5.857]");
    const CoverageEnds wrong[] = {
        {1, 2, {}, {}},                                          // the value below
        {0.5, std::numeric_limits<double>::infinity(), {}, {}},  // an end not finite
        {0.5, 1, {}, {}},                                        // the value at an end
    };
    for (const CoverageEnds& ends : wrong) {
        EXPECT_EQ(coverageResult(1, ends, comma), std::nullopt) << ends.low;
        EXPECT_EQ(intervalResult(1, ends, comma), std::nullopt) << ends.low;
    }
}

// 0,99 and 0,74 V at 0,235 and 0,335 A give E = 631/400 = 1,5775 exactly:
// a tie, to even.  The double nearest 1,5775 lies below it, and rounded on
// its own would go down.
TEST(RoundedResult, AnExactTieGoesToEven)
{
    const calc::WindowModel form = windowWith("2", {{"0,99", "0,235"}, {"0,74", "0,335"}});
    const Analysis a = analyze(form, comma, Meters{});
    ASSERT_EQ(a.status, Status::Ok);
    const std::optional<calc::analysis::Rational> E = calc::analysis::exactFitValue(a.fitted, Quantity::E);
    ASSERT_TRUE(E);
    EXPECT_EQ(*E, calc::analysis::Rational(631, 400));
    const double U95 = static_cast<double>(*a.E().U95);
    EXPECT_EQ(roundedResult(*E, U95, comma), "1,578 ± 0,024");
    EXPECT_EQ(roundedResult(1.5775, U95, comma), "1,577 ± 0,024");
    EXPECT_EQ(resultText(a, Quantity::E, comma), "1,578 ± 0,024");
    // r = 2,5 Ω exactly as well; Isc and Pmax are ratios of them.
    EXPECT_EQ(calc::analysis::exactFitValue(a.fitted, Quantity::r), calc::analysis::Rational(5, 2));
    EXPECT_EQ(calc::analysis::exactFitValue(a.fitted, Quantity::Isc), calc::analysis::Rational(631, 1000));
}

TEST(RoundedResult, RoundsTheExactBinaryValueAtAnyPlace)
{
    EXPECT_EQ(roundedAtPlace(0.5, 0, ','), "0");  // tie, to even
    EXPECT_EQ(roundedAtPlace(1.5, 0, ','), "2");
    EXPECT_EQ(roundedAtPlace(9.96, -1, ','), "10,0");
    EXPECT_EQ(roundedAtPlace(999.5, 0, ','), "1000");
    EXPECT_EQ(roundedAtPlace(49999, 4, ','), "50000");
    EXPECT_EQ(roundedAtPlace(50000, 5, ','), "0");
    EXPECT_EQ(roundedAtPlace(150000, 5, ','), "200000");
    EXPECT_EQ(roundedAtPlace(1e-20, -20, ','), "0,00000000000000000001");
}

TEST(RoundedResult, StaysShortAtEveryMagnitude)
{
    const struct {
        double value;
        double U95;
        const char* text;
    } cases[] = {
        {1.6e15, 1.2e14, "(1,60 ± 0,12)·10¹⁵"},
        {1.23456789e300, 5e298, "(1,23 ± 0,05)·10³⁰⁰"},
        {-9.87654321e-7, 1.1e-8, "(-9,88 ± 0,11)·10⁻⁷"},
        {2e6, 3e5, "(2,0 ± 0,3)·10⁶"},
        {999999.7, 0.5, "999999,7 ± 0,5"},         // still plain below 10⁶
        {0.0001, 0.00002, "0,000100 ± 0,000020"},  // and from 10⁻⁴ on
        {0, 1e-300, "(0,0 ± 1,0)·10⁻³⁰⁰"},
        {1, 1e20, "(0,0 ± 1,0)·10²⁰"},           // U95 sets the size
        {5e-324, 1e-323, "(0,5 ± 1,0)·10⁻³²³"},  // the smallest doubles
        // Below the value's 17th digit U95 goes up to that digit.
        {1.6, 1e-50, "1,6000000000000001 ± 0,0000000000000001"},
        // Past 40 characters the value keeps fewer digits, U95 rounded up.
        {1.6e200, 1e-50, "(1,600000000000 ± 0,000000000001)·10²⁰⁰"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedResult(c.value, c.U95, comma), c.text) << c.value << " ± " << c.U95;
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(roundedResult(inf, 1, comma), std::nullopt);
    EXPECT_EQ(roundedResult(1, inf, comma), std::nullopt);
    EXPECT_EQ(roundedResult(1, std::numeric_limits<double>::quiet_NaN(), comma), std::nullopt);

    EXPECT_EQ(significantDigits(1.2e-5, 2, ','), "1,2·10⁻⁵");
    EXPECT_EQ(significantDigits(9.99e-5, 2, ','), "1,0·10⁻⁴");
    EXPECT_EQ(significantDigits(1e300, 2, ','), "1,0·10³⁰⁰");
    EXPECT_EQ(significantDigits(0.0026, 2, ','), "0,0026");
    EXPECT_EQ(significantDigits(1e400L, 2, ','), "слишком велико");
    EXPECT_EQ(significantDigits(-1e400L, 2, ','), "слишком велико");
    EXPECT_EQ(readableAtPlace(1e300, -4, ','), "1,0000000000000001·10³⁰⁰");
    EXPECT_EQ(readableAtPlace(-0.00004, -4, ','), "0,0000");
    EXPECT_EQ(readableAtPlace(12.34567, -4, ','), "12,3457");
}

// A shown number as an exact rational: "-1,25", "(1,60 ± 0,12)·10¹⁵" parts.
Rational decimalText(const std::string& mantissa, int exponent)
{
    Rational value = 0;
    int scale = 0;
    bool afterPoint = false;
    for (const char c : mantissa) {
        if (c == ',') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            scale += afterPoint ? 1 : 0;
        }
    }
    scale -= exponent;
    Rational power = 1;
    for (int j = 0; j < std::abs(scale); ++j)
        power *= 10;
    if (scale >= 0)
        value /= power;
    else
        value *= power;
    return mantissa[0] == '-' ? Rational(-value) : value;
}

// Reads "a ± b" or "(a ± b)·10ⁿ" back.
std::pair<Rational, Rational> readBack(const std::string& text)
{
    const std::size_t pm = text.find(" ± ");
    const bool scaled = text[0] == '(';
    int exponent = 0;
    std::string b;
    if (scaled) {
        const std::size_t times = text.find(")·10");
        b = text.substr(pm + 4, times - pm - 4);
        // The superscript digits, of two or three bytes each.
        const std::string digits = text.substr(times + std::string(")·10").size());
        const bool negative = digits.rfind("⁻", 0) == 0;
        const std::vector<std::string> supers = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        for (std::size_t at = negative ? std::string("⁻").size() : 0; at < digits.size();) {
            for (int d = 0; d < 10; ++d) {
                if (digits.compare(at, supers[d].size(), supers[d]) == 0) {
                    exponent = exponent * 10 + d;
                    at += supers[d].size();
                    break;
                }
            }
        }
        exponent = negative ? -exponent : exponent;
    } else {
        b = text.substr(pm + std::string(" ± ").size());
    }
    const std::string a = text.substr(scaled ? 1 : 0, pm - (scaled ? 1 : 0));
    return {decimalText(a, exponent), decimalText(b, exponent)};
}

TEST(RoundedResult, RandomMagnitudesGiveShortTextsTrueToTheirValues)
{
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-320, 300);
    std::uniform_int_distribution<int> gap(-40, 6);
    for (int trial = 0; trial < 1000; ++trial) {
        const int e = exponent(random);
        const double value = mantissa(random) * std::pow(10.0, e);
        const double U95 = std::fabs(mantissa(random)) * std::pow(10.0, e + gap(random));
        if (!(U95 > 0) || !std::isfinite(value) || !std::isfinite(U95))
            continue;
        const std::optional<std::string> text = roundedResult(value, U95, comma);
        ASSERT_TRUE(text) << value << " ± " << U95;
        std::size_t characters = 0;
        for (const char c : *text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_LE(characters, 40u) << *text;
        const auto [shownValue, shownU95] = readBack(*text);
        // The U95 rule rounds to one or two digits, never by more than 15 %;
        // and the value lies within the U95 shown.
        EXPECT_GE(shownU95 * 20, exact(U95) * 17) << *text << " for " << value << " ± " << U95;
        const Rational off = shownValue - exact(value);
        EXPECT_LE(off < 0 ? Rational(-off) : off, shownU95) << *text << " for " << value << " ± " << U95;
    }
}

TEST(Coverage, EffectiveDegreesOfFreedomAndTheFactor)
{
    constexpr long double infinite = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(effectiveDof(2, 1, 5, true), 80);  // 2⁴ / (1⁴/5)
    EXPECT_EQ(effectiveDof(1, 1, 5, false), 5);
    EXPECT_EQ(effectiveDof(0, 0, 5, false), 5);
    EXPECT_EQ(effectiveDof(1, 0, 5, true), infinite);
    EXPECT_EQ(effectiveDof(1, std::nullopt, 0, true), infinite);

    EXPECT_EQ(static_cast<double>(coverageFactor(infinite)), 1.9599639845400543);  // correctly rounded
    EXPECT_EQ(static_cast<double>(coverageFactor(5)), 2.5705818356363155);
    // Fractional degrees of freedom are not floored (GUM G.4.1, note 1).
    EXPECT_GT(coverageFactor(5.9), coverageFactor(6));
    EXPECT_LT(coverageFactor(5.9), coverageFactor(5));
    EXPECT_NEAR(static_cast<double>(coverageFactor(1.995)), 4.31, 0.02);  // not 12,71 at 1
    EXPECT_EQ(static_cast<double>(coverageFactor(1)), 12.706204736174705);

    // The plot's band takes the factor in doubles: as the extended one to
    // well within what any screen or page could show.  Either side of 50,
    // where the expansion takes over, and a factor asked again after
    // another one.
    for (const long double dof :
         {1.0L, 1.3L, 2.0L, 2.0L, 3.005L, 2.0L, 7.5L, 19.0L, 49.9L, 50.0L, 492.6L, 98117.0L, 1e12L, infinite, 7.5L}) {
        const long double exact = coverageFactor(dof);
        EXPECT_NEAR(static_cast<double>(coverageFactorToDraw(dof) / exact), 1.0, 1e-12) << static_cast<double>(dof);
    }
}

TEST(Hampel, MarksTheValuesNearTheMedian)
{
    using V = std::vector<std::optional<std::int64_t>>;
    const struct {
        const char* what;
        V values;
        std::vector<bool> close;
    } cases[] = {
        {"an outlier", {10, 11, 12, 11, 50}, {true, true, true, true, false}},
        {"MAD = 0: only the median itself", {5, 5, 5, 6}, {true, true, true, false}},
        {"an even count: the mean of the middle two", {10, 20, 30, 40}, {true, true, true, true}},
        {"fewer than three: every present one", {7, std::nullopt, 900}, {true, false, true}},
        {"absent values are never close", {std::nullopt, 3, 3, 3}, {false, true, true, true}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hampelClose(c.values), c.close) << c.what;
    // The bound is 3 × 1.4826 × MAD = 44.478 for a MAD of 10, inclusive:
    // 64 lies 39 from M = 25, 65 lies 45 from M = 20.
    EXPECT_EQ(hampelClose(V{10, 20, 30, 64}), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(hampelClose(V{10, 20, 30, 65, 20}), (std::vector<bool>{true, true, true, false, true}));
}

}  // namespace

namespace {

// Readings that look mistyped are flagged, each by its own rule.
TEST(Plausibility, FlagsReadingsThatLookMistyped)
{
    using testing_support::windowWith;
    using Flags = std::vector<calc::analysis::Implausible>;
    using calc::analysis::Implausible;
    using calc::analysis::MeterEntry;
    const calc::analysis::MeterEntries none;
    // A voltmeter of 6 V and an ammeter of 2 A, as on a school's bench.
    const calc::analysis::MeterEntries bench{MeterEntry::ofClass("1,5", "6"), MeterEntry::ofClass("1,5", "2")};
    const calc::analysis::MeterEntries ammeterOnly{{}, MeterEntry::ofClass("1,5", "2")};
    const calc::analysis::MeterEntries digital{MeterEntry::digital("0,5", "2"), MeterEntry::digital("1", "3")};
    const auto swapped = windowWith("3", {{"0,25", "4,40"}, {"0,50", "4,10"}, {"0,75", "3,80"}});
    const struct {
        const char* what;
        calc::WindowModel form;
        Flags flags;
        calc::analysis::MeterEntries meters{};
    } cases[] = {
        {"amperes", windowWith("3", {{"1,47", "0,10"}, {"1,43", "0,25"}, {"1,38", "0,40"}}), {}},
        // The same currents in mA: r is a thousand times too small.
        {"milliamperes",
         windowWith("3", {{"1,47", "100"}, {"1,43", "250"}, {"1,38", "400"}}),
         {Implausible::CurrentHigh, Implausible::RTiny}},
        // A negative current puts E below its own reading too.
        {"a negative current",
         windowWith("2", {{"1,47", "-0,10"}, {"1,43", "0,25"}}),
         {Implausible::Negative, Implausible::EBelowMax}},
        // Voltages that grow with the current: E below the largest of them.
        {"E below a reading",
         windowWith("2", {{"1,40", "0,10"}, {"1,45", "0,25"}}),
         {Implausible::EBelowMax, Implausible::RAtMostZero}},
        // Currents typed as voltages and back: beyond the ammeter's 2 A,
        // within both meters swapped.
        {"U and I swapped", swapped, {Implausible::Swapped}, bench},
        {"swapped, the ammeter's range alone", swapped, {}, ammeterOnly},
        {"swapped, no range to tell", swapped, {}, none},
        {"swapped, digital meters", swapped, {}, digital},
        // Beyond a range but not fitting swapped either: a wrong range.
        {"a reading beyond its range",
         windowWith("3", {{"7,40", "0,10"}, {"7,30", "0,20"}, {"7,20", "0,30"}}),
         {},
         bench},
        {"the bench's own readings",
         windowWith("3", {{"4,40", "0,25"}, {"4,10", "0,50"}, {"3,80", "0,75"}}),
         {},
         bench},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::analysis::implausibleReadings(analyze(c.form, comma, c.meters)), c.flags) << c.what;
}

}  // namespace
