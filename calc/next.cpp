// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/checked_math.h"
#include "calc/handlers.h"
#include "calc/number_text.h"

namespace calc {

namespace {

// The average of the non-empty cells of a chosen column as a four-decimal
// value, or nothing when every cell is empty.  A cell holding only blanks is
// not empty and fails to convert.
std::optional<std::int64_t> averageOfChosen(const Controls& form, ControlId (*cell)(int), const NumberFormat& format)
{
    double sum = 0;
    int count = 0;
    for (int p = 1; p <= maxPairs; ++p) {
        const std::string text = form.text(cell(p));
        if (text.empty())
            continue;
        const Extended value = ParseValue(text, format);
        // The value is not stored: it is added in extended precision, only
        // the sum is.
        sum = storeDouble(sum + value);
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return ScaleRound(divide(sum, count) * 10000);
}

void askForChosenValues(Controls& form)
{
    form.setVisible(lbOutPut2, true);
    form.setEnabled(bbRun2, true);
}

// Efficiency of each row in percent, as whole numbers: the voltage over the
// rounded average EMF.  All are computed before any is written.
void writeEfficiencies(Controls& form, std::int64_t averageEmf, const NumberFormat& format)
{
    const int m = ParseCount(form.text(countField()));
    if (m < 2 || m > maxRows)
        return;

    std::array<double, maxRows + 1> U{};
    for (int k = 1; k <= m; ++k)
        U[k] = storeDouble(ParseValue(form.text(voltageField(k)), format));

    std::array<std::int64_t, maxRows + 1> percent{};
    for (int k = 1; k <= m; ++k) {
        const double efficiency = storeDouble(divide(U[k], static_cast<Extended>(averageEmf)) * 100 * 10000);
        percent[k] = ScaleRound(efficiency);
    }
    for (int k = 1; k <= m; ++k)
        form.setText(efficiencyField(k), FormatNumber(static_cast<Extended>(percent[k]), format));
}

}  // namespace

void bbRun2Click(Controls& form, const NumberFormat& format)
{
    form.setVisible(lbOutPut2, false);
    form.setVisible(lbOutPut, false);
    form.setEnabled(bbRun2, false);

    const std::optional<std::int64_t> averageEmf = averageOfChosen(form, chosenEmfCell, format);
    if (!averageEmf) {
        askForChosenValues(form);
        return;
    }
    form.setText(averageEmfField(), showFourDecimal(*averageEmf, format));

    const std::optional<std::int64_t> averageResistance = averageOfChosen(form, chosenResistanceCell, format);
    if (!averageResistance) {
        askForChosenValues(form);
        return;
    }
    form.setText(averageResistanceField(), showFourDecimal(*averageResistance, format));

    // The factor 10000 of the two averages cancels: amperes from the rounded
    // averages.
    const std::int64_t shortCircuit =
        ScaleRound(divide(static_cast<Extended>(*averageEmf), static_cast<Extended>(*averageResistance)) * 10000);
    form.setText(shortCircuitField(), showFourDecimal(shortCircuit, format));

    writeEfficiencies(form, *averageEmf, format);

    form.setEnabled(bbRun2, false);
}

}  // namespace calc
