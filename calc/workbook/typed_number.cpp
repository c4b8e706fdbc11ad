// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/workbook/typed_number.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string_view>

#include "calc/shortest_text.h"

namespace calc::workbook {

namespace {

// The significant digits a spreadsheet keeps of a number.
constexpr std::size_t spreadsheetDigits = 15;
// The most decimals a number format shows.
constexpr std::size_t spreadsheetDecimals = 30;

bool allDigits(std::string_view text)
{
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

}  // namespace

Cell typedNumberCell(const std::string& text, char separator)
{
    if (text.empty())
        return {};
    std::string_view s = text;
    const bool negative = s[0] == '-';
    if (negative)
        s.remove_prefix(1);
    const std::size_t separatorAt = s.find(separator);
    const std::string_view whole = s.substr(0, separatorAt);
    const std::string_view fraction =
        separatorAt == std::string_view::npos ? std::string_view() : s.substr(separatorAt + 1);
    // Zeros before the first digit of the whole part would be lost: such a
    // text stays a text.
    const bool plain = !whole.empty() && allDigits(whole) && allDigits(fraction) &&
                       (separatorAt == std::string_view::npos || !fraction.empty()) &&
                       (whole.size() == 1 || whole[0] != '0');
    if (!plain)
        return Cell::ofText(text);
    const std::string digits = std::string(whole) + std::string(fraction);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant != std::string::npos && digits.size() - firstSignificant > spreadsheetDigits)
        return Cell::ofText(text);
    const std::string decimal = std::string(negative ? "-" : "") + std::string(whole) +
                                (fraction.empty() ? std::string() : "." + std::string(fraction));
    if (fraction.size() > spreadsheetDecimals)
        return Cell::ofText(text);
    double value = 0;
    std::istringstream reading(decimal);
    reading.imbue(std::locale::classic());
    if (!(reading >> value) || reading.peek() != std::char_traits<char>::eof())
        return Cell::ofText(text);
    // Shown in its format, the double must give the digits back: not so
    // for a value below the doubles' normal range.
    if (fixedText(value, static_cast<int>(fraction.size())) != decimal)
        return Cell::ofText(text);
    return Cell::ofNumber(value, fraction.empty() ? "0" : "0." + std::string(fraction.size(), '0'));
}

}  // namespace calc::workbook
