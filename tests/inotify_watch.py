# SPDX-License-Identifier: GPL-3.0-or-later
# An inotify descriptor on one file, for the tests that send the program a
# signal at the moment it touches a file.
import ctypes
import os

IN_OPEN = 0x20
IN_CLOSE_NOWRITE = 0x10

_libc = ctypes.CDLL(None, use_errno=True)


def watch(path, mask):
    """A descriptor that becomes readable once `path` sees an event of `mask`."""
    fd = _libc.inotify_init1(os.O_CLOEXEC)
    if fd < 0 or _libc.inotify_add_watch(fd, os.fsencode(path), mask) < 0:
        raise OSError(ctypes.get_errno(), "inotify")
    return fd
