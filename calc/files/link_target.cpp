// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

namespace calc::files {

// Resolves the links in a path's last part, one lstat and readlink at a time; folderOf gives the
// base for relative links.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::variant<std::string, FileError> linkTarget(const std::string& path)
{
    // As many links as the kernel follows before it gives up (ELOOP).
    constexpr int maxLinks = 40;
    std::string current = path;
    // The extra pass looks at what the fortieth link names; a forty-first link ends in ELOOP.
    for (int followed = 0; followed <= maxLinks; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        // No path the kernel follows is longer than PATH_MAX.
        std::vector<char> target(PATH_MAX);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return systemError(text::Id::cannotReadLink);
        // readlink cuts a long target without an error, so a full buffer may hold only part of it.
        if (length == 0 || static_cast<std::size_t>(length) == target.size())
            return systemError(text::Id::cannotReadLink, {}, ENAMETOOLONG);
        std::string next(target.data(), static_cast<std::size_t>(length));
        // A relative target counts from the link's folder: "/a/b" pointing to "c" becomes "/a/c".
        if (next.front() != '/')
            next = folderOf(current).append("/").append(next);
        current = std::move(next);
    }
    return systemError(text::Id::cannotFollowLinks, {}, ELOOP);
}

}  // namespace calc::files
