// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/reading_text.h"

#include <string>

#include "calc/number_text.h"

namespace calc::analysis {

// Checks a typed reading for emptiness, then syntax, then range, and the first check to fail picks
// the message. The order matters: a number too large to store has already passed as a number, so
// it is not reported as unreadable.
std::optional<text::Message> whyUnreadable(int row, const char* quantity, std::string_view value,
                                           const NumberFormat& format)
{
    const std::string reading = std::to_string(row);
    const std::string typed(value);
    if (trimBlanks(value).empty())
        return text::message(text::Id::readingWithoutValue, {reading, quantity});
    if (!TryParseValue(value, format))
        return text::message(text::Id::readingNotNumber, {reading, quantity, typed});
    if (!TryParseStoredValue(value, format))
        return text::message(text::Id::readingTooLarge, {reading, quantity, typed});
    return std::nullopt;
}

}  // namespace calc::analysis
