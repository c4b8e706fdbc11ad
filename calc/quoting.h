// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The text of a double-quoted script string starting at text[pos], with
// \" \\ \t \n \r and \xHH unescaped; pos is moved past the closing quote.
// Nothing when the string is malformed.
std::optional<std::string> unquote(std::string_view text, std::size_t& pos);

// `text` double-quoted for the transcript: the same escapes, other bytes
// below 32 as \xHH in lower-case hex.
std::string quote(std::string_view text);

}  // namespace calc
