// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace calc::files {

namespace {

// Makes names for temporary files and clears out old files that match the same pattern.
// temporaryName draws its characters from this alphabet and isTemporaryName checks against it, so
// a change here also changes which leftovers are found. A name is not checked for being free:
// createTemporary opens it with O_EXCL and draws another on a clash.
constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::time_t staleAfterSeconds = 3600;

// Closes the folder however the function is left.
struct Folder {
    DIR* dir;
    ~Folder()
    {
        if (dir != nullptr)
            ::closedir(dir);
    }
};

}  // namespace

std::string temporaryName()
{
    // One generator per thread, so saves on LatestFileWriter's thread and on others need no lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string name(temporaryPrefix);
    for (std::size_t j = 0; j < temporaryLetters; ++j)
        name += letters[pick(random)];
    return name;
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != temporaryPrefix.size() + temporaryLetters ||
        name.substr(0, temporaryPrefix.size()) != temporaryPrefix)
        return false;
    const std::string_view tail = name.substr(temporaryPrefix.size());
    return std::all_of(tail.begin(), tail.end(), [](char c) { return letters.find(c) != std::string_view::npos; });
}

void removeStaleTemporaries(const std::string& folder)
{
    const Folder listing{::opendir(folder.c_str())};
    if (listing.dir == nullptr)
        return;
    const int fd = ::dirfd(listing.dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing.dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat status {};
        // Looked up relative to the open folder, and a link is judged as itself, not by its
        // target.
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A file exactly 3600 seconds old stays, as does one dated in the future, whose age is
        // negative.
        if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && now - status.st_mtime > staleAfterSeconds)
            ::unlinkat(fd, entry->d_name, 0);
    }
}

}  // namespace calc::files
