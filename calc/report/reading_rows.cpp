// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/reading_rows.h"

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
    return {"в расчёте", "U, В", "I, А", "остаток, В", "t"};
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
        row.note = "цена последней цифры: U " + analysis::significantDigits(all.resU[j], 1, separator) + " В, I " +
                   analysis::significantDigits(all.resI[j], 1, separator) + " А";
        if (reading.suspect && reading.t)
            row.note += "\nподозрительное показание: |t| = " + tText(std::fabs(*reading.t), separator) + " больше " +
                        analysis::readableAtPlace(analysis::suspectThreshold(analysis.fit->n), -2, separator) +
                        " (критерий Стьюдента с поправкой Бонферрони, 5 % на весь набор)";
        if (!reading.included)
            row.note += "\nне входит в расчёт";
        rows.push_back(std::move(row));
    }
    return rows;
}

Table readingsReportTable(const analysis::Analysis& analysis, const Controls& form, const NumberFormat& format)
{
    Table table{{"№", "U, В", "I, А", "остаток, В", "t", "в расчёте"}, {}};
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
            cells[5] = std::string(row.included ? "да" : "нет") + (row.suspect ? ", подозрительное" : "");
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace calc::report
