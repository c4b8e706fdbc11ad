// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/readings_table.h"
#include "calc/text/text.h"

#include "calc/report/shortened_cell.h"

namespace calc::report {

// Lists the form's voltage and current texts without judging whether they read as numbers; the
// measurements only say how many rows to visit. Rows keep their own numbers, so leaving out an
// empty row 2 gives 1, 3.
Table readingsTable(const Controls& form, const analysis::Measurements& measurements)
{
    Table table{
        {text::say(text::Id::columnNumber), text::say(text::Id::columnVoltage), text::say(text::Id::columnCurrent)},
        {}};
    const int m = measurements.counted ? measurements.m : maxRows;
    for (int k = 1; k <= m; ++k) {
        const std::string u = form.text(voltageField(k));
        const std::string i = form.text(currentField(k));
        // One filled field is enough to keep the row; the other cell is then passed on empty.
        if (!u.empty() || !i.empty())
            table.rows.push_back({std::to_string(k), shortenedCell(u), shortenedCell(i)});
    }
    return table;
}

}  // namespace calc::report
