// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/in_place_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <thread>

#include "calc/files/atomic_write.h"
#include "calc/files/descriptor_io.h"
#include "calc/files/session_slot.h"
#include "calc/files/whole_file.h"

namespace calc::files {

namespace {

constexpr std::string_view magic = "rasthet-eds in-place journal 1\n";
constexpr std::string_view extension = ".journal";
// An entry holds a file the program wrote, which a reader takes up to
// 64 MiB of: anything far larger is no entry of ours.
constexpr std::size_t maxEntryBytes = std::size_t{1} << 30;
// How long a write waits for another window's to end.
constexpr auto patience = std::chrono::seconds(2);

// FNV-1a of 64 bits: only to tell the new bytes from a torn mixture of new
// and old, which a kill leaves, not to stand against anyone.
std::uint64_t contentHash(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

struct Entry {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t newSize = 0;
    std::uint64_t newHash = 0;
    std::string path;
    std::string old;
};

std::string entryName(const struct stat& status)
{
    return std::to_string(static_cast<std::uint64_t>(status.st_dev)) + "-" +
           std::to_string(static_cast<std::uint64_t>(status.st_ino)) + std::string(extension);
}

bool isEntryName(std::string_view name)
{
    return name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension;
}

// The magic line; the device, inode, new size and hash, old size; the
// path's length; the path; the old bytes.
std::string entryBytes(const Entry& entry)
{
    char numbers[160];
    const int length =
        std::snprintf(numbers, sizeof numbers, "%" PRIu64 " %" PRIu64 " %" PRIu64 " %016" PRIx64 " %zu\n%zu\n",
                      entry.device, entry.inode, entry.newSize, entry.newHash, entry.old.size(), entry.path.size());
    return std::string(magic) + std::string(numbers, static_cast<std::size_t>(length)) + entry.path + "\n" + entry.old;
}

std::optional<Entry> parsedEntry(std::string_view bytes)
{
    if (bytes.substr(0, magic.size()) != magic)
        return std::nullopt;
    bytes.remove_prefix(magic.size());
    const std::size_t lineEnd = bytes.find('\n');
    const std::size_t secondEnd = lineEnd == std::string_view::npos ? lineEnd : bytes.find('\n', lineEnd + 1);
    if (secondEnd == std::string_view::npos)
        return std::nullopt;
    const std::string numbers(bytes.substr(0, secondEnd));
    Entry entry;
    std::size_t oldSize = 0;
    std::size_t pathSize = 0;
    char end = 0;
    if (std::sscanf(numbers.c_str(), "%" SCNu64 " %" SCNu64 " %" SCNu64 " %16" SCNx64 " %zu\n%zu%c", &entry.device,
                    &entry.inode, &entry.newSize, &entry.newHash, &oldSize, &pathSize, &end) != 6)
        return std::nullopt;
    bytes.remove_prefix(secondEnd + 1);
    if (bytes.size() < pathSize + 1 || bytes[pathSize] != '\n' || bytes.size() - pathSize - 1 != oldSize)
        return std::nullopt;
    entry.path = std::string(bytes.substr(0, pathSize));
    entry.old = std::string(bytes.substr(pathSize + 1));
    return entry;
}

// The journal's lock; nothing where another window's write holds it (past
// `patience` where asked to wait), or the folder has none to take.
std::optional<Descriptor> lockJournal(const std::string& folder, bool wait)
{
    Descriptor lock(::open((folder + "/lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (!lock)
        return std::nullopt;
    const auto until = std::chrono::steady_clock::now() + patience;
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || !wait || std::chrono::steady_clock::now() > until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return lock;
}

// The entry's file whole again: its new bytes kept where they are whole,
// otherwise its old bytes written back in place.  True where that is done,
// or there is nothing left to do (the file gone, or another in its place),
// so that the entry may go.
bool recovered(const Entry& entry)
{
    const Descriptor fd(::open(entry.path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd)
        return errno == ENOENT;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return false;
    if (static_cast<std::uint64_t>(status.st_dev) != entry.device ||
        static_cast<std::uint64_t>(status.st_ino) != entry.inode || !S_ISREG(status.st_mode))
        return true;
    const std::optional<std::string> now = readAll(fd.get());
    if (!now)
        return false;
    if (now->size() == entry.newSize && contentHash(*now) == entry.newHash)
        return true;
    return ::lseek(fd.get(), 0, SEEK_SET) == 0 && writeAll(fd.get(), entry.old) &&
           ::ftruncate(fd.get(), static_cast<off_t>(entry.old.size())) == 0 && ::fsync(fd.get()) == 0;
}

// One entry recovered, and then removed; with the journal's lock held.  An
// entry that does not parse is no write of ours and goes too.
void recoverEntry(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    const auto bytes = readWholeFile(path, maxEntryBytes);
    if (std::holds_alternative<FileError>(bytes))
        return;
    const std::optional<Entry> entry = parsedEntry(std::get<std::string>(bytes));
    if (entry && !recovered(*entry))
        return;  // kept for the next time
    ::unlink(path.c_str());
    flushFolder(folder);
}

}  // namespace

std::variant<InPlaceWrite, FileError> InPlaceWrite::begin(const std::string& journalFolder, const std::string& path,
                                                          int fd, const struct stat& status, std::string_view newBytes)
{
    if (auto made = makeFolder(journalFolder); std::holds_alternative<FileError>(made))
        return std::get<FileError>(made);
    std::optional<Descriptor> lock = lockJournal(journalFolder, true);
    if (!lock)
        return FileError{FileProblem::System, text::message(text::Id::inPlaceJournalBusy)};
    const std::string name = entryName(status);
    // A write of this file cut short before: its old bytes are the file's.
    recoverEntry(journalFolder, name);
    std::optional<std::string> old = readAll(fd);
    if (!old)
        return systemError(text::Id::cannotReadFile);
    const Entry entry{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino),
                      newBytes.size(),
                      contentHash(newBytes),
                      path,
                      std::move(*old)};
    const std::string entryPath = journalFolder + "/" + name;
    const auto written = writeWholeFile(entryPath, entryBytes(entry));
    if (const auto* error = std::get_if<FileError>(&written))
        return FileError{error->problem,
                         text::message(text::Id::inPlaceJournalNotWritten, {text::say(error->message)})};
    return InPlaceWrite(std::move(*lock), journalFolder, name);
}

void InPlaceWrite::end()
{
    if (entry_.empty())
        return;
    ::unlink((folder_ + "/" + entry_).c_str());
    flushFolder(folder_);
    entry_.clear();
}

InPlaceWrite::~InPlaceWrite()
{
    if (!entry_.empty() && lock_)
        recoverEntry(folder_, entry_);
}

void recoverInPlaceWrites(const std::string& journalFolder)
{
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(journalFolder.c_str())) {
        while (const dirent* item = ::readdir(folder))
            if (isEntryName(item->d_name))
                names.emplace_back(item->d_name);
        ::closedir(folder);
    }
    if (names.empty())
        return;
    const std::optional<Descriptor> lock = lockJournal(journalFolder, false);
    if (!lock)
        return;  // another window is writing: its entries are live
    for (const std::string& name : names)
        recoverEntry(journalFolder, name);
}

void recoverInPlaceWrite(const std::string& journalFolder, const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return;
    const std::string name = entryName(status);
    struct stat entry {};
    if (::stat((journalFolder + "/" + name).c_str(), &entry) != 0)
        return;
    if (const std::optional<Descriptor> lock = lockJournal(journalFolder, false))
        recoverEntry(journalFolder, name);
}

}  // namespace calc::files
