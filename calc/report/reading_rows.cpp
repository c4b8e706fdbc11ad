// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/reading_rows.h"
#include "calc/analysis/reading_text.h"
#include "calc/text/text.h"

#include <cmath>
#include <optional>

#include "calc/analysis/outliers.h"
#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"
#include "calc/report/shortened_cell.h"

namespace calc::report {

namespace {

// Builds the rows of readings for two views: `readingRows` gives cells with notes and flags, and
// `readingsReportTable` reshapes those rows for a report. Typed texts come from the form, computed
// values from the analysis, and the two are joined by row number. Rows whose text did not read
// have no entry in the analysis and are filled in from the form alone. This dash stands wherever a
// value is absent.
const std::string none = "—";

std::string residualText(const std::optional<Extended>& residual, char separator)
{
    // A residual that `tryStoreDouble` cannot deliver as a double shows the same dash as a missing
    // one.
    const std::optional<double> stored = residual ? tryStoreDouble(*residual) : std::nullopt;
    return stored ? analysis::readableAtPlace(*stored, -4, separator) : none;
}

std::string tText(const std::optional<Extended>& t, char separator)
{
    if (!t)
        return none;
    // Tested before the conversion, so that an infinite t keeps its sign and never reaches the
    // digit formatting.
    if (isInfinite(*t))
        return *t > 0 ? "∞" : "−∞";
    // Three digits say how far past the bound a reading lies; more only
    // widen the column.
    const std::optional<double> stored = tryStoreDouble(*t);
    return stored ? analysis::significantDigits(*stored, 3, separator) : none;
}

// A row of the count whose U or I does not read: kept, with why.
ReadingRow unreadableRow(int k, const Controls& form, const NumberFormat& format)
{
    ReadingRow row;
    row.row = k;
    row.included = false;
    row.readable = false;
    // The message takes the residual's place, at index 3, and t gets the dash, so the row keeps
    // the five cells of a readable one.
    row.cells = {std::to_string(k), shortenedCell(form.text(voltageField(k))),
                 shortenedCell(form.text(currentField(k))), text::say(text::Id::readingUnreadable), none};
    for (const auto& [name, field] : {std::pair{"U", voltageField(k)}, std::pair{"I", currentField(k)}})
        if (const std::optional<text::Message> why = analysis::whyUnreadable(k, name, form.text(field), format))
            row.note += (row.note.empty() ? "" : "\n") + text::say(*why);
    return row;
}

// A reading that reads: its cells, and what there is to say of it.
ReadingRow readingRow(const analysis::Analysis& analysis, std::size_t j, const Controls& form,
                      const NumberFormat& format)
{
    const char separator = format.decimalSeparator;
    const analysis::Measurements& all = analysis.measurements;
    // `j` indexes `readings`, `resU` and `resI` alike, whereas the form's fields are addressed by
    // the row number `reading.row`. The two differ once a row is skipped.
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
    // t is optional and is dereferenced below, hence the second test. `analysis.fit` is
    // dereferenced too, which relies on a suspect reading occurring only when there is a fit.
    if (reading.suspect && reading.t)
        row.note +=
            "\n" +
            text::say(message(Id::suspectReading,
                              {tText(magnitudeOf(*reading.t), separator),
                               analysis::readableAtPlace(analysis::suspectThreshold(analysis.fit->n), -2, separator)}));
    if (!reading.included)
        row.note += "\n" + text::say(Id::notInFit);
    return row;
}

}  // namespace

// The headings match the five entries of `ReadingRow::cells` by position, so a change of order
// must be made in both.
std::vector<std::string> readingColumns()
{
    using text::Id;
    using text::say;
    return {say(Id::columnInFit), say(Id::columnVoltage), say(Id::columnCurrent), say(Id::columnResidual), "t"};
}

std::vector<ReadingRow> readingRows(const analysis::Analysis& analysis, const Controls& form,
                                    const NumberFormat& format)
{
    std::vector<ReadingRow> rows;
    const analysis::Measurements& all = analysis.measurements;
    std::size_t j = 0;
    // Without a count the loop does not run and the list is empty.
    for (int k = 1; all.counted && k <= all.m; ++k) {
        // `k` walks the form's rows and `j` the readable readings, advancing only on a match; this
        // needs `all.rows` in ascending order. With m = 4 and rows {1, 2, 4}, k = 3 matches
        // nothing and is listed as unreadable if it holds text, then k = 4 takes j = 2.
        if (j < all.rows.size() && j < analysis.readings.size() && all.rows[j] == k)
            rows.push_back(readingRow(analysis, j++, form, format));
        else if (!form.text(voltageField(k)).empty() || !form.text(currentField(k)).empty())
            rows.push_back(unreadableRow(k, form, format));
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
    // With no count every form row is looked at, though `readingRows` then returns nothing, so the
    // computed cells keep their dashes.
    const int m = analysis.measurements.counted ? analysis.measurements.m : maxRows;
    for (int k = 1; k <= m; ++k) {
        const std::string u = form.text(voltageField(k));
        const std::string i = form.text(currentField(k));
        if (u.empty() && i.empty())
            continue;
        std::vector<std::string> cells{std::to_string(k), shortenedCell(u), shortenedCell(i), none, none, none};
        // Matched by row number, as positions in `rows` shift when an empty row is left out.
        for (const ReadingRow& row : rows) {
            if (row.row != k)
                continue;
            // Indexes 3 and 4 hold the residual and t in both layouts. For an unreadable row,
            // index 3 brings over the message that it does not read.
            cells[3] = row.cells[3];
            cells[4] = row.cells[4];
            // An unreadable row is neither suspect nor included, so it gets the plain "no".
            cells[5] =
                say(row.suspect ? (row.included ? Id::yesSuspect : Id::noSuspect) : (row.included ? Id::yes : Id::no));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}  // namespace calc::report
