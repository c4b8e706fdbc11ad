// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/meters_table.h"
#include "calc/text/text.h"

#include <optional>
#include <string>

#include "calc/report/meter_kinds.h"
#include "calc/report/meter_reason.h"
#include "calc/report/shortened_cell.h"

namespace calc::report {

namespace {

// "1,5 %, предел 6 В" or "±(0,5 % + 2 ед.)", as typed.
std::string accuracyOf(const analysis::MeterEntry& entry, const std::string& unit)
{
    using text::Id;
    // An untyped entry gives an empty cell rather than a phrase with gaps in it.
    if (!entry.typed())
        return {};
    // The order of the pair must match the kind's phrase: class then range, or percent then
    // digits.
    const auto [first, second] = entry.fields();
    return text::say(
        text::message(wordsOf(entry.kind()).accuracy, {shortenedCell(first), shortenedCell(second), unit}));
}

}  // namespace

Table metersTable(const analysis::MeterEntries& entries, const analysis::MeterCheck& voltmeter,
                  const analysis::MeterCheck& ammeter, const NumberFormat& format)
{
    using text::Id;
    using text::say;
    Table table{{say(Id::columnMeter), say(Id::columnKind), say(Id::columnAccuracy), say(Id::columnInFit)}, {}};
    const auto row = [&](const std::string& name, const analysis::MeterEntry& entry, const analysis::MeterCheck& check,
                         const std::string& unit) {
        std::string state;
        switch (check.state) {
        case analysis::MeterState::Unset: state = say(Id::meterUnset); break;
        case analysis::MeterState::Ok: state = say(Id::meterCounted); break;
        case analysis::MeterState::Bad: state = say(Id::meterNotCounted); break;
        }
        // The reason joins the state in the same cell. This runs for counted meters too, since
        // meterReason also returns the warning about a class outside the standard series.
        if (const std::optional<std::string> reason = meterReason(check, unit.c_str(), format))
            state = say(text::message(Id::meterStateWhy, {state, *reason}));
        // An untyped meter keeps its row, with kind and accuracy blank and only the state filled
        // in.
        const std::string kind = !entry.typed() ? std::string() : say(wordsOf(entry.kind()).name);
        table.rows.push_back({name, kind, accuracyOf(entry, unit), state});
    };
    // Each meter goes in with its own check and unit; the unit is used for both the accuracy and
    // the reason.
    row(say(Id::voltmeter), entries.voltmeter, voltmeter, say(Id::volt));
    row(say(Id::ammeter), entries.ammeter, ammeter, say(Id::ampere));
    return table;
}

}  // namespace calc::report
