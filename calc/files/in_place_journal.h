// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "calc/files/descriptor.h"
#include "calc/files/file_error.h"

namespace calc::files {

// A write in place through a file's hard links (atomic_write.h) overwrites
// the bytes every name shares: a kill halfway would leave the new bytes'
// start before the old tail, cut inside a character.  So before it begins,
// the file's old bytes, with the new bytes' length and hash, go into an
// entry of a journal folder, on the disk; once the new bytes are, the
// entry goes.  A write that was cut short leaves its entry, and recovering
// it keeps the new bytes where they are whole, and otherwise writes the old
// ones back in place, through every name.  One lock file in the folder
// keeps a recovery off an entry whose write is still going on in another
// window.
class InPlaceWrite {
public:
    // The entry of the open file `fd` (the file `path`, of status `status`)
    // written, before `newBytes` are; or why not, and then nothing may be
    // written.
    static std::variant<InPlaceWrite, FileError> begin(const std::string& journalFolder, const std::string& path,
                                                       int fd, const struct stat& status, std::string_view newBytes);
    InPlaceWrite(InPlaceWrite&& other) noexcept
        : lock_(std::move(other.lock_)),
          folder_(std::move(other.folder_)),
          entry_(std::exchange(other.entry_, {}))
    {
    }
    InPlaceWrite& operator=(InPlaceWrite&&) = delete;
    InPlaceWrite(const InPlaceWrite&) = delete;
    InPlaceWrite& operator=(const InPlaceWrite&) = delete;
    // A write that did not end whole is recovered at once: the old bytes
    // back, the entry gone.
    ~InPlaceWrite();

    // The new bytes are on the disk: the entry goes.
    void end();

private:
    InPlaceWrite(Descriptor lock, std::string folder, std::string entry)
        : lock_(std::move(lock)),
          folder_(std::move(folder)),
          entry_(std::move(entry))
    {
    }

    Descriptor lock_;  // the journal's lock, held while the write goes on
    std::string folder_;
    std::string entry_;  // empty once ended
};

// Recovers every entry of the journal no write holds (at a window's start).
void recoverInPlaceWrites(const std::string& journalFolder);
// Recovers the entry of the file `path` only, if it has one (before the
// file is opened or saved).
void recoverInPlaceWrite(const std::string& journalFolder, const std::string& path);

}  // namespace calc::files
