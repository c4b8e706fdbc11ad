#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# no_display.sh PROGRAM: without a display the program says so plainly and
# exits with status 1, instead of Qt's abort.
set -u
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
if [ "$status" -ne 1 ] || ! grep -q "no graphical display" <<<"$said" || ! grep -q "xvfb-run" <<<"$said"; then
  printf 'FAIL: exit %d, said: %s\n' "$status" "$said"
  exit 1
fi
