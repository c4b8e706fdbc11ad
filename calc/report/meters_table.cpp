// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/meters_table.h"

#include <optional>
#include <string>

#include "calc/report/meter_reason.h"
#include "calc/report/shortened_cell.h"

namespace calc::report {

Table metersTable(const analysis::MeterEntries& entries, const analysis::MeterCheck& voltmeter,
                  const analysis::MeterCheck& ammeter, const NumberFormat& format)
{
    Table table{{"прибор", "класс точности, %", "предел", "в расчёте"}, {}};
    const auto row = [&](const char* name, const analysis::MeterEntry& entry, const analysis::MeterCheck& check,
                         const char* unit) {
        std::string state;
        switch (check.state) {
        case analysis::MeterState::Unset: state = "не задан"; break;
        case analysis::MeterState::Ok: state = "учтён"; break;
        case analysis::MeterState::Bad: state = "не учтён"; break;
        }
        if (const std::optional<std::string> reason = meterReason(check, unit, format))
            state += ": " + *reason;
        const std::string range = entry.range.empty() ? std::string() : shortenedCell(entry.range) + " " + unit;
        table.rows.push_back({name, shortenedCell(entry.accuracyClass), range, state});
    };
    row("вольтметр", entries.voltmeter, voltmeter, "В");
    row("амперметр", entries.ammeter, ammeter, "А");
    return table;
}

}  // namespace calc::report
