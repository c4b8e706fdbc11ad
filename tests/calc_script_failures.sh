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
expect 2 "--lang takes ru or en" "$calc_script" --lang de "$folder/script.txt"
# And a script that works still exits 0.
expect 0 "" "$calc_script" "$folder/script.txt"

# --lang: the words of its errors and reasons in that language, the rest of
# the transcript as it is.
printf 'separator ,\nsave "%s/x.csv"\nmeters "7" "10" "" ""\ntype edInput1 "2"\ntype edInput2 "1,4"\ntype edInput3 "1,2"\ntype edInput9 "0,2"\ntype edInput10 "0,4"\nanalysis\n' \
  "$folder" >"$folder/words.txt"
english=$("$calc_script" --lang en "$folder/words.txt")
russian=$("$calc_script" --lang ru "$folder/words.txt")
grep -qF 'error EWriteError "nothing to save: the number of measurements is not 2 to 7"' <<<"$english" ||
  { echo "FAIL: --lang en: $english"; failed=1; }
grep -qF '"reason":"the accuracy class 7 % is above 6 %"' <<<"$english" || { echo "FAIL: --lang en: $english"; failed=1; }
[ "$russian" = "$("$calc_script" "$folder/words.txt")" ] || { echo "FAIL: Russian is not the default"; failed=1; }
grep -qF '"reason":"класс точности 7 % больше 6 %"' <<<"$russian" || { echo "FAIL: --lang ru: $russian"; failed=1; }
[ "$(sed 's/"reason":"[^"]*"//g; s/error EWriteError "[^"]*"//' <<<"$english")" = \
  "$(sed 's/"reason":"[^"]*"//g; s/error EWriteError "[^"]*"//' <<<"$russian")" ] ||
  { echo "FAIL: --lang changed more than words"; failed=1; }
exit $failed
