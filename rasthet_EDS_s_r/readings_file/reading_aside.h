// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "calc/files/file_error.h"
#include "calc/readings_file/readings_file.h"

namespace gui {

// A readings file read and taken apart on a thread of its own while the
// window's event loop goes on without the user's input: a file of
// megabytes neither freezes the window's paint nor keeps a signal from
// ending the program.  What the file holds, or why it cannot be read; or
// nothing where the program is ending meanwhile, and then the reading is
// left to end with it.
using ReadOutcome =
    std::variant<calc::readings_file::ReadingsFile, calc::files::FileError, calc::readings_file::ReadFailure>;
std::optional<ReadOutcome> readAside(const std::string& path, char separator);

}  // namespace gui
