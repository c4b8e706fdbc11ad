// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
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

// Hands `take` each record of the text in turn, CRLF or LF, until it says
// to stop; a field outside quotes loses the spaces at its ends.  Once, so
// that reading takes time and memory in proportion to the text: no record
// is kept past the call that takes it.  Where a quote is not closed, the
// record it opens is not handed over; where a field grows past
// `maxFieldBytes`, the split stops there.
struct SplitEnd {
    int unclosedQuoteLine = 0;  // 0: every quote closed
    int tooLongLine = 0;        // 0: every field within the bytes
};
SplitEnd forEachRecord(std::string_view text, std::optional<char> delimiter, std::size_t maxFieldBytes,
                       const std::function<bool(const Record&)>& take);

}  // namespace calc::readings_file
