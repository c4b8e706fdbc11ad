// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/measurements.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calc/analysis/resolution.h"
#include "calc/number_text.h"

namespace calc::analysis {

namespace {

// Longer texts than this make the exact fit slow and say nothing more.
constexpr std::size_t longestExactText = 40;

// Gives the trimmed text with a point as its decimal separator, or an empty string past the limit.
// The length is taken after trimming, so 40 characters still pass and 41 do not.
std::string typedDecimal(std::string_view text, const NumberFormat& format)
{
    std::string typed(trimBlanks(text));
    if (typed.size() > longestExactText)
        return {};
    std::replace(typed.begin(), typed.end(), format.decimalSeparator, '.');
    return typed;
}

}  // namespace
Measurements readMeasurements(const Controls& form, const NumberFormat& format)
{
    Measurements result;
    const std::optional<std::int32_t> count = TryParseCount(form.text(countField()));
    if (!count)
        return result;
    result.m = *count;
    // An out-of-range count stays in m, but counted remains false and no row is read, so
    // everyRow() is false.
    if (result.m < 2 || result.m > maxRows)
        return result;
    result.counted = true;
    for (int k = 1; k <= result.m; ++k) {
        const std::string uText = form.text(voltageField(k));
        const std::string iText = form.text(currentField(k));
        const std::optional<double> u = TryParseStoredValue(uText, format);
        const std::optional<double> i = TryParseStoredValue(iText, format);
        // Skipping before the first push_back keeps all the vectors parallel: index j is the same
        // reading in each, and rows[j] its row. With m = 3 and row 2 unreadable, rows is {1, 3}
        // and n() is 2.
        if (!u || !i)
            continue;
        result.rows.push_back(k);
        result.U.push_back(*u);
        result.I.push_back(*i);
        // Dereferenced unchecked: this relies on readingResolution giving a value for every text
        // that TryParseStoredValue reads.
        result.resU.push_back(*readingResolution(uText, format));
        result.resI.push_back(*readingResolution(iText, format));
        result.typedU.push_back(typedDecimal(uText, format));
        result.typedI.push_back(typedDecimal(iText, format));
    }
    return result;
}

}  // namespace calc::analysis
