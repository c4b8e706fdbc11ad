// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace calc::readings_file {

// Why a file could not be read or written, in words, the system's reason
// included.
struct FileError {
    std::string message;
};

// The bytes of a regular file of at most `limit` bytes; a larger one, a
// folder, a device or a file that cannot be opened is an error.
std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit);

// Writes the bytes whole or not at all: into a temporary file beside the
// target, flushed to the disk, then renamed over it; on any failure the
// temporary file is removed and an older file stays as it was.  A target
// that is a folder or no regular file is refused.
std::variant<std::monostate, FileError> writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace calc::readings_file
