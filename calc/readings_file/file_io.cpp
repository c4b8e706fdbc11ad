// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace calc::readings_file {

namespace {

// Reads a whole file into memory under a size limit, and replaces a file by way of a temporary
// one, with POSIX calls. Where a system call fails, the FileError carries the text for errno.
// Descriptor closes the file on early returns; while writing, the fail helper also unlinks the
// temporary file.
FileError systemError(const std::string& what)
{
    return {what + ": " + std::strerror(errno)};
}

// Closes the descriptor however the function is left.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging before the type is checked
    // below. O_NOCTTY keeps a terminal from becoming the controlling one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0)
        return systemError("не удалось открыть файл");
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return systemError("не удалось прочитать файл");
    if (S_ISDIR(status.st_mode))
        return FileError{"это папка, а не файл"};
    if (!S_ISREG(status.st_mode))
        return FileError{"это не обычный файл"};
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return FileError{"файл больше 1 МБ"};
    std::string bytes;
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk.data(), chunk.size());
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
            return FileError{"файл больше 1 МБ"};
    }
    return bytes;
}

std::variant<std::monostate, FileError> writeWholeFile(const std::string& path, std::string_view bytes)
{
    // Renaming over a folder or a device would replace it.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        return FileError{S_ISDIR(target.st_mode) ? "это папка, а не файл" : "это не обычный файл"};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // It lies beside the target because rename works only within one file system. mkostemp
    // replaces the six X in place.
    std::string temporary = path + ".XXXXXX";
    Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0)
        return systemError("не удалось создать файл в папке " + folder);
    const auto fail = [&](const std::string& what) {
        // Take the text for errno first, since unlink may change errno.
        FileError error = systemError(what);
        ::unlink(temporary.c_str());
        return error;
    };
    // The file as an ordinary file would be created: mkostemp makes it
    // private.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can be read only by setting it, hence the two umask calls. With a mask of 022 the
    // mode is 0644.
    if (::fchmod(file.fd, 0666 & ~mask) != 0)
        return fail("не удалось записать файл");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail("не удалось записать файл");
        }
        // write may take fewer bytes than asked; the next round goes on from there.
        written += static_cast<std::size_t>(put);
    }
    // Flush before the rename, so that the target's name does not pass to bytes still on their way
    // to the disk.
    if (::fsync(file.fd) != 0)
        return fail("не удалось записать файл");
    const int fd = file.fd;
    // Give the descriptor up before closing it: a second close by the destructor could hit a
    // number already reused elsewhere.
    file.fd = -1;
    if (::close(fd) != 0)
        return fail("не удалось записать файл");
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("не удалось записать файл");
    return std::monostate{};
}

}  // namespace calc::readings_file
