// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/unreadable_reading.h"

#include <string>

#include "calc/number_text.h"

namespace calc::readings_file {

namespace {

std::optional<std::string> whyUnreadable(const char* name, const std::string& text, const NumberFormat& format)
{
    if (trimBlanks(text).empty())
        return std::string("нет значения ") + name;
    if (!TryParseValue(text, format))
        return name + std::string(" «") + text + "» не число";
    if (!TryParseStoredValue(text, format))
        return name + std::string(" «") + text + "» слишком велико";
    return std::nullopt;
}

}  // namespace

std::optional<ReadFailure> unreadableReading(const ReadingsFile& file, const NumberFormat& format)
{
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        const Reading& reading = file.readings[j];
        std::optional<std::string> why = whyUnreadable("U", reading.U, format);
        if (!why)
            why = whyUnreadable("I", reading.I, format);
        if (why)
            return ReadFailure{reading.line, "показание " + std::to_string(j + 1) + ": " + *why};
    }
    return std::nullopt;
}

}  // namespace calc::readings_file
