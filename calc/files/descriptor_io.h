// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc::files {

// All of `bytes` at the descriptor's offset; false (errno set) where the
// system refused.
bool writeAll(int fd, std::string_view bytes);

// Every byte of the open regular file, from its start; nothing (errno set)
// where reading failed.
std::optional<std::string> readAll(int fd);

// A rename or an unlink is on the disk once its folder is.  A file system
// that cannot flush a folder has nothing to flush there.
void flushFolder(const std::string& folder);

}  // namespace calc::files
