// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/unreadable_reading.h"

#include <string>

#include "calc/number_text.h"

namespace calc::readings_file {

namespace {

std::optional<text::Message> whyUnreadable(std::size_t row, const char* name, const std::string& value,
                                           const NumberFormat& format)
{
    const std::string reading = std::to_string(row);
    if (trimBlanks(value).empty())
        return text::message(text::Id::readingWithoutValue, {reading, name});
    if (!TryParseValue(value, format))
        return text::message(text::Id::readingNotNumber, {reading, name, value});
    if (!TryParseStoredValue(value, format))
        return text::message(text::Id::readingTooLarge, {reading, name, value});
    return std::nullopt;
}

}  // namespace

std::optional<ReadFailure> unreadableReading(const ReadingsFile& file, const NumberFormat& format)
{
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        const Reading& reading = file.readings[j];
        std::optional<text::Message> why = whyUnreadable(j + 1, "U", reading.U, format);
        if (!why)
            why = whyUnreadable(j + 1, "I", reading.I, format);
        if (why)
            return ReadFailure{reading.line, *why};
    }
    return std::nullopt;
}

}  // namespace calc::readings_file
