#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# calc_script_failures.sh CALC_SCRIPT: calc-script says why it cannot go on,
# with the exit status for it, when its script cannot be read or its
# transcript cannot be written.
set -u
calc_script=$1
failed=0
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# expect STATUS PATTERN COMMAND...: the command exits with STATUS and says
# something matching PATTERN on standard error.
expect() {
  local status=$1 pattern=$2
  shift 2
  local said
  said=$("$@" 2>&1 >/dev/null)
  local actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$said"; then
    printf 'FAIL: %s\n  exit %d (wanted %d), said: %s\n' "$*" "$actual" "$status" "$said"
    failed=1
  fi
}

expect 2 "cannot read $folder: it is a directory" "$calc_script" "$folder"
expect 2 "cannot read $folder/missing.txt: No such file or directory" "$calc_script" "$folder/missing.txt"
printf 'print bbRun\n' >"$folder/script.txt"
expect 1 "cannot write the transcript" sh -c "'$calc_script' '$folder/script.txt' >/dev/full"
expect 2 "line 2: separator cannot be a digit" sh -c "printf 'print bbRun\nseparator 5\n' | '$calc_script'"
# And a script that works still exits 0.
expect 0 "" "$calc_script" "$folder/script.txt"
exit $failed
