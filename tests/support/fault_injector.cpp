// SPDX-License-Identifier: GPL-3.0-or-later
// LD_PRELOAD=fault_injector.so FAULT_AT=N: once the program calls
// fault_injector_arm(), the N-th call it makes of the file system calls
// below ends it with SIGKILL, before the call takes effect, as a power cut
// or a kill -9 would at that moment.  Calls before the arming count for
// nothing, so that the program's start does not move the count.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long remaining = -1;  // calls left before the kill; -1: not armed

void count()
{
    if (remaining < 0)
        return;
    if (--remaining == 0)
        raise(SIGKILL);
}

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

#define NEXT(name) next<decltype(name)>(#name)

extern "C" {

void fault_injector_arm()
{
    const char* at = getenv("FAULT_AT");
    remaining = at != NULL ? atol(at) : -1;
}

int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
    va_end(rest);
    count();
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
    va_end(rest);
    count();
    return NEXT(open64)(path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size)
{
    count();
    return NEXT(write)(fd, bytes, size);
}

ssize_t read(int fd, void* bytes, size_t size)
{
    count();
    return NEXT(read)(fd, bytes, size);
}

ssize_t pread(int fd, void* bytes, size_t size, off_t at)
{
    count();
    return NEXT(pread)(fd, bytes, size, at);
}

ssize_t pread64(int fd, void* bytes, size_t size, off64_t at)
{
    count();
    return NEXT(pread64)(fd, bytes, size, at);
}

off_t lseek(int fd, off_t at, int whence)
{
    count();
    return NEXT(lseek)(fd, at, whence);
}

int fsync(int fd)
{
    count();
    return NEXT(fsync)(fd);
}

int ftruncate(int fd, off_t size)
{
    count();
    return NEXT(ftruncate)(fd, size);
}

int ftruncate64(int fd, off64_t size)
{
    count();
    return NEXT(ftruncate64)(fd, size);
}

int posix_fallocate(int fd, off_t at, off_t size)
{
    count();
    return NEXT(posix_fallocate)(fd, at, size);
}

int posix_fallocate64(int fd, off64_t at, off64_t size)
{
    count();
    return NEXT(posix_fallocate64)(fd, at, size);
}

int rename(const char* from, const char* to)
{
    count();
    return NEXT(rename)(from, to);
}

int unlink(const char* path)
{
    count();
    return NEXT(unlink)(path);
}

int close(int fd)
{
    count();
    return NEXT(close)(fd);
}

int fchmod(int fd, mode_t mode)
{
    count();
    return NEXT(fchmod)(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    count();
    return NEXT(fchown)(fd, owner, group);
}

int flock(int fd, int operation)
{
    count();
    return NEXT(flock)(fd, operation);
}

int mkdir(const char* path, mode_t mode)
{
    count();
    return NEXT(mkdir)(path, mode);
}

}  // extern "C"
