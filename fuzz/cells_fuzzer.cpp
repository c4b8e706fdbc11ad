// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary texts as the cells a spreadsheet keeps: a number cell shows
// exactly the digits typed; the resolution a file records of a reading is
// the place of its last digit; zeros put back down to a place leave the
// value as it was and end at that place.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/analysis/resolution.h"
#include "calc/number_text.h"
#include "calc/readings_file/recorded_resolution.h"
#include "calc/workbook/typed_number.h"
#include "fuzz/fuzz_require.h"

namespace {

// A number cell as a spreadsheet shows it in its format.
std::string shown(const calc::workbook::Cell& cell, char separator)
{
    const std::size_t point = cell.format.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(cell.format.size() - point - 1);
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, cell.number, std::chars_format::fixed, decimals);
    require(error == std::errc());
    std::string out(text, end);
    for (char& c : out)
        if (c == '.')
            c = separator;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const long place = -static_cast<long>(data[0] >> 3);  // 0 … -31
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const calc::workbook::Cell cell = calc::workbook::typedNumberCell(text, separator);
    if (cell.kind == calc::workbook::Cell::Kind::Number)
        require(shown(cell, separator) == text);
    else if (cell.kind == calc::workbook::Cell::Kind::Text)
        require(cell.text == text);
    else
        require(text.empty());

    const calc::NumberFormat comma{','};
    const std::optional<long> last = calc::analysis::readingLastPlace(text, comma);
    const std::string recorded = calc::readings_file::resolutionCell(text);
    require(recorded.empty() == !last);
    if (last)
        require(calc::readings_file::recordedPlace(recorded) == last);
    (void)calc::readings_file::recordedPlace(text);

    if (const auto restored = calc::readings_file::withZerosDownTo(text, place, separator)) {
        const calc::NumberFormat format{separator};
        require(calc::analysis::readingLastPlace(*restored, format) == place);
        const auto before = calc::TryParseValue(text, format);
        const auto after = calc::TryParseValue(*restored, format);
        require(before.has_value() && after.has_value() && *before == *after);
    }
    return 0;
}
