// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "calc/files/descriptor.h"
#include "calc/files/descriptor_io.h"
#include "calc/files/in_place_journal.h"
#include "calc/files/link_target.h"
#include "calc/files/temporary_names.h"

namespace calc::files {

namespace {

using Outcome = std::variant<std::monostate, FileError>;

FileError refusal(FileProblem problem, text::Id id)
{
    return {problem, text::message(id)};
}

bool readOnly(const std::string& path, const struct stat& status)
{
    // Root may write anything: what counts is whether the owner may.
    if (::geteuid() == 0)
        return (status.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The replaced file's owner, group and mode on its successor: the owner
// only as root, the group where this user belongs to it, the mode always.
bool keepOwnerAndMode(int fd, const struct stat& old)
{
    // Where the system does not let it, the file stays this user's: that is
    // no failure of the save.
    int owned = 0;
    if (::geteuid() == 0)
        owned = ::fchown(fd, old.st_uid, old.st_gid);
    else if (old.st_gid != ::getegid())
        owned = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    static_cast<void>(owned);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A temporary file beside the target, created as an ordinary file is: the
// kernel applies the umask and the folder's default ACL to `mode`.
std::optional<std::pair<Descriptor, std::string>> createTemporary(const std::string& folder, mode_t mode)
{
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string path = folder + "/" + temporaryName();
        Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
        if (fd)
            return std::pair{std::move(fd), std::move(path)};
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

Outcome replaceAtomically(const std::string& target, const struct stat* old, std::string_view bytes)
{
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder);
    // A file that replaces another is never readable by more users than the
    // one it replaces, not even for a moment: created for its owner alone
    // (or less, where the old file allowed less), then given the old mode.
    // Another user watching the folder would otherwise open it while the
    // umask's mode is still on it and read the new bytes.
    auto created = createTemporary(folder, old != nullptr ? (old->st_mode & 0600) : 0666);
    if (!created) {
        FileError error = systemError(text::Id::cannotCreateFileIn, {folder});
        // The file itself may be written all the same, in place.
        if (old != nullptr && errno == EACCES)
            error.problem = FileProblem::FolderReadOnly;
        return error;
    }
    auto& [fd, temporary] = *created;
    const auto fail = [&temporary = temporary] {
        FileError error = systemError(text::Id::cannotWriteFile);
        ::unlink(temporary.c_str());
        return error;
    };
    if (old != nullptr && !keepOwnerAndMode(fd.get(), *old))
        return fail();
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        return fail();
    if (::close(fd.release()) != 0)
        return fail();
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail();
    flushFolder(folder);
    return std::monostate{};
}

// Through every hard link: the space is taken first, so that a full disk
// leaves the old bytes as they were, and the journal's entry written, so
// that a kill does.
Outcome writeInPlace(const std::string& target, const struct stat& old, std::string_view bytes,
                     const std::string& journalFolder)
{
    // Journaled, its old bytes are read first.
    const int access = journalFolder.empty() ? O_WRONLY : O_RDWR;
    const Descriptor fd(::open(target.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd)
        return systemError(text::Id::cannotWriteFile);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return systemError(text::Id::cannotWriteFile);
    if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino || !S_ISREG(opened.st_mode))
        return refusal(FileProblem::System, text::Id::fileReplacedMeanwhile);
    std::optional<InPlaceWrite> journaled;
    if (!journalFolder.empty()) {
        auto began = InPlaceWrite::begin(journalFolder, target, fd.get(), opened, bytes);
        if (auto* error = std::get_if<FileError>(&began))
            return *error;
        journaled.emplace(std::move(std::get<InPlaceWrite>(began)));
    }
    // A failure below leaves the journal's entry to the write's end, which
    // puts the old bytes back.
    const auto size = static_cast<off_t>(bytes.size());
    if (const int error = ::posix_fallocate(fd.get(), 0, size); error != 0 && error != EOPNOTSUPP && error != EINVAL)
        return systemError(text::Id::cannotWriteFile, {}, error);
    if (!writeAll(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0)
        return systemError(text::Id::cannotWriteFile);
    if (journaled)
        journaled->end();
    return std::monostate{};
}

}  // namespace

Outcome writeWholeFile(const std::string& path, std::string_view bytes, const WriteConsent& consent)
{
    const auto followed = linkTarget(path);
    if (const auto* error = std::get_if<FileError>(&followed))
        return *error;
    const auto& target = std::get<std::string>(followed);
    if (!consent.journalFolder.empty())
        recoverInPlaceWrite(consent.journalFolder, target);
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return systemError(text::Id::cannotWriteFile);
        return replaceAtomically(target, nullptr, bytes);
    }
    // Renaming over a folder or a device would replace it, and opening a
    // pipe would wait for a reader.
    if (S_ISDIR(old.st_mode))
        return refusal(FileProblem::Folder, text::Id::isFolder);
    if (!S_ISREG(old.st_mode))
        return refusal(FileProblem::NotRegular, text::Id::notRegularFile);
    if (!consent.replaceReadOnly && readOnly(target, old))
        return refusal(FileProblem::ReadOnly, text::Id::fileReadOnly);
    if (old.st_nlink > 1) {
        if (!consent.writeInPlace)
            return refusal(FileProblem::HardLinked, text::Id::fileHardLinked);
        return writeInPlace(target, old, bytes, consent.journalFolder);
    }
    Outcome replaced = replaceAtomically(target, &old, bytes);
    if (const auto* error = std::get_if<FileError>(&replaced);
        error != nullptr && error->problem == FileProblem::FolderReadOnly && consent.writeInPlace)
        return writeInPlace(target, old, bytes, consent.journalFolder);
    return replaced;
}

}  // namespace calc::files
