// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/meter_kinds.h"

#include "calc/analysis/meter_check.h"
#include "calc/number_text.h"

namespace calc::report {

using analysis::MeterKind;

// Turns a code into its meter kind by scanning the meterKinds rows, and joins the standard classes
// into one text.
std::optional<MeterKind> kindOfCode(std::string_view code)
{
    for (const MeterKindWords& words : meterKinds)
        if (code == words.code)
            return words.kind;
    return std::nullopt;
}

std::string standardClassesText(char decimalSeparator)
{
    std::string out;
    // The "; " keeps the classes apart even when the decimal separator is a comma.
    for (const double gamma : analysis::standardClasses)
        out += (out.empty() ? "" : "; ") + FormatNumber(gamma, NumberFormat{decimalSeparator});
    return out;
}

}  // namespace calc::report
