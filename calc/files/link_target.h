// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

#include "calc/files/file_error.h"

namespace calc::files {

// The file a path names once every symbolic link in its last part is
// followed, the link's own folder taken for a relative one; the path itself
// where it is no link.  A link to nothing gives the name it points to, so
// that a save creates the file there.
std::variant<std::string, FileError> linkTarget(const std::string& path);

// The folder a path lies in: "." for a bare name, "/" at the root.
std::string folderOf(const std::string& path);

}  // namespace calc::files
