// SPDX-License-Identifier: GPL-3.0-or-later
// How often the suspect-reading check fires on simulated readings: clean
// sets (the false alarms) and sets with one reading moved by 6σ or 10σ (the
// power), for a display of 0,01 V and 0,01 A, σ from 0,1 to 3 digits and 4
// to 7 readings.  Each set lies on U = 1,5 − 0,4·I at I = 0,10, 0,20, … A,
// with Gaussian scatter σ, and is rounded to the display's digit as a meter
// shows it.  Beside each rate, the rate without the gate of one digit
// (|t| alone), to show what the gate changes.

#include <cmath>
#include <cstdio>
#include <random>

#include "calc/analysis/line_fit.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/outliers.h"

namespace {

constexpr double digit = 0.01;

struct Rates {
    double gated = 0;
    double tAlone = 0;
};

// With `planted` = 0 the share of sets with any suspect reading; otherwise
// the share in which the moved reading is suspect.
Rates rates(int n, double sigmaDigits, double planted, int sets, std::mt19937_64& random)
{
    std::normal_distribution<double> noise(0, sigmaDigits * digit);
    int gated = 0;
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
        bool anyGated = false;
        bool anyT = false;
        for (const auto& c : checks) {
            anyGated = anyGated || c.suspect;
            anyT = anyT || (c.t && std::fabs(*c.t) > critical);
        }
        const auto& here = checks[moved];
        const bool tHere = here.t && std::fabs(*here.t) > critical;
        gated += (planted == 0 ? anyGated : here.suspect) ? 1 : 0;
        tAlone += (planted == 0 ? anyT : tHere) ? 1 : 0;
    }
    return {static_cast<double>(gated) / sets, static_cast<double>(tAlone) / sets};
}

}  // namespace

int main()
{
    std::mt19937_64 random(20261225);
    constexpr int sets = 100000;
    std::printf("σ, digits  n  clean: gated (t alone)  6σ found: gated (t alone)  10σ found: gated (t alone)\n");
    for (const double sigma : {0.1, 0.3, 1.0, 3.0}) {
        for (int n = 4; n <= 7; ++n) {
            const Rates clean = rates(n, sigma, 0, sets, random);
            const Rates six = rates(n, sigma, 6, sets, random);
            const Rates ten = rates(n, sigma, 10, sets, random);
            std::printf("%9.1f  %d  %6.2f %% (%6.2f %%)      %6.2f %% (%6.2f %%)        %6.2f %% (%6.2f %%)\n", sigma,
                        n, 100 * clean.gated, 100 * clean.tAlone, 100 * six.gated, 100 * six.tAlone, 100 * ten.gated,
                        100 * ten.tAlone);
        }
    }
}
