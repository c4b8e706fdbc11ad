#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# reading_under_memory_limits.sh CALC_SCRIPT REPORT_TOOL: files of the
# largest size the reader takes (64 MiB) read under a limit of address
# space: calc-script and the report read one under 1 GiB; under 256 MiB
# the report reads what fits, one file after another where they do not
# fit together (and says so), and refuses the one that never fits, in
# words, without aborting.  Not for a sanitizer's build, which maps far
# more address space than any limit here.
set -u
calc_script=$(realpath "$1")
tool=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v prlimit >/dev/null || { echo "no prlimit"; exit 77; }

# The readings, then blank lines up to the 64 MiB a file may have.
largest=$folder/largest.csv
python3 - "$largest" <<'PY'
import sys
head = b"U;I\n1,47;0,10\n1,43;0,25\n1,38;0,40\n"
with open(sys.argv[1], "wb") as out:
    out.write(head + b"\n" * (64 * 1024 * 1024 - len(head)))
PY
[ "$(stat -c %s "$largest")" -eq 67108864 ] || fail "the largest file is not 64 MiB"

printf 'separator ,\nopen %s\nprint edInput4\n' "$largest" >"$folder/script"
out=$(prlimit --as=1073741824 "$calc_script" "$folder/script") || fail "calc-script under 1 GiB: status $?"
[ "$out" = 'edInput4 "1,38" enabled' ] || fail "calc-script under 1 GiB read: $out"
prlimit --as=1073741824 "$tool" "$largest" >"$folder/report" || fail "the report under 1 GiB: status $?"
grep -q '^.*largest.csv;;;;;3;' "$folder/report" || fail "the report under 1 GiB: $(cut -c1-200 "$folder/report")"

# 256 MiB: three files of 30 MiB need 120 MiB each, which two at once do not
# have; the largest needs 256 MiB, more than there is at all.
for n in 1 2 3; do
  head -c $((30 * 1024 * 1024)) "$largest" >"$folder/part$n.csv"
done
prlimit --as=268435456 "$tool" "$folder"/part1.csv "$folder"/part2.csv "$folder"/part3.csv "$largest" \
  >"$folder/report" 2>"$folder/said"
status=$?
[ $status -eq 1 ] || fail "the report under 256 MiB: status $status, $(cat "$folder/said")"
for n in 1 2 3; do
  grep -q "part$n.csv;;;;;3;" "$folder/report" || fail "part$n not read under 256 MiB"
done
grep -q 'largest.csv;.*для чтения файла нужно 256 МБ памяти, а доступно [0-9]* МБ' "$folder/report" ||
  fail "the largest file under 256 MiB: $(grep largest "$folder/report" | cut -c1-200)"
grep -q 'ждёт, пока прочтутся другие файлы' "$folder/said" || fail "no file was said to wait: $(cat "$folder/said")"
echo "ok"
