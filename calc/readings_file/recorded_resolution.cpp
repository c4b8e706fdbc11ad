// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/recorded_resolution.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "calc/analysis/resolution.h"
#include "calc/number_text.h"

namespace calc::readings_file {

namespace {

// Plain notation while it stays short; a spreadsheet reads "1e-20" too.
constexpr long plainPlaces = 15;

// Turns the place of a reading's last digit into a power of ten for a cell, and uses such a cell
// later to bring lost zeros back. A place is an exponent of ten: -2 for hundredths, 0 for units, 2
// for hundreds. resolutionCell writes the cell, recordedPlace reads the place from it, and
// withZerosDownTo pads a reading down to that place. The cells are read by their characters, not
// as floating point, so a place is exact. An empty text does not count as digits, which is how a
// missing part of a number is refused.
bool digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// The exponent after "e" or "E", or 0 without one; none where it is not
// a whole number of at most five digits.
std::optional<long> exponentOf(std::string_view text)
{
    if (text.empty())
        return 0L;
    text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    // "1e" and "1e+" fail here, as nothing is left after the sign. Five digits keep the value at
    // 99999 or less, so the sum below cannot overflow.
    if (!digits(text) || text.size() > 5)
        return std::nullopt;
    long value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

}  // namespace

std::string resolutionCell(const std::string& reading)
{
    const std::optional<long> place = analysis::readingLastPlace(reading, NumberFormat{','});
    if (!place)
        return {};
    if (*place >= 0 && *place <= plainPlaces)
        return "1" + std::string(static_cast<std::size_t>(*place), '0');
    // The final 1 takes the last place itself, so there is one zero fewer than places: -2 gives
    // "0,01" and -1 gives "0,1".
    if (*place < 0 && *place >= -plainPlaces)
        return "0," + std::string(static_cast<std::size_t>(-*place - 1), '0') + "1";
    // Beyond 15 places either way the cell is an exponent, such as "1e-20", which recordedPlace
    // reads back.
    return "1e" + std::to_string(*place);
}

std::optional<long> recordedPlace(const std::string& cell)
{
    const std::string_view text = trimBlanks(cell);
    const std::size_t exponentAt = text.find_first_of("eE");
    // substr throws for a start of npos, so a cell without an exponent passes an empty view
    // instead. As a length, in the line below, npos simply takes the whole text.
    const std::optional<long> exponent =
        exponentOf(exponentAt == std::string_view::npos ? std::string_view() : text.substr(exponentAt));
    const std::string_view mantissa = text.substr(0, exponentAt);
    const std::size_t separatorAt = mantissa.find_first_of(",.");
    const std::string_view whole = mantissa.substr(0, separatorAt);
    const std::string_view fraction =
        separatorAt == std::string_view::npos ? std::string_view() : mantissa.substr(separatorAt + 1);
    // A separator needs digits on both sides, so ",1" and "1," are refused.
    if (!exponent || !digits(whole) || (separatorAt != std::string_view::npos && !digits(fraction)))
        return std::nullopt;
    // One digit 1 among zeros: its place is the power of ten.
    const std::string all = std::string(whole) + std::string(fraction);
    if (all.find_first_not_of("01") != std::string::npos || std::count(all.begin(), all.end(), '1') != 1)
        return std::nullopt;
    // For "0,01" the digits are "001" and the 1 is at index 2, so 1 - 1 - 2 gives -2. For "1E-02"
    // the digits give 0 and the exponent adds -2.
    const auto one = static_cast<long>(all.find('1'));
    return static_cast<long>(whole.size()) - 1 - one + *exponent;
}

std::optional<std::string> withZerosDownTo(const std::string& reading, long place, char separator)
{
    // The sign is dropped from this view only for the digit checks; the result is built from the
    // reading with its sign.
    std::string_view text = trimBlanks(reading);
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t separatorAt = text.find(separator);
    const std::string_view whole = text.substr(0, separatorAt);
    const std::string_view fraction =
        separatorAt == std::string_view::npos ? std::string_view() : text.substr(separatorAt + 1);
    if (!digits(whole) || (separatorAt != std::string_view::npos && !digits(fraction)))
        return std::nullopt;
    const auto shown = static_cast<long>(fraction.size());
    // Zeros are added only after the separator, so a place of 0 or more has nothing to restore.
    // The upper bound keeps a cell such as "1e-99999" from asking for that many zeros.
    if (place >= 0 || -place <= shown || -place > plainPlaces)
        return std::nullopt;
    std::string restored(trimBlanks(reading));
    if (separatorAt == std::string_view::npos)
        restored += separator;
    // "0,2" shows one place, so going down to -2 adds 2 - 1 = 1 zero.
    return restored + std::string(static_cast<std::size_t>(-place - shown), '0');
}

}  // namespace calc::readings_file
