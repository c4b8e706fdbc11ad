// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc::readings_file {

// One line of a delimited text split into its fields (RFC 4180: a field in
// double quotes may hold the delimiter, line breaks and doubled quotes).
struct Record {
    int line = 0;  // where it begins, from 1
    std::vector<std::string> fields;
    std::vector<bool> quoted;
    // No text and no quotes: a blank line, or one of delimiters only.
    [[nodiscard]] bool blank() const;
};

// The delimiter of a text: ";" where one appears outside quotes, otherwise
// TAB where one does, otherwise "," where a number with a decimal point
// does; none otherwise (every line one field).
std::optional<char> delimiterOf(std::string_view text);

// The records of the text, CRLF or LF; a field outside quotes loses the
// spaces at its ends.  Nothing, and the line, where a quote is not closed.
struct Records {
    std::vector<Record> records;
    int unclosedQuoteLine = 0;  // 0: every quote closed
};
Records splitRecords(std::string_view text, std::optional<char> delimiter);

}  // namespace calc::readings_file
