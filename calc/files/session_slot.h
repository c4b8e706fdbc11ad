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
//
// A slot's file is a session some window kept, and stays offered until a
// window resumes it: a new window takes a slot that holds none, so that the
// session of the window before (closed, killed or gone with the machine) is
// still there when the student looks for it.  Only with every slot full
// does a new window take the oldest that no window holds, and even then it
// writes over it only once something is typed.
inline constexpr int sessionSlots = 8;

class SessionSlot {
public:
    // A slot for a new window: the first that no other window holds and no
    // session fills, else the one of the oldest session no window holds,
    // the folder made where it is missing; or why there is none.
    static std::variant<SessionSlot, FileError> claim(const std::string& folder);
    // Slot `number` (1 to sessionSlots), to resume the session kept in it;
    // or why not, where another window holds it.
    static std::variant<SessionSlot, FileError> takeOver(const std::string& folder, int number);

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
    bool held = false;  // an open window holds its slot (this process's own included)
};

// The slots' files that exist, the newest first.
std::vector<KeptSession> keptSessions(const std::string& folder);

// The session "open the last" brings back to a window whose own session is
// in slot `ownSlot` (0 for none): the newest that no other window holds,
// the window's own among them unless it shows it now (`ownShown`: after
// "очистить" it is the one to bring back), else the newest another window
// holds; nothing where there is none.
const KeptSession* sessionToResume(const std::vector<KeptSession>& kept, int ownSlot, bool ownShown);

// Makes the folder and those above it that are missing, private to the
// user as XDG asks of a state folder.
std::variant<std::monostate, FileError> makeFolder(const std::string& folder);

}  // namespace calc::files
