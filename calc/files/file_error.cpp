// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/file_error.h"

#include <cstring>

namespace calc::files {

// Builds a System error whose message arguments end with strerror's text for the given errno
// value.
FileError systemError(text::Id id, std::vector<std::string> args, int error)
{
    args.emplace_back(std::strerror(error));
    return {FileProblem::System, text::message(id, std::move(args))};
}

}  // namespace calc::files
