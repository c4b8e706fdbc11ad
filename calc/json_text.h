// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Strict JSON of a text, by the one rule every JSON the program writes
// follows (calc-script, the teacher's report, the page's core): a quote and
// a backslash escaped, the control characters JSON has a short escape for
// as \b \f \n \r \t, the others as \u00xx, a byte that is not part of
// valid UTF-8 as U+FFFD, the rest (UTF-8, "/" and DEL included) as it is.
// Where the text is valid UTF-8 this is what nlohmann::json's dump writes.
std::string jsonString(std::string_view text);

// The shortest text that reads back as the same double; null for none and
// for what JSON has no number for (an infinity, NaN).
std::string jsonNumber(const std::optional<double>& x);

inline std::string jsonBool(bool b)
{
    return b ? "true" : "false";
}

}  // namespace calc
