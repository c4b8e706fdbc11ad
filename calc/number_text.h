// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/number_format.h"

// Converting field texts to numbers and numbers to field texts.
namespace calc {

// The text without the characters of code 32 or below at either end.
std::string_view trimBlanks(std::string_view text);

// A signed 32-bit integer in decimal, or in hexadecimal after "$", "x" or
// "0x"; EConvertError otherwise.
std::int32_t ParseCount(std::string_view text);

// The same integer, or nothing where ParseCount raises: for callers to whom
// a text that is no count is an ordinary state, such as the empty field of a
// window just opened.
std::optional<std::int32_t> TryParseCount(std::string_view text);

// The number a text holds, correctly rounded to extended precision:
// EConvertError when the text is not a number or overflows the extended range.
// A caller that stores the value rounds it with storeDouble, which raises
// EOverflow beyond the double range; a caller that only adds it in does not.
Extended ParseValue(std::string_view text, const NumberFormat& format);

// The same number, or nothing where ParseValue raises.
std::optional<Extended> TryParseValue(std::string_view text, const NumberFormat& format);

// The number stored as a double, or nothing where ParseValue or storeDouble
// would raise: for readers to whom an empty or unreadable field, or one out
// of range, is an ordinary state.
std::optional<double> TryParseStoredValue(std::string_view text, const NumberFormat& format);

// The general format with 15 significant digits: plain notation for decimal
// exponents -3..15, otherwise d,dddE±n.
std::string FormatNumber(Extended x, const NumberFormat& format);

// A four-decimal value (the quantity times 10000) as the text of the quantity.
std::string showFourDecimal(std::int64_t value, const NumberFormat& format);

}  // namespace calc
