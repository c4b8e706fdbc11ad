// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "calc/files/file_error.h"

namespace calc::files {

// The bytes of a regular file of at most `limit` bytes; a larger one, a
// folder, a pipe, a device or a file that cannot be opened is an error.  A
// pipe is never opened, so nothing waits for a writer.
std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit);

// "файл больше 64 МБ" for a limit of 64 MiB.
text::Message tooLargeMessage(std::size_t limit);

}  // namespace calc::files
