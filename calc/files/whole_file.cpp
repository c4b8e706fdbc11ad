// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "calc/files/descriptor.h"

namespace calc::files {

namespace {

// Reads a regular file into a string under a size limit. readWholeFile checks the kind by name
// before opening and again on the open descriptor, then checks the size before reading and after
// each chunk. A refusal comes back as a FileError, never as part of the bytes.
FileError notAFile(mode_t mode)
{
    return S_ISDIR(mode) ? FileError{FileProblem::Folder, text::message(text::Id::isFolder)}
                         : FileError{FileProblem::NotRegular, text::message(text::Id::notRegularFile)};
}

}  // namespace

text::Message tooLargeMessage(std::size_t limit)
{
    constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
    // Division rounds down: 67108864 gives "64", and a limit below one mebibyte gives "0".
    return text::message(text::Id::fileLargerThan, {std::to_string(limit / mebibyte)});
}

std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit)
{
    // Opening a pipe would wait for a writer: it is told apart first.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file)
        return systemError(text::Id::cannotOpenFile);
    // What was opened, should the name have changed meanwhile.
    if (::fstat(file.get(), &status) != 0)
        return systemError(text::Id::cannotReadFile);
    if (!S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return FileError{FileProblem::TooLarge, tooLargeMessage(limit)};
    // Its size at once, so that the string does not grow by doubling to
    // twice the file.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError(text::Id::cannotReadFile);
        }
        if (got == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
        // A file that grew while it was read.
        if (bytes.size() > limit)
            return FileError{FileProblem::TooLarge, tooLargeMessage(limit)};
    }
    return bytes;
}

}  // namespace calc::files
