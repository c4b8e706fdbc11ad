// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/files/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "calc/files/descriptor.h"

namespace calc::files {

// Repeats the raw read and write calls until the transfer is complete, since one call may move
// fewer bytes than asked; a call interrupted by a signal is retried, and any other error ends the
// transfer.
bool writeAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

std::optional<std::string> readAll(int fd)
{
    std::string bytes;
    std::vector<char> chunk(65536);
    for (;;) {
        // The offset is the count read so far; pread leaves the descriptor's own position alone,
        // so a writeAll on a freshly opened file still starts at byte 0.
        const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(bytes.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

void flushFolder(const std::string& folder)
{
    // A failed open or fsync is not reported to the caller.
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.get());
}

}  // namespace calc::files
