// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "calc/files/descriptor.h"
#include "calc/files/file_error.h"

namespace calc::files {

// Each open window keeps its last session in a file of its own, so that no
// window's readings replace another's: last.csv, last-2.csv … last-8.csv in
// one folder.  A window holds its slot with flock on a lock file beside it
// (last.lock, last-2.lock …) while it is open; a window that was killed
// leaves no lock behind, since the lock goes with the process.
inline constexpr int sessionSlots = 8;

class SessionSlot {
public:
    // The first slot no other window holds, the folder made where it is
    // missing; or why there is none.
    static std::variant<SessionSlot, FileError> claim(const std::string& folder);

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] int number() const { return number_; }

private:
    SessionSlot(Descriptor lock, std::string path, int number)
        : lock_(std::move(lock)),
          path_(std::move(path)),
          number_(number)
    {
    }

    Descriptor lock_;  // holds the flock
    std::string path_;
    int number_;
};

// The file of slot `number` (1 to sessionSlots) in `folder`.
std::string sessionFile(const std::string& folder, int number);

struct KeptSession {
    std::string path;
    int slot = 0;
    std::timespec modified{};
};

// The slots' files that exist, the newest first.
std::vector<KeptSession> keptSessions(const std::string& folder);

// Makes the folder and those above it that are missing, private to the
// user as XDG asks of a state folder.
std::variant<std::monostate, FileError> makeFolder(const std::string& folder);

}  // namespace calc::files
