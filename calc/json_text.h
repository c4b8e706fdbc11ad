// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Strict JSON of a text: quotes and backslashes escaped, \n, \r and \t as
// such, other control characters as \u00XX, a byte that is not UTF-8 as
// U+FFFD, the rest as it is.
std::string jsonString(std::string_view text);

// The shortest text that reads back as the same double; null for none and
// for what JSON has no number for (an infinity, NaN).
std::string jsonNumber(const std::optional<double>& x);

inline std::string jsonBool(bool b)
{
    return b ? "true" : "false";
}

}  // namespace calc
