// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "calc/files/descriptor.h"

namespace calc::files {

namespace {

FileError systemError(const std::string& what)
{
    return {FileProblem::System, what + ": " + std::strerror(errno)};
}

}  // namespace

std::string tooLargeMessage(std::size_t limit)
{
    constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
    return "файл больше " + std::to_string(limit / mebibyte) + " МБ";
}

std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit)
{
    // Opening a pipe would wait for a writer: it is told apart first.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return FileError{S_ISDIR(status.st_mode) ? FileProblem::Folder : FileProblem::NotRegular,
                         S_ISDIR(status.st_mode) ? "это папка, а не файл" : "это не обычный файл"};
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file)
        return systemError("не удалось открыть файл");
    // What was opened, should the name have changed meanwhile.
    if (::fstat(file.get(), &status) != 0)
        return systemError("не удалось прочитать файл");
    if (S_ISDIR(status.st_mode))
        return FileError{FileProblem::Folder, "это папка, а не файл"};
    if (!S_ISREG(status.st_mode))
        return FileError{FileProblem::NotRegular, "это не обычный файл"};
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return FileError{FileProblem::TooLarge, tooLargeMessage(limit)};
    std::string bytes;
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError("не удалось прочитать файл");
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
