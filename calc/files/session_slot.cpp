// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/session_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace calc::files {

namespace {

// Hands out numbered session files and picks which kept session to offer again, with flock on a
// lock file as the record of who owns a slot. Claiming and taking over both go through tryLock,
// and the descriptor it opens moves into the SessionSlot that is returned. Listing only probes the
// locks, so its held flags are a snapshot, and claim takes the lock anew before it hands out a
// listed slot.
std::string slotName(int number, const char* extension)
{
    return (number == 1 ? std::string("last") : "last-" + std::to_string(number)) + extension;
}

std::string lockFile(const std::string& folder, int number)
{
    return folder + "/" + slotName(number, ".lock");
}

// A stat that fails for whatever reason counts as no session, and so does a folder of that name.
bool sessionIn(const std::string& folder, int number)
{
    struct stat status {};
    return ::stat(sessionFile(folder, number).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Slot `number`'s lock taken, nothing where another window holds it, or why
// it cannot be asked.
std::variant<std::optional<Descriptor>, FileError> tryLock(const std::string& folder, int number)
{
    const std::string path = lockFile(folder, number);
    // Close-on-exec matters here: a program started from this one would otherwise inherit the
    // descriptor and keep the slot locked after the window is gone.
    Descriptor lock(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (!lock)
        return systemError(text::Id::cannotTakeSessionPlaceIn, {folder});
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0)
        return std::optional<Descriptor>(std::move(lock));
    if (errno != EWOULDBLOCK)
        return systemError(text::Id::cannotTakeSessionPlace);
    // Not an error: claim moves on to another slot, while takeOver reports the session as held
    // elsewhere.
    return std::optional<Descriptor>();
}

// Whether an open window holds slot `number`: its lock cannot be taken.  A
// slot never locked has no lock file, and none is made for asking.
bool heldByAWindow(const std::string& folder, int number)
{
    const Descriptor lock(::open(lockFile(folder, number).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!lock)
        return false;
    // flock treats a second open of the file as another holder, so a slot of this same process
    // reads as held too.
    return ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Equal times give false both ways, as the sort's strict ordering requires.
bool newer(const std::timespec& a, const std::timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

std::string sessionFile(const std::string& folder, int number)
{
    return folder + "/" + slotName(number, ".csv");
}

std::variant<std::monostate, FileError> makeFolder(const std::string& folder)
{
    // The search starts at 1 to pass over a leading slash: "/a/b" makes "/a", then "/a/b", where
    // find returns npos and substr takes the whole path.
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
    // An empty slot first; whether it is empty is asked with its lock held,
    // so that two windows starting at once cannot both take it.
    for (int number = 1; number <= sessionSlots; ++number) {
        auto locked = tryLock(folder, number);
        if (auto* error = std::get_if<FileError>(&locked))
            return *error;
        auto& lock = std::get<std::optional<Descriptor>>(locked);
        // A lock won on a slot that already holds a session is dropped at the end of this turn.
        if (lock && !sessionIn(folder, number))
            return SessionSlot(std::move(*lock), sessionFile(folder, number), number);
    }
    // Every slot holds a session: the oldest that no window holds.
    const std::vector<KeptSession> newestFirst = keptSessions(folder);
    const std::vector<KeptSession> oldestFirst(newestFirst.rbegin(), newestFirst.rend());
    for (const KeptSession& session : oldestFirst) {
        if (session.held)
            continue;
        auto taken = takeOver(folder, session.slot);
        // The slot may have been taken since the listing, so a failure here just tries the next
        // oldest.
        if (std::holds_alternative<SessionSlot>(taken))
            return taken;
    }
    return FileError{FileProblem::System, text::message(text::Id::sessionPlacesTaken, {std::to_string(sessionSlots)})};
}

std::variant<SessionSlot, FileError> SessionSlot::takeOver(const std::string& folder, int number)
{
    if (number < 1 || number > sessionSlots)
        return FileError{FileProblem::System, text::message(text::Id::sessionHeldElsewhere)};
    auto locked = tryLock(folder, number);
    if (auto* error = std::get_if<FileError>(&locked))
        return *error;
    auto& lock = std::get<std::optional<Descriptor>>(locked);
    if (!lock)
        return FileError{FileProblem::System, text::message(text::Id::sessionHeldElsewhere)};
    return SessionSlot(std::move(*lock), sessionFile(folder, number), number);
}

std::vector<KeptSession> keptSessions(const std::string& folder)
{
    std::vector<KeptSession> kept;
    for (int number = 1; number <= sessionSlots; ++number) {
        const std::string path = sessionFile(folder, number);
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            kept.push_back({path, number, status.st_mtim, heldByAWindow(folder, number)});
    }
    // Stable, so files of equal time stay in slot order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const KeptSession& a, const KeptSession& b) { return newer(a.modified, b.modified); });
    return kept;
}

// Relies on `kept` being sorted newest first, and returns a pointer into it, valid only while that
// vector is unchanged. With slots 3 (held), 1 (own) and 2 (free), ownSlot 1 gives slot 1, or slot
// 2 when the own session is shown.
const KeptSession* sessionToResume(const std::vector<KeptSession>& kept, int ownSlot, bool ownShown)
{
    const KeptSession* heldElsewhere = nullptr;
    for (const KeptSession& session : kept) {
        // Tested before `held`, since the window's own lock marks its slot as held.
        if (session.slot == ownSlot) {
            if (ownShown)
                continue;
            return &session;
        }
        if (!session.held)
            return &session;
        if (heldElsewhere == nullptr)
            heldElsewhere = &session;
    }
    return heldElsewhere;
}

}  // namespace calc::files
