// SPDX-License-Identifier: GPL-3.0-or-later
// The type B parts of the fit against independent computations in exact
// rationals: the readings' resolution through the matrix A = (XᵀX)⁻¹Xᵀ
// itself, and the meters' common errors through the first-order change of
// an exact refit of the readings corrected for them (GUM 5.1.3), with their
// covariance from the two errors at the ends of the scale.

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/analysis/adaptive_monte_carlo.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/line_fit.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/outliers.h"
#include "calc/analysis/pair_results.h"
#include "calc/analysis/resolution.h"
#include "calc/analysis/symmetric_uniform.h"
#include "calc/analysis/uncertainty.h"
#include "calc/window_model.h"
#include "tests/support/exact_rational.h"
#include "tests/support/window_with_readings.h"

namespace {

using calc::analysis::Quantity;

using namespace calc::analysis;
using testing_support::exact;
using testing_support::powerOfTen;
using testing_support::Rational;

constexpr calc::NumberFormat comma{','};

void expectNear(long double ours, const Rational& theirs, long double relative, const char* what)
{
    const auto expected = static_cast<long double>(theirs);
    EXPECT_LE(std::fabs(ours - expected), relative * std::fabs(expected))
        << what << ": " << static_cast<double>(ours) << " against " << static_cast<double>(expected);
}

struct Line {
    Rational E;
    Rational r;
};

Line exactLine(const std::vector<Rational>& U, const std::vector<Rational>& I)
{
    const auto n = static_cast<long>(U.size());
    Rational meanU;
    Rational meanI;
    for (std::size_t j = 0; j < U.size(); ++j) {
        meanU += U[j];
        meanI += I[j];
    }
    meanU /= n;
    meanI /= n;
    Rational Sxx;
    Rational Sxy;
    for (std::size_t j = 0; j < U.size(); ++j) {
        Sxx += (I[j] - meanI) * (I[j] - meanI);
        Sxy += (I[j] - meanI) * (U[j] - meanU);
    }
    const Rational r = -Sxy / Sxx;
    return {meanU + r * meanI, r};
}

TEST(ReadingResolution, OneUnitOfTheLastDigitTyped)
{
    const struct {
        const char* text;
        long double resolution;
    } cases[] = {
        {"1,47", 0.01L},   {"2", 1},      {"0,10", 0.01L},   {"-1,5", 0.1L}, {" 1,470 ", 0.001L},
        {"1,5e-3", 1e-4L}, {"15E2", 100}, {"1,25e+1", 0.1L}, {",5", 0.1L},   {"7,", 1},
    };
    for (const auto& c : cases) {
        const std::optional<long double> res = readingResolution(c.text, comma);
        ASSERT_TRUE(res) << c.text;
        EXPECT_NEAR(static_cast<double>(*res / c.resolution), 1, 1e-15) << c.text;
    }
    EXPECT_EQ(readingResolution("abc", comma), std::nullopt);
    EXPECT_EQ(readingResolution("", comma), std::nullopt);
    EXPECT_EQ(readingResolution("1.5", comma), std::nullopt);
}

// Random lab readings as texts with 1 to 3 decimals.
struct Readings {
    std::vector<std::pair<std::string, std::string>> texts;
};

Readings randomReadings(std::mt19937_64& random)
{
    Readings readings;
    const int n = 2 + static_cast<int>(random() % 6);
    const double E = 1 + static_cast<double>(random() % 900) / 100;
    const double r = static_cast<double>(1 + random() % 300) / 100;
    for (int j = 0; j < n; ++j) {
        const int decimalsI = 1 + static_cast<int>(random() % 3);
        const int decimalsU = 1 + static_cast<int>(random() % 3);
        const double I = static_cast<double>(1 + random() % 900) / 1000 * (1 + j);
        const double U = E - r * I + (static_cast<double>(random() % 201) - 100) / 5000;
        auto text = [](double x, int decimals) {
            std::string t = std::to_string(std::round(x * std::pow(10.0, decimals)) / std::pow(10.0, decimals));
            t = t.substr(0, t.find('.') + 1 + static_cast<std::size_t>(decimals));
            t[t.find('.')] = ',';
            return t;
        };
        readings.texts.emplace_back(text(U, decimalsU), text(I, decimalsI));
    }
    return readings;
}

calc::WindowModel windowOf(const Readings& readings)
{
    std::vector<std::pair<const char*, const char*>> rows;
    for (const auto& [u, i] : readings.texts)
        rows.emplace_back(u.c_str(), i.c_str());
    return testing_support::windowWith(std::to_string(readings.texts.size()).c_str(), rows);
}

// Random readings as the analysis reads them, and their line.
struct RandomFit {
    Readings readings;
    Measurements m;
    std::optional<LineFit> fit;
};

RandomFit randomFit(std::mt19937_64& random)
{
    RandomFit f;
    f.readings = randomReadings(random);
    f.m = readMeasurements(windowOf(f.readings), comma);
    f.fit = fitLine(f.m.U, f.m.I);
    return f;
}

// The resolution of a text exactly: 10^-(digits after the comma).
Rational exactResolution(const std::string& text)
{
    const std::size_t comma = text.find(',');
    return powerOfTen(comma == std::string::npos ? 0 : -static_cast<int>(text.size() - comma - 1));
}

TEST(ResolutionPart, IsADiagATransposeOfTheEffectiveVariancesInExactRationals)
{
    std::mt19937_64 random(314159);
    for (int trial = 0; trial < 200; ++trial) {
        const auto [readings, m, fit] = randomFit(random);
        if (!fit)
            continue;
        const Covariance ours = resolutionPart(*fit, m);

        // X has the rows (1, −I_i) for U = E − r·I; A = (XᵀX)⁻¹Xᵀ.
        std::vector<Rational> U;
        std::vector<Rational> I;
        for (std::size_t j = 0; j < m.U.size(); ++j) {
            U.push_back(exact(m.U[j]));
            I.push_back(exact(m.I[j]));
        }
        Rational s11;
        Rational s12;
        Rational s22;
        for (const Rational& current : I) {
            s11 += 1;
            s12 -= current;
            s22 += current * current;
        }
        const Rational det = s11 * s22 - s12 * s12;
        const std::array<std::array<Rational, 2>, 2> inverse = {{{s22 / det, -s12 / det}, {-s12 / det, s11 / det}}};
        const Line line = exactLine(U, I);
        Rational varE;
        Rational varR;
        Rational cov;
        for (std::size_t j = 0; j < U.size(); ++j) {
            const Rational aE = inverse[0][0] - inverse[0][1] * I[j];
            const Rational ar = inverse[1][0] - inverse[1][1] * I[j];
            const Rational resU = exactResolution(readings.texts[j].first);
            const Rational resI = exactResolution(readings.texts[j].second);
            const Rational v = resU * resU / 12 + line.r * line.r * resI * resI / 12;
            varE += aE * aE * v;
            varR += ar * ar * v;
            cov += aE * ar * v;
        }
        expectNear(ours.varE, varE, 1e-11L, "var E");
        expectNear(ours.varR, varR, 1e-11L, "var r");
        expectNear(ours.cov, cov, 1e-10L, "cov");
    }
}

TEST(MeterPart, IsTheFirstOrderChangeOfTheCorrectedLineInExactRationals)
{
    std::mt19937_64 random(271828);
    const std::array<double, 8> classes = {0.05, 0.1, 0.2, 0.5, 1, 1.5, 2.5, 4};
    for (int trial = 0; trial < 200; ++trial) {
        const auto [readings, m, fit] = randomFit(random);
        if (!fit)
            continue;
        const Meter voltmeter =
            Meter::ofClass(classes[random() % classes.size()], static_cast<double>(10 + random() % 20));
        const Meter ammeter =
            Meter::ofClass(classes[random() % classes.size()], static_cast<double>(5 + random() % 10));
        const bool withVoltmeter = random() % 4 != 0;
        const bool withAmmeter = !withVoltmeter || random() % 4 != 0;
        const Meters meters{withVoltmeter ? voltmeter : Meter{}, withAmmeter ? ammeter : Meter{}};
        const std::optional<Covariance> ours = meterPart(*fit, {}, meters);
        ASSERT_TRUE(ours);

        // The line through the readings corrected for a zero error o and a
        // scale error g of each meter: x_true = (x − o)/(1 + g).
        const auto corrected = [&](const std::array<Rational, 4>& errors) {  // o_U, g_U, o_I, g_I
            std::vector<Rational> U;
            std::vector<Rational> I;
            for (std::size_t j = 0; j < m.U.size(); ++j) {
                U.push_back((exact(m.U[j]) - errors[0]) / (1 + errors[1]));
                I.push_back((exact(m.I[j]) - errors[2]) / (1 + errors[3]));
            }
            return exactLine(U, I);
        };
        // Its gradient at no error, by central differences: exact to h².
        const Rational h = powerOfTen(-40);
        std::array<std::array<Rational, 4>, 2> J;  // rows E, r
        for (std::size_t e = 0; e < 4; ++e) {
            std::array<Rational, 4> up{};
            std::array<Rational, 4> down{};
            up[e] = h;
            down[e] = -h;
            const Line a = corrected(up);
            const Line b = corrected(down);
            J[0][e] = (a.E - b.E) / (2 * h);
            J[1][e] = (a.r - b.r) / (2 * h);
        }
        // The errors' covariance: o = e₀, g = (e₁ − e₀)/X_N with e₀, e₁
        // independent and uniform on ±Δ.
        std::array<std::array<Rational, 4>, 4> S{};
        const auto block = [&S](const Meter& meter, std::size_t at) {
            if (!meter.isSet())
                return;
            const auto& ofClass = std::get<ClassMeter>(meter.accuracy);
            const Rational delta = exact(*ofClass.accuracyClass) * exact(*ofClass.range) / 100;
            const Rational var = delta * delta / 3;  // of e₀ and of e₁
            const Rational N = exact(*ofClass.range);
            S[at][at] = var;
            S[at + 1][at + 1] = 2 * var / (N * N);
            S[at][at + 1] = S[at + 1][at] = -var / N;
        };
        block(meters.voltmeter, 0);
        block(meters.ammeter, 2);
        std::array<std::array<Rational, 2>, 2> C{};
        for (std::size_t p = 0; p < 2; ++p)
            for (std::size_t q = 0; q < 2; ++q)
                for (std::size_t a = 0; a < 4; ++a)
                    for (std::size_t b = 0; b < 4; ++b)
                        C[p][q] += J[p][a] * S[a][b] * J[q][b];
        expectNear(ours->varE, C[0][0], 1e-11L, "var E");
        expectNear(ours->varR, C[1][1], 1e-11L, "var r");
        expectNear(ours->cov, C[0][1], 1e-10L, "cov");
    }
    EXPECT_FALSE(meterPart(*fitLine({1.4, 1.2}, {0.2, 0.4}), {}, {}));
}

// A digital meter errs by a scale error g common to its readings, uniform
// on ±a/100, and a zero error z_k common to those on one range (one
// resolution res_k), uniform on ±b·res_k: x_true = x − g·x − z_k.  Its part
// of the covariance is J·diag(Var)·Jᵀ, J the gradient of the exact refit of
// the corrected readings in those errors.
TEST(MeterPart, ADigitalMetersErrorsAreTheFirstOrderChangeOfTheCorrectedLine)
{
    std::mt19937_64 random(161803);
    for (int trial = 0; trial < 200; ++trial) {
        const auto [readings, m, fit] = randomFit(random);
        if (!fit)
            continue;
        const double a = static_cast<double>(1 + random() % 30) / 10;  // 0,1..3 %
        const double b = static_cast<double>(random() % 6);
        const bool withVoltmeter = random() % 4 != 0;
        const bool withAmmeter = !withVoltmeter || random() % 4 != 0;
        const Meters meters{withVoltmeter ? Meter::digital(a, b) : Meter{},
                            withAmmeter ? Meter::digital(a, b) : Meter{}};
        const std::optional<Covariance> ours = meterPart(*fit, m, meters);
        ASSERT_TRUE(ours);

        // The errors: per meter its g, then a z for each resolution.
        struct Error {
            bool voltage;
            bool scale;
            Rational resolution;  // of the range, for a zero error
            Rational variance;
        };
        std::vector<Error> errors;
        for (const bool voltage : {true, false}) {
            if (!(voltage ? withVoltmeter : withAmmeter))
                continue;
            const Rational half = exact(a) / 100;
            errors.push_back({voltage, true, 0, half * half / 3});
            std::set<long double> ranges(voltage ? m.resU.begin() : m.resI.begin(),
                                         voltage ? m.resU.end() : m.resI.end());
            for (const long double res : ranges) {
                const Rational zero = exact(b) * exact(static_cast<double>(res));
                errors.push_back({voltage, false, exact(static_cast<double>(res)), zero * zero / 3});
            }
        }
        const auto corrected = [&](std::size_t which, const Rational& size) {
            std::vector<Rational> U;
            std::vector<Rational> I;
            for (std::size_t j = 0; j < m.U.size(); ++j) {
                U.push_back(exact(m.U[j]));
                I.push_back(exact(m.I[j]));
                const Error& e = errors[which];
                Rational& x = e.voltage ? U.back() : I.back();
                const Rational res = exact(static_cast<double>(e.voltage ? m.resU[j] : m.resI[j]));
                if (e.scale)
                    x -= size * x;
                else if (res == e.resolution)
                    x -= size;
            }
            return exactLine(U, I);
        };
        const Rational h = powerOfTen(-40);
        Rational varE;
        Rational varR;
        Rational cov;
        for (std::size_t e = 0; e < errors.size(); ++e) {
            const Line up = corrected(e, h);
            const Line down = corrected(e, -h);
            const Rational dE = (up.E - down.E) / (2 * h);
            const Rational dr = (up.r - down.r) / (2 * h);
            varE += dE * dE * errors[e].variance;
            varR += dr * dr * errors[e].variance;
            cov += dE * dr * errors[e].variance;
        }
        // A scale error of the ammeter alone leaves E as it is: exactly 0,
        // against the rounding of our sums.
        const auto near = [](long double ours, const Rational& theirs, const Rational& scale, const char* what) {
            const auto expected = static_cast<long double>(theirs);
            EXPECT_LE(std::fabs(ours - expected), 1e-10L * static_cast<long double>(scale))
                << what << ": " << static_cast<double>(ours) << " against " << static_cast<double>(expected);
        };
        const Rational both = varE + varR;
        near(ours->varE, varE, varE == 0 ? both : varE, "var E");
        near(ours->varR, varR, varR, "var r");
        near(ours->cov, cov, both, "cov");
    }
}

}  // namespace

namespace {

// Sets of n readings on U = 1,5 − 0,4·I at I = 0,10, 0,20, … A with
// Gaussian scatter of σ digits of a 0,01 V display, rounded to it as the
// meter shows them, one moved by `planted` σ when planted ≠ 0: how often any
// reading is suspect, and how often the moved one is.
struct SuspectRates {
    double anySuspect = 0;
    double plantedSuspect = 0;
};

Measurements displayed(const std::vector<double>& U, const std::vector<double>& I)
{
    Measurements m;
    m.U = U;
    m.I = I;
    m.resU.assign(U.size(), 0.01L);
    m.resI.assign(I.size(), 0.01L);
    return m;
}

SuspectRates suspectRates(int n, double sigmaDigits, double planted, int sets, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(0, 0.01 * sigmaDigits);
    int any = 0;
    int found = 0;
    for (int set = 0; set < sets; ++set) {
        std::vector<double> U;
        std::vector<double> I;
        for (int j = 0; j < n; ++j) {
            I.push_back(std::round(10.0 * (j + 1)) / 100);
            U.push_back(1.5 - 0.4 * I.back() + noise(random));
        }
        const auto moved = static_cast<std::size_t>(random() % static_cast<std::uint64_t>(n));
        U[moved] += planted * 0.01 * sigmaDigits;
        for (double& u : U)
            u = std::round(u * 100) / 100;
        const std::vector<PointCheck> checks = checkPoints(*fitLine(U, I), displayed(U, I));
        bool anyHere = false;
        for (const PointCheck& check : checks)
            anyHere = anyHere || check.suspect;
        any += anyHere ? 1 : 0;
        found += checks[moved].suspect ? 1 : 0;
    }
    return {static_cast<double>(any) / sets, static_cast<double>(found) / sets};
}

TEST(SuspectReadings, FewInCleanDataAndAPlantedOutlierFound)
{
    // Bonferroni over n readings holds the chance of any suspect in clean
    // data to 5 % (here 4000 sets: ±1 % is three standard errors).  Scatter
    // below the display's digit gives the readings' rounding, which the gate
    // of one digit keeps from looking like an outlier.
    for (const double sigma : {0.1, 0.3, 1.0, 3.0}) {
        for (const int n : {4, 5, 6, 7}) {
            // Four readings leave one degree of freedom, and scatter of 3
            // digits often puts three of them exactly on a line, t = ∞: 8,5 %
            // there, measured by bench/possible_outlier_rates.
            const double most = n == 4 && sigma == 3.0 ? 0.10 : 0.06;
            const SuspectRates clean = suspectRates(n, sigma, 0, 4000, 11 + static_cast<std::uint64_t>(n));
            EXPECT_LE(clean.anySuspect, most) << n << " readings, σ " << sigma << " digits";
            if (sigma < 1) {
                EXPECT_LE(clean.anySuspect, 0.01) << n << " readings, σ " << sigma << " digits";
            }
        }
    }
    // With scatter of digits the test keeps its nominal 5 %, not less.
    EXPECT_GE(suspectRates(7, 3, 0, 4000, 5).anySuspect, 0.035);
    // A reading far off is found, the more surely the more readings there
    // are to tell the scatter from it; one off by less than a digit never.
    const struct {
        int n;
        double sigma;
        double planted;
        double least;
        double most;
    } outliers[] = {{7, 1, 10, 0.9, 1}, {7, 3, 6, 0.5, 1}, {5, 1, 30, 0.95, 1}, {7, 0.1, 6, 0, 0}};
    for (const auto& o : outliers) {
        const SuspectRates planted = suspectRates(o.n, o.sigma, o.planted, 1000, 23 + static_cast<std::uint64_t>(o.n));
        EXPECT_GE(planted.plantedSuspect, o.least) << o.n << " readings, " << o.planted << " σ of " << o.sigma;
        EXPECT_LE(planted.plantedSuspect, o.most) << o.n << " readings, " << o.planted << " σ of " << o.sigma;
    }
    // Three readings: no studentized residual, never suspect.
    const std::vector<double> U{1.5, 1.3, 1.4};
    const std::vector<double> I{0.1, 0.2, 0.3};
    for (const PointCheck& check : checkPoints(*fitLine(U, I), displayed(U, I))) {
        EXPECT_FALSE(check.t);
        EXPECT_FALSE(check.suspect);
    }
}

// The others on a line exactly make t infinite (or, in doubles, all but):
// the reading is suspect only further off than δ = res_U + |r|·res_I, here
// 0,01 + 1·0,01 = 0,02 V.
TEST(SuspectReadings, AnInfiniteTOnlyPastOneDigit)
{
    const std::vector<double> I{0.1, 0.2, 0.3, 0.4, 0.5};
    const struct {
        double fourth;
        bool suspect;
    } cases[] = {
        {1.16, false},  // 0,007 V from the fit of all five: inside the digit
        {1.17, false},  // 0,014 V
        {1.20, true},   // 0,035 V
        {1.10, true},   // −0,035 V
    };
    for (const auto& c : cases) {
        const std::vector<double> U{1.45, 1.35, 1.25, c.fourth, 1.05};
        const std::vector<PointCheck> checks = checkPoints(*fitLine(U, I), displayed(U, I));
        // Infinite, or as good as: the others' scatter is the doubles'.
        ASSERT_TRUE(checks[3].t) << c.fourth;
        EXPECT_GT(std::fabs(*checks[3].t), 1e6) << c.fourth;
        EXPECT_EQ(checks[3].suspect, c.suspect) << c.fourth;
        for (const std::size_t j : {0U, 1U, 2U, 4U})
            EXPECT_FALSE(checks[j].suspect) << c.fourth << ", reading " << j + 1;
    }
}

}  // namespace

namespace {

TEST(CloseValues, ThoseTheReadingsDigitsCannotTellApartAndNoneOfALeftOutReading)
{
    using testing_support::windowWith;
    // Three readings on a line, the middle one 0,5 mV off: the pairs' EMFs
    // differ by less than the readings' last digits can move them.
    const calc::WindowModel within = windowWith("3", {{"1,495", "0,05"}, {"1,4505", "0,50"}, {"1,405", "0,95"}});
    const Analysis a = analyze(within, comma, Meters{});
    ASSERT_EQ(a.pairs.size(), 3u);
    for (const PairResult& pair : a.pairs)
        EXPECT_TRUE(pair.closeEmf) << pair.i << "–" << pair.k;
    // 50 mV off: the digits cannot hide that.
    const calc::WindowModel off = windowWith("3", {{"1,495", "0,05"}, {"1,500", "0,50"}, {"1,405", "0,95"}});
    const Analysis b = analyze(off, comma, Meters{});
    EXPECT_FALSE(b.pairs[2].closeEmf);  // 2–3

    // Left out, row 2 makes its pairs 1–2 and 2–3 never close, and they do
    // not count for the median: 1–3 alone is close.
    const Analysis c = analyze(off, comma, Meters{}, {2});
    EXPECT_FALSE(c.pairs[0].closeEmf);
    EXPECT_TRUE(c.pairs[1].closeEmf);
    EXPECT_FALSE(c.pairs[2].closeEmf);
    EXPECT_TRUE(c.pairs[0].emf);  // the cells are shown all the same
}

}  // namespace

namespace {

// JCGM 101 9.2: the sum of two independent uniforms, on ±a and ±b with
// b ≥ a/20, is trapezoidal; its 97,5 % quantile is a + b − √(0,2·ab).
TEST(AdaptiveMonteCarlo, FindsTheTrapezoidOfTwoUniforms)
{
    boost::random::mt19937_64 generator(7);
    boost::random::uniform_real_distribution<double> unit(-1, 1);
    const double a = 1;
    const double b = 0.5;
    const Trial sum = [&](std::vector<double>& out) { out[0] = a * unit(generator) + b * unit(generator); };
    const MonteCarloRun run = adaptiveMonteCarlo({Settling{}}, sum);
    const double high = a + b - std::sqrt(0.2 * a * b);
    const MonteCarloResult& y = run.outputs[0];
    ASSERT_TRUE(y.high);
    EXPECT_NEAR(static_cast<double>(*y.high), high, 0.005);
    EXPECT_NEAR(static_cast<double>(y.low), -high, 0.005);
    // To the two digits of u = 0,65 the run settles for: δ = 0,005.
    ASSERT_TRUE(y.sd && y.mean);
    EXPECT_NEAR(static_cast<double>(*y.sd), std::sqrt((a * a + b * b) / 3), 0.005);
    EXPECT_NEAR(static_cast<double>(*y.mean), 0, 0.01);
    EXPECT_GE(run.trials, 50000u);  // five blocks at the least
    EXPECT_LE(run.trials, 1000000u);

    // More than 2,5 % without a value: no upper end.
    const Trial often = [&](std::vector<double>& out) {
        out[0] = unit(generator) > 0.9 ? std::numeric_limits<double>::infinity() : unit(generator);
    };
    EXPECT_FALSE(adaptiveMonteCarlo({Settling{}}, often).outputs[0].high);
}

// The settling rules on constructed samples, blocks of 100 trials: at least
// five blocks; an upper end that some block lacks never settles and is
// not given; one that every block lacks is settled as none; at the cap an
// end that has not settled carries its noise, 2·s/√h of its block results.
TEST(AdaptiveMonteCarlo, SettlesEachEndOrSaysItDidNot)
{
    constexpr std::size_t block = 100;
    const auto run = [](const Trial& trial, const Settling& settling = {}, std::size_t cap = 2000) {
        return adaptiveMonteCarlo({settling}, trial, block, cap);
    };
    // Nothing to settle: still five blocks.
    const MonteCarloRun constant = run([](std::vector<double>& out) { out[0] = 1; });
    EXPECT_EQ(constant.trials, 5 * block);
    EXPECT_TRUE(constant.outputs[0].lowSettled && constant.outputs[0].highSettled);

    // The third block has no upper end (a tenth of its values infinite):
    // the run goes to the cap, and the end is not known.
    std::size_t count = 0;
    const MonteCarloRun gap = run([&count](std::vector<double>& out) {
        const std::size_t t = count++;
        const bool none = t >= 200 && t < 300 && t % 10 == 0;
        out[0] = none ? std::numeric_limits<double>::infinity() : static_cast<double>(t % 7);
    });
    EXPECT_EQ(gap.trials, 2000u);
    EXPECT_FALSE(gap.outputs[0].high);
    EXPECT_FALSE(gap.outputs[0].highSettled);
    EXPECT_TRUE(std::isinf(gap.outputs[0].highNoise));
    EXPECT_TRUE(gap.outputs[0].lowSettled);

    // Every block without an upper end (a tenth of each infinite): settled
    // as none, and five blocks do.
    count = 0;
    const MonteCarloRun none = run([&count](std::vector<double>& out) {
        const std::size_t t = count++;
        out[0] = t % 10 == 0 ? std::numeric_limits<double>::infinity() : 1;
    });
    EXPECT_EQ(none.trials, 5 * block);
    EXPECT_FALSE(none.outputs[0].high);
    EXPECT_TRUE(none.outputs[0].highSettled);

    // Values that differ block by block settle to no tolerance: at the cap
    // each end's noise is 2·s/√h of the blocks' own quantiles, worked out
    // here by JCGM 101 7.5.1 (the value at position round(p·M)).
    boost::random::mt19937_64 generator(3);
    boost::random::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> drawn;
    const Trial noisy = [&](std::vector<double>& out) {
        out[0] = unit(generator);
        drawn.push_back(out[0]);
    };
    Settling strict;
    strict.tolerance = 1e-12L;
    const MonteCarloRun capped = run(noisy, strict, 1000);
    EXPECT_EQ(capped.trials, 1000u);
    const MonteCarloResult& y = capped.outputs[0];
    EXPECT_FALSE(y.lowSettled);
    EXPECT_FALSE(y.highSettled);
    const auto noiseOf = [&drawn](double p) {
        std::vector<double> ends;
        for (std::size_t b = 0; b < drawn.size() / block; ++b) {
            std::vector<double> values(drawn.begin() + static_cast<std::ptrdiff_t>(b * block),
                                       drawn.begin() + static_cast<std::ptrdiff_t>((b + 1) * block));
            std::sort(values.begin(), values.end());
            ends.push_back(values[static_cast<std::size_t>(std::llround(p * block)) - 1]);
        }
        double mean = 0;
        for (const double e : ends)
            mean += e / static_cast<double>(ends.size());
        double squares = 0;
        for (const double e : ends)
            squares += (e - mean) * (e - mean);
        return 2 * std::sqrt(squares / static_cast<double>(ends.size() - 1)) /
               std::sqrt(static_cast<double>(ends.size()));
    };
    EXPECT_NEAR(static_cast<double>(y.lowNoise), noiseOf(0.025), 1e-12);
    EXPECT_NEAR(static_cast<double>(y.highNoise), noiseOf(0.975), 1e-12);
    EXPECT_GT(y.lowNoise, 0);

    // A distribution without a mean or a variance gives neither.
    Settling heavy;
    heavy.hasMean = false;
    heavy.hasVariance = false;
    const MonteCarloRun ratio = run(noisy, heavy);
    EXPECT_FALSE(ratio.outputs[0].mean);
    EXPECT_FALSE(ratio.outputs[0].sd);
    heavy.hasMean = true;
    const MonteCarloRun meanOnly = run(noisy, heavy);
    EXPECT_TRUE(meanOnly.outputs[0].mean);
    EXPECT_FALSE(meanOnly.outputs[0].sd);
}

// An engine that gives the numbers it is told, over the whole 64 bits.
struct ScriptedEngine {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    std::vector<result_type> numbers;
    std::size_t next = 0;
    result_type operator()() { return numbers[next++ % numbers.size()]; }
};

// The Monte Carlo's uniform draw is Boost's, bit for bit: at the edges of
// the conversion of 64 bits to a double (the top bit, ties to even, a
// number that rounds up to 2⁶⁴ and is drawn again), and over a long run of
// the Mersenne twister.
TEST(SymmetricUniform, IsBoostsDrawBitForBit)
{
    constexpr std::uint64_t top = std::uint64_t{1} << 63U;
    const std::vector<std::uint64_t> edges = {0,
                                              1,
                                              0xFFFFFFFFULL,
                                              0x100000000ULL,
                                              (std::uint64_t{1} << 53U) + 1,
                                              top - 1,
                                              top,
                                              top + 1,
                                              top + 0x400,  // halfway between two doubles: to even
                                              top + 0xC00,
                                              std::numeric_limits<std::uint64_t>::max() - 0x3FF,  // to 2⁶⁴: again
                                              std::numeric_limits<std::uint64_t>::max(),
                                              0x123456789ABCDEFULL};
    ScriptedEngine ours{edges};
    ScriptedEngine boosts{edges};
    boost::random::uniform_real_distribution<double> unit(-1, 1);
    for (std::size_t j = 0; j < edges.size(); ++j) {
        EXPECT_EQ(calc::analysis::symmetricUniform(ours), unit(boosts)) << j;
        EXPECT_EQ(ours.next, boosts.next) << j;
    }
    boost::random::mt19937_64 a(11);
    boost::random::mt19937_64 b(11);
    std::size_t differing = 0;
    for (int j = 0; j < 1000000; ++j)
        differing += calc::analysis::symmetricUniform(a) != unit(b) ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// The mean and the standard deviation of all the trials, summed block by
// block in doubles and the blocks joined in the extended format, against
// the exact sums of the very values drawn: within a millionth of the
// standard deviation, far below the half unit of the last digit a result
// is shown to.  Values far from 0 against their spread, and near the ends
// of the doubles, where the sums go to the extended format.
TEST(AdaptiveMonteCarlo, MomentsAgreeWithTheExactSumsOfTheTrials)
{
    using testing_support::exact;
    using testing_support::Rational;
    for (const double offset : {0.0, 1e6, 1e200, 1e-200}) {
        boost::random::mt19937_64 generator(5);
        boost::random::uniform_real_distribution<double> unit(-1, 1);
        const double spread = offset == 0 ? 1 : offset * 1e-9;
        std::vector<double> drawn;
        const auto trial = [&](std::vector<double>& out) {
            out[0] = offset + spread * unit(generator);
            drawn.push_back(out[0]);
        };
        const MonteCarloRun run = adaptiveMonteCarlo({Settling{}}, trial, 10000, 50000);
        Rational sum = 0;
        for (const double v : drawn)
            sum += exact(v);
        const Rational mean = sum / static_cast<long long>(drawn.size());
        Rational squares = 0;
        for (const double v : drawn)
            squares += (exact(v) - mean) * (exact(v) - mean);
        // Over the spread squared, so that a variance of 10⁻⁴¹⁸ stays a
        // double.
        const double scaled =
            static_cast<double>(squares / static_cast<long long>(drawn.size() - 1) / (exact(spread) * exact(spread)));
        const MonteCarloResult& y = run.outputs[0];
        ASSERT_TRUE(y.mean && y.sd) << offset;
        const double sd = std::sqrt(scaled) * spread;
        EXPECT_LE(std::fabs(static_cast<double>(static_cast<Rational>(*y.mean) - mean)), 1e-6 * sd) << offset;
        EXPECT_LE(std::fabs(static_cast<double>(*y.sd) - sd), 1e-6 * sd) << offset;
    }
}

// Taken a block at a time, a run draws one block per step and nothing once
// done, and ends with the same results as the run taken whole; a caller
// that stops between blocks has drawn no more than its blocks.
TEST(AdaptiveMonteCarlo, RunsABlockAtATime)
{
    const auto uniform = [] {
        return [state = std::uint64_t{88172645463325252u}](std::vector<double>& out) mutable {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            out[0] = static_cast<double>(state >> 11) * 0x1p-53;
        };
    };
    const MonteCarloRun whole = adaptiveMonteCarlo({Settling{}}, uniform(), 1000, 1000000);
    ASSERT_GT(whole.trials, 5000u);

    std::size_t trials = 0;
    auto counted = [&trials, trial = uniform()](std::vector<double>& out) mutable {
        ++trials;
        trial(out);
    };
    AdaptiveMonteCarlo<decltype(counted)> stepped({Settling{}}, counted, 1000, 1000000);
    std::size_t steps = 0;
    while (stepped.nextBlock()) {
        ++steps;
        EXPECT_EQ(trials, steps * 1000);
        EXPECT_FALSE(stepped.done());
    }
    EXPECT_TRUE(stepped.done());
    EXPECT_EQ(trials, whole.trials);
    EXPECT_FALSE(stepped.nextBlock());
    EXPECT_EQ(trials, whole.trials);
    const MonteCarloRun run = stepped.run();
    EXPECT_EQ(run.trials, whole.trials);
    EXPECT_EQ(run.outputs[0].low, whole.outputs[0].low);
    EXPECT_EQ(run.outputs[0].high, whole.outputs[0].high);
    EXPECT_EQ(run.outputs[0].mean, whole.outputs[0].mean);

    trials = 0;
    AdaptiveMonteCarlo<decltype(counted)> stopped({Settling{}}, counted, 1000, 1000000);
    stopped.nextBlock();
    stopped.nextBlock();
    EXPECT_EQ(trials, 2000u);
    EXPECT_FALSE(stopped.done());
}

// What the Monte Carlo draws from: the points in the fit, their digits and
// the meters; not what else the window holds.
TEST(LineMonteCarlo, InputsAreThePointsTheirDigitsAndTheMeters)
{
    using testing_support::windowWith;
    const auto analysisOf = [](const calc::WindowModel& form, const Meters& meters,
                               const std::set<int>& excluded = {}) { return analyze(form, comma, meters, excluded); };
    const calc::WindowModel form = windowWith("3", {{"1,5", "0,1"}, {"1,4", "0,2"}, {"1,3", "0,3"}});
    calc::WindowModel chosen = form;
    chosen.setText(calc::chosenEmfCell(1), "1,6");
    const Analysis a = analysisOf(form, Meters{});
    EXPECT_TRUE(sameMonteCarloInputs(a, analysisOf(chosen, Meters{})));
    EXPECT_FALSE(sameMonteCarloInputs(a, analysisOf(form, Meters{Meter::ofClass(1.5, 6), {}})));
    EXPECT_FALSE(sameMonteCarloInputs(a, analysisOf(form, Meters{}, {2})));
    const calc::WindowModel finer = windowWith("3", {{"1,50", "0,1"}, {"1,4", "0,2"}, {"1,3", "0,3"}});
    EXPECT_FALSE(sameMonteCarloInputs(a, analysisOf(finer, Meters{})));  // the same value, another digit
}

TEST(LineMonteCarlo, ValidatesANearlyLinearModelAndIsAsymmetricForAPoorlyKnownR)
{
    using testing_support::windowWith;
    // Seven readings scattered about a line by some 0,03 V, read to three
    // decimals: the scatter dominates, its Student t is what the GUM's k
    // stands for, and the model is nearly linear there.
    const calc::WindowModel linear = windowWith("7", {{"1,485", "0,100"},
                                                      {"1,402", "0,200"},
                                                      {"1,391", "0,300"},
                                                      {"1,312", "0,400"},
                                                      {"1,327", "0,500"},
                                                      {"1,238", "0,600"},
                                                      {"1,241", "0,700"}});
    const Analysis a = analyze(linear, comma, Meters{});
    const std::optional<LineMonteCarlo> mc = lineMonteCarlo(a);
    ASSERT_TRUE(mc);
    EXPECT_TRUE(mc->of(Quantity::E)->validated);
    EXPECT_TRUE(mc->of(Quantity::r)->validated);
    // The same readings give the same numbers.
    const std::optional<LineMonteCarlo> again = lineMonteCarlo(a);
    EXPECT_EQ(again->of(Quantity::E)->result.low, mc->of(Quantity::E)->result.low);
    EXPECT_EQ(again->trials, mc->trials);

    // Two readings 0,2 A apart, read to 0,1 A: r is poorly known, and
    // Isc = E/r reaches far further up than down.
    const calc::WindowModel poor = windowWith("2", {{"1,5", "0,1"}, {"1,4", "0,3"}});
    const Analysis b = analyze(poor, comma, Meters{});
    const std::optional<LineMonteCarlo> skewed = lineMonteCarlo(b);
    ASSERT_TRUE(skewed && skewed->of(Quantity::Isc) && skewed->of(Quantity::Isc)->result.high);
    const long double up = *skewed->of(Quantity::Isc)->result.high - b.estimate(Quantity::Isc)->value;
    const long double down = b.estimate(Quantity::Isc)->value - skewed->of(Quantity::Isc)->result.low;
    EXPECT_GT(up, 2 * down);
    EXPECT_FALSE(skewed->of(Quantity::Isc)->validated);
    EXPECT_GT(skewed->of(Quantity::Isc)->result.low, 0);  // never below 0 A
}

}  // namespace
