#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run_scenario.sh CALC_SCRIPT FILE: replays FILE and compares the transcript
# with the lines of FILE that start with "#>".
set -u
calc_script=$1
file=$2
expected=$(sed -n -E 's/^#>( |$)//p' "$file")
actual=$(LC_ALL=C "$calc_script" "$file" 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
  printf 'calc-script exited with %d:\n%s\n' "$status" "$actual"
  exit 1
fi
diff -u --label expected --label actual <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
