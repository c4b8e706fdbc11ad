// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/results_table.h"

#include <cmath>
#include <optional>

#include "calc/analysis/rounded_result.h"
#include "calc/report/result_text.h"

namespace calc::report {

namespace {

using analysis::Quantity;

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

ResultRow rowOf(const std::string& name, const std::optional<Quantity>& q, const NumberFormat& format)
{
    const char separator = format.decimalSeparator;
    if (!q)
        return {name, {none, none, none, none, none, none}};
    const std::string value = shownValue(*q, format);
    return {name,
            {value, uncertainty(q->uA, separator), uncertainty(q->uB, separator), uncertainty(q->u, separator),
             degreesOfFreedom(q->dof), q->k ? analysis::significantDigits(*q->k, 4, separator) : none}};
}

std::string escapedHtml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> resultColumns()
{
    return {"величина", "значение", "u_A", "u_B", "u", "ν_eff", "k"};
}

std::vector<ResultRow> resultRows(const analysis::Analysis& analysis, const NumberFormat& format)
{
    if (analysis.status != analysis::Status::Ok)
        return {};
    std::vector<ResultRow> rows = {
        rowOf("E, В", analysis.E, format),
        rowOf("r, Ом", analysis.r, format),
        rowOf("Iкз, А", analysis.Isc, format),
        rowOf("Pmax, Вт", analysis.Pmax, format),
    };
    rows.push_back({"R²", {analysis.R2 ? analysis::roundedAtPlace(static_cast<double>(*analysis.R2), -5,
                                                                  format.decimalSeparator)
                                       : none}});
    rows.push_back({"точек", {std::to_string(analysis.fitted.n())}});
    return rows;
}

Table resultsTable(const analysis::Analysis& analysis, const NumberFormat& format)
{
    Table table{resultColumns(), {}};
    for (const ResultRow& row : resultRows(analysis, format)) {
        std::vector<std::string> cells{row.quantity};
        cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::string tabSeparated(const std::vector<ResultRow>& rows)
{
    std::string out;
    const std::vector<std::string> columns = resultColumns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        out += (c > 0 ? "\t" : "") + columns[c];
    out += '\n';
    for (const ResultRow& row : rows) {
        out += row.quantity;
        for (const std::string& cell : row.cells)
            out += '\t' + cell;
        out += '\n';
    }
    return out;
}

std::string htmlTable(const std::vector<ResultRow>& rows)
{
    std::string out = "<table>\n<tr>";
    for (const std::string& column : resultColumns())
        out += "<th>" + escapedHtml(column) + "</th>";
    out += "</tr>\n";
    for (const ResultRow& row : rows) {
        out += "<tr><td>" + escapedHtml(row.quantity) + "</td>";
        for (const std::string& cell : row.cells)
            out += "<td>" + escapedHtml(cell) + "</td>";
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

}  // namespace calc::report
