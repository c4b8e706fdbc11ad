// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/results_table.h"
#include "calc/text/text.h"

#include <cmath>
#include <optional>

#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"
#include "calc/report/quantity_names.h"
#include "calc/report/result_text.h"

namespace calc::report {

namespace {

using analysis::Estimate;

const std::string none = "—";
constexpr long double maxShownDof = 1000;

std::string uncertainty(const std::optional<long double>& u, char separator)
{
    return u ? analysis::significantDigits(*u, 2, separator) : none;
}

std::string degreesOfFreedom(const std::optional<long double>& dof)
{
    if (!dof)
        return none;
    // Beyond a thousand degrees of freedom the coverage factor is the normal
    // one to three digits.
    if (!(*dof <= maxShownDof))
        return "∞";
    return std::to_string(static_cast<int>(std::floor(*dof)));
}

std::string intervalCell(const Estimate& q, const analysis::MonteCarloQuantity& mc, const NumberFormat& format)
{
    const std::optional<double> value = tryStoreDouble(q.value);
    const std::optional<double> low = tryStoreDouble(mc.result.low);
    const std::optional<double> high = mc.result.high ? tryStoreDouble(*mc.result.high) : std::nullopt;
    if (!value || !low || (mc.result.high && !high))
        return none;
    return analysis::intervalResult(*value, *low, high, format).value_or(none);
}

// The Monte Carlo of one quantity: none yet, or its results where it has
// any for the quantity.
using MonteCarloOf = std::optional<std::optional<analysis::MonteCarloQuantity>>;

ResultRow rowOf(const std::string& name, const std::optional<Estimate>& q, const MonteCarloOf& mc,
                const NumberFormat& format)
{
    const char separator = format.decimalSeparator;
    if (!q)
        return {name, {none, none, none, none, none, none, none}};
    std::string value = shownValue(*q, format);
    std::string interval = monteCarloPending;
    if (mc) {
        interval = none;
        if (*mc) {
            value = resultText(*q, **mc, format).value_or(value);
            interval = intervalCell(*q, **mc, format);
        }
    }
    return {
        name,
        {value, interval, uncertainty(q->uA, separator), uncertainty(q->uB, separator), uncertainty(q->u, separator),
         degreesOfFreedom(q->dof), q->k ? analysis::significantDigits(*q->k, 4, separator) : none}};
}

}  // namespace

std::vector<std::string> resultColumns()
{
    using text::Id;
    using text::say;
    return {say(Id::columnQuantity), say(Id::columnValue), say(Id::columnMonteCarlo), "u_A", "u_B", "u", "ν_eff", "k"};
}

std::vector<ResultRow> resultRows(const analysis::Analysis& analysis,
                                  const std::optional<analysis::LineMonteCarlo>& monteCarlo, const NumberFormat& format)
{
    if (analysis.status != analysis::Status::Ok)
        return {};
    std::vector<ResultRow> rows;
    for (const analysis::Quantity q : analysis::allQuantities) {
        const MonteCarloOf mc = monteCarlo ? MonteCarloOf(monteCarlo->of(q)) : std::nullopt;
        rows.push_back(rowOf(quantityHeading(q), analysis.estimate(q), mc, format));
    }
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
        std::vector<std::string> cells{row.quantity};
        cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace calc::report
