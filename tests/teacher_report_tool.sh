#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# teacher_report_tool.sh TOOL: the exit statuses of rasthet-eds-report and
# its rows in the order of the files.
set -u
tool=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
printf 'U;I\n1,5;0,1\n1,4;0,3\n' >"$folder/a.csv"
printf 'U;I\n1,5;0,1\n1,3;0,3\n' >"$folder/b.csv"
printf '1,4;0,1\n' >"$folder/bad.csv"

"$tool" "$folder/a.csv" "$folder/b.csv" >"$folder/out" || fail "two good files: status $?"
[ "$(sed -n 2p "$folder/out" | cut -d';' -f1)" = "$folder/a.csv" ] || fail "rows out of order"
[ "$(sed -n 3p "$folder/out" | cut -d';' -f1)" = "$folder/b.csv" ] || fail "rows out of order"
"$tool" --format json "$folder/a.csv" "$folder/bad.csv" "$folder/none.csv" >"$folder/out"
[ $? -eq 1 ] || fail "a bad file: status not 1"
python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); assert len(rows)==3 and "error" in rows[1] and "error" in rows[2]' \
  "$folder/out" || fail "json"
for arguments in "" "--format" "--format xml a.csv" "--frobnicate a.csv"; do
  # shellcheck disable=SC2086
  "$tool" $arguments >/dev/null 2>&1
  [ $? -eq 2 ] || fail "arguments '$arguments': status not 2"
done
echo ok
