// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/unreadable_reading.h"

#include <string>

#include "calc/analysis/reading_text.h"

namespace calc::readings_file {

// Goes through the readings in file order and stops at the first bad cell, asking about U before
// I. The message gets the row counted from 1, while the failure carries the line stored with the
// reading.
std::optional<ReadFailure> unreadableReading(const ReadingsFile& file, const NumberFormat& format)
{
    for (std::size_t j = 0; j < file.readings.size(); ++j) {
        const Reading& reading = file.readings[j];
        const int row = static_cast<int>(j) + 1;
        std::optional<text::Message> why = analysis::whyUnreadable(row, "U", reading.U, format);
        if (!why)
            why = analysis::whyUnreadable(row, "I", reading.I, format);
        if (why)
            return ReadFailure{reading.line, *why};
    }
    return std::nullopt;
}

}  // namespace calc::readings_file
