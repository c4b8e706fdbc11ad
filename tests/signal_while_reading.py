#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# signal_while_reading.py PROGRAM CALC_SCRIPT: the program, started with a
# readings file of 64 MiB to open, is sent SIGTERM the moment it opens the
# file; it reads files off the window's thread, so its event loop goes on
# meanwhile and it must end by itself, with status 0, within half a second,
# and within half of what reading the file takes (calc-script's reader, the
# same, timed on it first), so that on any machine a read on the window's
# thread would fail.
import os
import signal
import subprocess
import sys
import tempfile
import time

from inotify_watch import IN_OPEN, watch


def main():
    program, calc_script = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        readings = os.path.join(folder, "large.csv")
        head = b"U;I\n1,47;0,10\n1,43;0,25\n1,38;0,40\n"
        with open(readings, "wb") as f:
            f.write(head + b";\n" * ((64 * 1024 * 1024 - len(head)) // 2))
        script = os.path.join(folder, "script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("separator ,\nopen %s\n" % readings)
        start = time.monotonic()
        subprocess.run([calc_script, script], check=True, stdout=subprocess.DEVNULL)
        reading = time.monotonic() - start
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_STATE_HOME=os.path.join(folder, "state"),
                   XDG_CONFIG_HOME=os.path.join(folder, "config"))
        watching = watch(readings, IN_OPEN)
        child = subprocess.Popen([program, readings], env=env)
        try:
            os.read(watching, 4096)
            sent = time.monotonic()
            child.send_signal(signal.SIGTERM)
            status = child.wait(timeout=60)
            took = time.monotonic() - sent
        finally:
            os.close(watching)
            if child.poll() is None:
                child.kill()
    print("reading the file takes %.2f s; the program ended %.3f s after SIGTERM" % (reading, took))
    if status != 0:
        print("FAIL: exit status %d" % status)
        return 1
    if took > 0.5 or took > reading / 2:
        print("FAIL: the program did not end within 0,5 s and half the reading")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
