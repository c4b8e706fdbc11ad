// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/results_table.h"
#include "calc/text/text.h"

#include <cmath>
#include <optional>

#include "calc/analysis/rounded_result.h"
#include "calc/report/quantity_names.h"
#include "calc/report/result_text.h"

namespace calc::report {

namespace {

using analysis::Estimate;

const std::string none = "—";
const Extended maxShownDof = 1000;

std::string uncertainty(const std::optional<Extended>& u, char separator)
{
    // Two significant digits, and "—" where the budget has no such part.
    return u ? analysis::significantDigits(*u, 2, separator) : none;
}

// ν_eff rounded down, never claiming more degrees of freedom than there
// are: to a tenth below 10, where a tenth still moves k ("1,4"), whole up
// to 1 000, and "∞" beyond, where k is the normal one to three digits.
std::string degreesOfFreedom(const std::optional<Extended>& dof, char separator)
{
    if (!dof)
        return none;
    // The negated comparison also sends NaN and infinity to "∞", so neither reaches the casts to
    // int below, where the conversion would be undefined.
    if (!(*dof <= maxShownDof))
        return "∞";
    if (*dof < 10) {
        // Counting whole tenths keeps the rounding downward: 9.99 gives 99 and is shown as "9,9",
        // where ordinary rounding to one decimal would give "10,0".
        const auto tenths = static_cast<int>(roundedDown(*dof * 10));
        return std::to_string(tenths / 10) + separator + std::to_string(tenths % 10);
    }
    return std::to_string(static_cast<int>(roundedDown(*dof)));
}

// The Monte Carlo of one quantity: none yet, or its results where it has
// any for the quantity.
using MonteCarloOf = std::optional<std::optional<analysis::MonteCarloQuantity>>;

ResultRow rowOf(const analysis::Analysis& analysis, analysis::Quantity q, const MonteCarloOf& mc,
                const NumberFormat& format)
{
    const char separator = format.decimalSeparator;
    const std::string name = quantityHeading(q);
    const std::optional<Estimate>& estimate = analysis.estimate(q);
    // A quantity without an estimate keeps its row, filled with "—". One is taken off the number
    // of columns because the name is held apart from the cells.
    if (!estimate)
        return {name, std::vector<std::string>(resultColumns().size() - 1, none)};
    std::string value = shownValue(analysis, q, format);
    // There are three states: an empty `mc` leaves "…", a filled one with nothing inside gives
    // "—", and one with results gives the interval's text.
    std::string interval = monteCarloPending;
    if (mc) {
        interval = none;
        if (*mc) {
            // Falls back on the value already shown, so a finished Monte Carlo can't blank the
            // cell.
            value = resultText(analysis, q, **mc, format).value_or(value);
            interval = intervalText(analysis, q, **mc, format).value_or(none);
        }
    }
    // The cells are matched to headings by position alone: their order must be that of
    // resultColumns() after its first entry, and a new column has to be added in both.
    return {name,
            {value, interval, uncertainty(estimate->uA, separator), uncertainty(estimate->uRes, separator),
             uncertainty(estimate->uMeters, separator), uncertainty(estimate->u, separator),
             degreesOfFreedom(estimate->dof, separator),
             estimate->k ? analysis::significantDigits(*estimate->k, 4, separator) : none}};
}

}  // namespace

std::vector<std::string> resultColumns()
{
    using text::Id;
    using text::say;
    // The first heading belongs to ResultRow::quantity and the rest to its cells. rowOf takes the
    // length of its "—" rows from this list.
    return {say(Id::columnQuantity),
            say(Id::columnValue),
            say(Id::columnMonteCarlo),
            "u_A",
            say(Id::columnFromResolution),
            say(Id::columnFromMeters),
            "u",
            "ν_eff",
            say(Id::columnCoverageFactor)};
}

std::vector<ResultRow> resultRows(const analysis::Analysis& analysis,
                                  const std::optional<analysis::LineMonteCarlo>& monteCarlo, const NumberFormat& format)
{
    if (analysis.status != analysis::Status::Ok)
        return {};
    std::vector<ResultRow> rows;
    for (const analysis::Quantity q : analysis::allQuantities) {
        // The outer optional is filled as soon as there is a Monte Carlo, even if it has nothing
        // for this quantity; without that, the row would show "…" as if it were still running.
        const MonteCarloOf mc = monteCarlo ? MonteCarloOf(monteCarlo->of(q)) : std::nullopt;
        rows.push_back(rowOf(analysis, q, mc, format));
    }
    // This row and the next have a single cell, so they are shorter than the headings; code that
    // reads cells by column must check the row's size. Place -5 gives R² five decimals.
    rows.push_back(
        {"R²",
         {analysis.R2 ? analysis::roundedAtPlace(static_cast<double>(*analysis.R2), -5, format.decimalSeparator)
                      : none}});
    rows.push_back({text::say(text::Id::rowPoints), {std::to_string(analysis.fitted.n())}});
    return rows;
}

Table resultsTable(const analysis::Analysis& analysis, const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                   const NumberFormat& format)
{
    Table table{resultColumns(), {}};
    for (const ResultRow& row : resultRows(analysis, monteCarlo, format)) {
        // The name goes back in front as the first cell, which lines the row up with
        // resultColumns().
        std::vector<std::string> cells{row.quantity};
        cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace calc::report
