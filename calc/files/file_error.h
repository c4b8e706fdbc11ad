// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "calc/text/text.h"

namespace calc::files {

// What stood in the way of reading or writing a file.
enum class FileProblem {
    System,      // the system refused; the message gives its reason
    Folder,      // the path names a folder
    NotRegular,  // a pipe, a device or a socket: never opened
    TooLarge,
    ReadOnly,        // no permission to write it: replaced only when the user says so
    HardLinked,      // other names share it: written in place only when the user says so
    FolderReadOnly,  // the file may be written but not its folder: in place only when the user says so
};

// Whether the user might allow what was refused (a read-only file, one
// with other hard links, one in a folder that cannot be written): a front
// end that cannot ask says it was refused, not that it failed.
inline bool refusedWithoutConsent(FileProblem problem)
{
    return problem == FileProblem::ReadOnly || problem == FileProblem::HardLinked ||
           problem == FileProblem::FolderReadOnly;
}

// Why a file could not be read or written, as a text of the catalogue, the
// system's reason included.
struct FileError {
    FileProblem problem = FileProblem::System;
    text::Message message;
};

// A refusal of the system: the text `id` with `args` and, last, the
// system's reason for `error`.
FileError systemError(text::Id id, std::vector<std::string> args = {}, int error = errno);

}  // namespace calc::files
