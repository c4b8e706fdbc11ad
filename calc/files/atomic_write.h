// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "calc/files/file_error.h"

namespace calc::files {

// What the user allowed beyond an ordinary save.
struct WriteConsent {
    // A file without permission to write it is replaced all the same.
    bool replaceReadOnly = false;
    // A file with other hard links is written in place, through all its
    // names; a rename would leave the others with the old bytes.  So is one
    // whose folder this user may not write, where no temporary can go.
    bool writeInPlace = false;
    // Where a write in place keeps its journal (in_place_journal.h), so that
    // a kill halfway leaves the old bytes or the new, never a mixture; a
    // write there, and any save, first recovers one cut short.  Without
    // one, a write in place is not journaled.
    std::string journalFolder;
};

// Writes every file the program writes, whole or not at all:
// - a symbolic link is followed to the file it names, which is written;
// - the bytes go into a temporary file beside it (a short name, see
//   temporary_names.h), flushed to the disk, then renamed over it, and the
//   folder flushed too; on any failure the temporary is removed and an older
//   file stays as it was.  Temporaries a killed save left are removed;
// - a new file gets the mode the user's umask gives (the process umask is
//   never touched); a replaced one keeps its mode, and its owner and group
//   where the system lets it (always as root); its temporary is never
//   readable by more users than the file it replaces;
// - a target without write permission for this user (as root: without its
//   owner's) is refused with ReadOnly, and one with other hard links with
//   HardLinked, before anything is written, unless `consent` allows them;
//   one in a folder this user may not write, with FolderReadOnly, unless
//   `consent` allows writing in place;
// - a folder, a pipe, a device or a socket is refused without opening it.
std::variant<std::monostate, FileError> writeWholeFile(const std::string& path, std::string_view bytes,
                                                       const WriteConsent& consent = {});

}  // namespace calc::files
