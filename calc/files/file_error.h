// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calc::files {

// What stood in the way of reading or writing a file.
enum class FileProblem {
    System,      // the system refused; the message gives its reason
    Folder,      // the path names a folder
    NotRegular,  // a pipe, a device or a socket: never opened
    TooLarge,
    ReadOnly,    // no permission to write it: replaced only when the user says so
    HardLinked,  // other names share it: written in place only when the user says so
};

// Why a file could not be read or written, in words, the system's reason
// included.
struct FileError {
    FileProblem problem = FileProblem::System;
    std::string message;
};

}  // namespace calc::files
