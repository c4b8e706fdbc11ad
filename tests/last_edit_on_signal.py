#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# last_edit_on_signal.py PROGRAM: the program, started with a readings file
# to open, is sent SIGTERM (then SIGHUP, then SIGINT) a moment after it has
# read the file, far sooner than the half second it waits before keeping the
# last session; the readings it typed in must be in the last session's file
# all the same, and the program must end by itself with status 0.
import os
import signal
import subprocess
import sys
import tempfile
import time

from inotify_watch import IN_CLOSE_NOWRITE, watch


def run(program, sig, folder):
    readings = os.path.join(folder, "readings.csv")
    with open(readings, "w", encoding="utf-8") as f:
        f.write("U;I\n1,47;0,10\n1,43;0,25\n1,38;0,40\n")
    state = os.path.join(folder, "state-%d" % sig)
    watching = watch(readings, IN_CLOSE_NOWRITE)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_STATE_HOME=state,
               XDG_CONFIG_HOME=os.path.join(folder, "config"))
    child = subprocess.Popen([program, readings], env=env)
    try:
        # The file is read off the window's thread and typed in when the
        # window's loop takes it, a moment later: the signal comes after
        # that and well before the half second the keeping waits (a
        # signal during the reading itself ends the program at once, with
        # the file as it was: signal_while_reading).
        os.read(watching, 4096)
        time.sleep(0.1)
        kept = os.path.join(state, "rasthet_EDS_s_r", "last.csv")
        if os.path.exists(kept):
            return "%s: the session was kept before the signal came" % signal.Signals(sig).name
        child.send_signal(sig)
        status = child.wait(timeout=60)
    finally:
        os.close(watching)
        if child.poll() is None:
            child.kill()
    if status != 0:
        return "%s: exit status %d" % (signal.Signals(sig).name, status)
    if not os.path.exists(kept):
        return "%s: no last session kept" % signal.Signals(sig).name
    with open(kept, encoding="utf-8-sig") as f:
        text = f.read()
    if "1,38;0,40" not in text:
        return "%s: the last session lacks the readings: %r" % (signal.Signals(sig).name, text)
    return None


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            failure = run(program, sig, folder)
            if failure:
                failures.append(failure)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
