// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/reading_rows.h"
#include "calc/text/text.h"

#include <cmath>
#include <optional>

#include "calc/analysis/outliers.h"
#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"
#include "calc/report/shortened_cell.h"

namespace calc::report {

namespace {

const std::string none = "—";

std::string residualText(const std::optional<long double>& residual, char separator)
{
    const std::optional<double> stored = residual ? tryStoreDouble(*residual) : std::nullopt;
    return stored ? analysis::readableAtPlace(*stored, -4, separator) : none;
}

std::string tText(const std::optional<long double>& t, char separator)
{
    if (!t)
        return none;
    if (std::isinf(*t))
        return *t > 0 ? "∞" : "−∞";
    const std::optional<double> stored = tryStoreDouble(*t);
    return stored ? analysis::readableAtPlace(*stored, -2, separator) : none;
}

}  // namespace

std::vector<std::string> readingColumns()
{
    using text::Id;
    using text::say;
    return {say(Id::columnInFit), say(Id::columnVoltage), say(Id::columnCurrent), say(Id::columnResidual), "t"};
}

std::vector<ReadingRow> readingRows(const analysis::Analysis& analysis, const Controls& form,
                                    const NumberFormat& format)
{
    const char separator = format.decimalSeparator;
    std::vector<ReadingRow> rows;
    const analysis::Measurements& all = analysis.measurements;
    for (std::size_t j = 0; j < analysis.readings.size() && j < all.rows.size(); ++j) {
        const analysis::ReadingResult& reading = analysis.readings[j];
        ReadingRow row;
        row.row = reading.row;
        row.included = reading.included;
        row.suspect = reading.suspect;
        row.cells = {std::to_string(reading.row), shortenedCell(form.text(voltageField(reading.row))),
                     shortenedCell(form.text(currentField(reading.row))), residualText(reading.residual, separator),
                     tText(reading.t, separator)};
        using text::Id;
        using text::message;
        row.note = text::say(message(Id::lastDigitsWorth, {analysis::significantDigits(all.resU[j], 1, separator),
                                                           analysis::significantDigits(all.resI[j], 1, separator)}));
        if (reading.suspect && reading.t)
            row.note +=
                "\n" + text::say(message(
                           Id::suspectReading,
                           {tText(std::fabs(*reading.t), separator),
                            analysis::readableAtPlace(analysis::suspectThreshold(analysis.fit->n), -2, separator)}));
        if (!reading.included)
            row.note += "\n" + text::say(Id::notInFit);
        rows.push_back(std::move(row));
    }
    return rows;
}

Table readingsReportTable(const analysis::Analysis& analysis, const Controls& form, const NumberFormat& format)
{
    using text::Id;
    using text::say;
    Table table{{say(Id::columnNumber), say(Id::columnVoltage), say(Id::columnCurrent), say(Id::columnResidual), "t",
                 say(Id::columnInFit)},
                {}};
    const std::vector<ReadingRow> rows = readingRows(analysis, form, format);
    const int m = analysis.measurements.counted ? analysis.measurements.m : maxRows;
    for (int k = 1; k <= m; ++k) {
        const std::string u = form.text(voltageField(k));
        const std::string i = form.text(currentField(k));
        if (u.empty() && i.empty())
            continue;
        std::vector<std::string> cells{std::to_string(k), shortenedCell(u), shortenedCell(i), none, none, none};
        for (const ReadingRow& row : rows) {
            if (row.row != k)
                continue;
            cells[3] = row.cells[3];
            cells[4] = row.cells[4];
            cells[5] =
                say(row.suspect ? (row.included ? Id::yesSuspect : Id::noSuspect) : (row.included ? Id::yes : Id::no));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace calc::report
