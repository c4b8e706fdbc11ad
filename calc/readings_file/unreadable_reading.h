// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/number_format.h"
#include "calc/readings_file/readings_file.h"

namespace calc::readings_file {

// The first reading of the file that is empty or does not read as a number
// in `format`, with its line and why; nothing where every one reads.  An
// analysis leaves such a reading out, which a report of the file must not
// do silently.
std::optional<ReadFailure> unreadableReading(const ReadingsFile& file, const NumberFormat& format);

}  // namespace calc::readings_file
