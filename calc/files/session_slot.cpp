// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/session_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace calc::files {

namespace {

// Gives each window a numbered session file, held by an flock on the lock file of the same number.
// SessionSlot::claim makes the folder, then tries the numbers from 1 up and keeps the first lock
// it gets. The descriptor moves into the SessionSlot, so the slot stays taken as long as that
// object lives. keptSessions takes no locks, so it also lists the files of windows still open.
std::string slotName(int number, const char* extension)
{
    return (number == 1 ? std::string("last") : "last-" + std::to_string(number)) + extension;
}

}  // namespace

std::string sessionFile(const std::string& folder, int number)
{
    return folder + "/" + slotName(number, ".csv");
}

std::variant<std::monostate, FileError> makeFolder(const std::string& folder)
{
    // For "/a/b" the parts are "/a", then "/a/b": the search starts past the root slash, and npos
    // makes substr take the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return systemError(text::Id::cannotMakeFolder, {part});
        if (slash == std::string::npos)
            return std::monostate{};
    }
}

std::variant<SessionSlot, FileError> SessionSlot::claim(const std::string& folder)
{
    if (auto made = makeFolder(folder); std::holds_alternative<FileError>(made))
        return std::get<FileError>(made);
    for (int number = 1; number <= sessionSlots; ++number) {
        const std::string lockPath = folder + "/" + slotName(number, ".lock");
        Descriptor lock(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
        if (!lock)
            return systemError(text::Id::cannotTakeSessionPlaceIn, {folder});
        // Without LOCK_NB this would wait for the other window to close. EWOULDBLOCK means the
        // slot is taken, and the next number is tried.
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0)
            return SessionSlot(std::move(lock), sessionFile(folder, number), number);
        if (errno != EWOULDBLOCK)
            return systemError(text::Id::cannotTakeSessionPlace);
    }
    return FileError{FileProblem::System, text::message(text::Id::sessionPlacesTaken, {std::to_string(sessionSlots)})};
}

std::vector<KeptSession> keptSessions(const std::string& folder)
{
    std::vector<KeptSession> kept;
    for (int number = 1; number <= sessionSlots; ++number) {
        const std::string path = sessionFile(folder, number);
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            kept.push_back({path, number, status.st_mtim});
    }
    // Nanoseconds decide only within the same second; files with equal times stay in slot order,
    // as the sort is stable.
    std::stable_sort(kept.begin(), kept.end(), [](const KeptSession& a, const KeptSession& b) {
        return a.modified.tv_sec != b.modified.tv_sec ? a.modified.tv_sec > b.modified.tv_sec
                                                      : a.modified.tv_nsec > b.modified.tv_nsec;
    });
    return kept;
}

}  // namespace calc::files
