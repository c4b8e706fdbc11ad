// SPDX-License-Identifier: GPL-3.0-or-later
// How often the program marks a reading as a possible outlier, on simulated
// readings: clean sets (how often it cries wolf) and sets with one reading
// moved by 6σ or 10σ (how often it finds that reading), for meters showing
// 0,01 V and 0,01 A, σ from 0,1 to 3 of their digits and 4 to 7 readings.
// Each set lies on U = 1,5 − 0,4·I at I = 0,10, 0,20, … A, with Gaussian
// scatter σ, rounded to the meter's digit.  A reading is marked when its
// studentized residual passes the critical value and it lies further from
// the line than one unit of its last digits; beside each rate, the rate by
// the studentized residual alone, to show what the digit rule changes.

#include <cmath>
#include <cstdio>
#include <random>

#include "calc/analysis/line_fit.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/outliers.h"

namespace {

constexpr double digit = 0.01;

struct Rates {
    double marked = 0;
    double tAlone = 0;
};

// With `planted` = 0 the share of sets with any reading marked; otherwise
// the share in which the moved reading is marked.
Rates rates(int n, double sigmaDigits, double planted, int sets, std::mt19937_64& random)
{
    std::normal_distribution<double> noise(0, sigmaDigits * digit);
    int marked = 0;
    int tAlone = 0;
    for (int set = 0; set < sets; ++set) {
        calc::analysis::Measurements m;
        for (int j = 0; j < n; ++j) {
            const double I = 0.1 * (j + 1);
            m.I.push_back(std::round(I / digit) * digit);
            m.U.push_back(1.5 - 0.4 * I + noise(random));
        }
        const auto moved = static_cast<std::size_t>(random() % static_cast<unsigned>(n));
        m.U[moved] += planted * sigmaDigits * digit;
        for (double& U : m.U)
            U = std::round(U / digit) * digit;
        m.resU.assign(static_cast<std::size_t>(n), digit);
        m.resI.assign(static_cast<std::size_t>(n), digit);
        const std::optional<calc::analysis::LineFit> fit = calc::analysis::fitLine(m.U, m.I);
        const auto checks = calc::analysis::checkPoints(*fit, m);
        const double critical = calc::analysis::suspectThreshold(n);
        bool anyMarked = false;
        bool anyT = false;
        for (const auto& c : checks) {
            anyMarked = anyMarked || c.suspect;
            anyT = anyT || (c.t && std::fabs(*c.t) > critical);
        }
        const auto& here = checks[moved];
        const bool tHere = here.t && std::fabs(*here.t) > critical;
        marked += (planted == 0 ? anyMarked : here.suspect) ? 1 : 0;
        tAlone += (planted == 0 ? anyT : tHere) ? 1 : 0;
    }
    return {static_cast<double>(marked) / sets, static_cast<double>(tAlone) / sets};
}

}  // namespace

int main()
{
    std::mt19937_64 random(20261225);
    constexpr int sets = 100000;
    std::printf("σ, digits  n  clean: marked (t alone)  6σ found: marked (t alone)  10σ found: marked (t alone)\n");
    for (const double sigma : {0.1, 0.3, 1.0, 3.0}) {
        for (int n = 4; n <= 7; ++n) {
            const Rates clean = rates(n, sigma, 0, sets, random);
            const Rates six = rates(n, sigma, 6, sets, random);
            const Rates ten = rates(n, sigma, 10, sets, random);
            std::printf("%9.1f  %d  %6.2f %% (%6.2f %%)      %6.2f %% (%6.2f %%)        %6.2f %% (%6.2f %%)\n", sigma,
                        n, 100 * clean.marked, 100 * clean.tAlone, 100 * six.marked, 100 * six.tAlone, 100 * ten.marked,
                        100 * ten.tAlone);
        }
    }
}
