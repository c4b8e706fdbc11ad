#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# teacher_report_tool.sh TOOL: the exit statuses of rasthet-eds-report, its
# rows in the order of the files, what it writes with -o, and what it says
# when the report cannot be written.
set -u
tool=$(realpath "$1")
folder=$(mktemp -d)
trap 'chmod -R u+w "$folder"; rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
printf 'U;I\n1,5;0,1\n1,4;0,3\n' >"$folder/a.csv"
printf 'U;I\n1,5;0,1\n1,3;0,3\n' >"$folder/b.csv"
printf '1,4;0,1\n' >"$folder/bad.csv"
printf 'U;I\n1,5;0,1\n1,4;0,3\nabc;0,5\n' >"$folder/abc.csv"

"$tool" "$folder/a.csv" "$folder/b.csv" >"$folder/out" || fail "two good files: status $?"
[ "$(sed -n 2p "$folder/out" | cut -d';' -f1)" = "$folder/a.csv" ] || fail "rows out of order"
[ "$(sed -n 3p "$folder/out" | cut -d';' -f1)" = "$folder/b.csv" ] || fail "rows out of order"
"$tool" --format json "$folder/a.csv" "$folder/bad.csv" "$folder/none.csv" >"$folder/out"
[ $? -eq 1 ] || fail "a bad file: status not 1"
python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); assert len(rows)==3 and rows[0]["error"] is None and rows[1]["error"] and rows[2]["error"]' \
  "$folder/out" || fail "json"
for arguments in "" "--format" "--format xml a.csv" "--frobnicate a.csv" "-o" "-o= a.csv" "--sort age a.csv" \
  "--format xlsx a.csv" "--expect E=1,5 a.csv" "--expect U=1:1 a.csv" "--far 0 a.csv" "--least-group 1 a.csv" \
  "--least-group 2,5 a.csv"; do
  # shellcheck disable=SC2086
  "$tool" $arguments >/dev/null 2>&1
  [ $? -eq 2 ] || fail "arguments '$arguments': status not 2"
done

# Each row's verdict, its reasons and the rules' options; --expect takes both
# quantities in one word or in two.
"$tool" --format json --expect "E=1,2:0,05 r=0,5:0,1" --far 2 --least-group 2 "$folder/a.csv" "$folder/b.csv" \
  >"$folder/out" || fail "the marking's options: status $?"
python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); assert [r["verdict"] for r in rows]==["check","check"], rows; assert rows[1]["reasons"]==["two-readings","meters-unset","far-from-expected"], rows[1]["reasons"]; assert abs(rows[0]["group"]["E"]["median"] - 1.575) < 1e-9' \
  "$folder/out" || fail "the marking in json: $(cat "$folder/out")"
"$tool" --expect E=1,2:0,05 --expect r=0,5:0,1 "$folder/a.csv" >"$folder/out" || fail "--expect twice: status $?"
grep -q ';проверить;"только два показания; прибор не задан; вне ожидаемого";'$'\r''$' "$folder/out" ||
  fail "the verdict in words: $(cat "$folder/out")"

# --benches: each student's bench battery; a table the tool cannot read is
# refused, naming its line.
printf 'студент;E;r\nИванов;1,2:0,05;\n' >"$folder/benches.csv"
printf 'U;I\n1,5;0,1\n1,4;0,3\n\nстудент;Иванов\n' >"$folder/ivanov.csv"
"$tool" --format json --benches "$folder/benches.csv" "$folder/ivanov.csv" "$folder/a.csv" >"$folder/out" ||
  fail "--benches: status $?"
python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); assert "far-from-expected" in rows[0]["reasons"] and "far-from-expected" not in rows[1]["reasons"], rows' \
  "$folder/out" || fail "--benches: $(cat "$folder/out")"
printf 'Иванов;1,2:0,05\nПетров;много\n' >"$folder/bad-benches.csv"
"$tool" --benches "$folder/bad-benches.csv" "$folder/a.csv" >/dev/null 2>"$folder/err"
[ $? -eq 2 ] && grep -q "line 2" "$folder/err" || fail "a bad bench table: $(cat "$folder/err")"

# A folder of hand-ins, each in a folder of its own: every .csv and .txt in
# it, by name, and nothing else (a photo beside them).
mkdir -p "$folder/class/Иванов" "$folder/class/Петров/ЛР 3"
cp "$folder/a.csv" "$folder/class/Иванов/work.CSV"
cp "$folder/b.csv" "$folder/class/Петров/ЛР 3/work.txt"
printf 'not readings' >"$folder/class/Петров/photo.jpg"
"$tool" --format json "$folder/class" >"$folder/out" || fail "a folder: status $?"
python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); assert [r["file"].split("/class/")[1] for r in rows]==["Иванов/work.CSV","Петров/ЛР 3/work.txt"], rows' \
  "$folder/out" || fail "a folder's files: $(cat "$folder/out")"

# --lang en: the columns and reasons in English, the numbers as they are.
"$tool" --lang en "$folder/a.csv" "$folder/abc.csv" >"$folder/out"
grep -q "file;student;group;work;date;n;E, V;U(E), V;r, Ω;U(r), Ω;Isc, A;Pmax, W;R²;asymmetric intervals;meters;notes;possible outliers;left out;error;verdict;reasons;from the group's median" \
  "$folder/out" || fail "--lang en: $(cat "$folder/out")"
grep -q 'line 4: reading 3: U “abc” is not a number' "$folder/out" || fail "--lang en: $(cat "$folder/out")"
"$tool" --lang xx "$folder/a.csv" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--lang xx: status not 2"

# A reading that does not read is the file's error, with its line.
"$tool" "$folder/abc.csv" >"$folder/out"
[ $? -eq 1 ] || fail "an unreadable reading: status not 1"
grep -q 'строка 4: показание 3: U «abc» не число' "$folder/out" || fail "an unreadable reading: $(cat "$folder/out")"

# A name that is not UTF-8, and one a spreadsheet would run as a formula.
odd=$(printf '%s/\xff\xfe.csv' "$folder")
cp "$folder/a.csv" "$odd"
cp "$folder/a.csv" "$folder/=HYPERLINK(1).csv"
"$tool" --format json "$odd" >"$folder/out" || fail "an odd name: status $?"
python3 - "$folder/out" "$odd" <<'PY' || fail "an odd name in JSON: $(cat "$folder/out")"
import json, os, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))
name = os.fsencode(sys.argv[2])
assert rows[0]["file"].endswith("/\ufffd\ufffd.csv"), rows[0]["file"]
assert bytes.fromhex(rows[0]["name_bytes"]) == name, rows[0]["name_bytes"]
PY
for format in csv tsv; do
  "$tool" --format $format "$folder/=HYPERLINK(1).csv" | grep -q "^'$folder/=HYPERLINK" && fail "$format: a formula's name raw"
  "$tool" --format $format "$folder/=HYPERLINK(1).csv" | grep -q "$folder/=HYPERLINK" || fail "$format: the name lost"
done
( cd "$folder" && "$tool" --format tsv "=HYPERLINK(1).csv" | sed -n 2p | grep -q "^'=HYPERLINK(1).csv	" ) ||
  fail "tsv: a formula-looking name not escaped"

# --sort name: the rows by the student, in Russian alphabetical order.
printf 'U;I\n1,5;0,1\n1,4;0,3\n\nстудент;Ёлкин\n' >"$folder/s1.csv"
printf 'U;I\n1,5;0,1\n1,4;0,3\n\nстудент;Жуков\n' >"$folder/s2.csv"
printf 'U;I\n1,5;0,1\n1,4;0,3\n\nстудент;Егоров\n' >"$folder/s3.csv"
"$tool" --sort name "$folder/s2.csv" "$folder/s1.csv" "$folder/s3.csv" | cut -d';' -f2 | tail -n 3 | tr '\n' ' ' \
  >"$folder/out"
[ "$(cat "$folder/out")" = "Егоров Ёлкин Жуков " ] || fail "--sort name: $(cat "$folder/out")"

# -o writes the report whole, through a link; refuses what only a user
# could allow, with status 3.
"$tool" --format json -o "$folder/report.json" "$folder/a.csv" >"$folder/stdout" || fail "-o: status $?"
[ -s "$folder/stdout" ] && fail "-o: the report went to the standard output too"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$folder/report.json" || fail "-o: not the report"
ln -s report.json "$folder/link.json"
"$tool" -o "$folder/link.json" "$folder/a.csv" || fail "-o through a link: status $?"
[ -L "$folder/link.json" ] && grep -q "файл;студент;" "$folder/report.json" || fail "-o through a link"
printf 'old' >"$folder/ro.csv" && chmod 444 "$folder/ro.csv"
"$tool" -o "$folder/ro.csv" "$folder/a.csv" 2>"$folder/said"
[ $? -eq 3 ] || fail "-o onto a read-only file: status not 3"
grep -q 'error EWriteError ".*ro.csv: файл только для чтения"' "$folder/said" || fail "read-only: $(cat "$folder/said")"
[ "$(cat "$folder/ro.csv")" = old ] || fail "the read-only file was changed"
printf 'old' >"$folder/h1.csv" && ln "$folder/h1.csv" "$folder/h2.csv"
"$tool" -o "$folder/h1.csv" "$folder/a.csv" 2>"$folder/said"
[ $? -eq 3 ] || fail "-o onto a hard link: status not 3"
grep -q 'error EWriteError' "$folder/said" || fail "hard link: $(cat "$folder/said")"
mkfifo "$folder/pipe"
"$tool" -o "$folder/pipe" "$folder/a.csv" 2>"$folder/said"
[ $? -eq 3 ] || fail "-o onto a pipe: status not 3"

# A student's file named like an option: "rasthet-eds-report *" in its
# folder takes it for a file, and so does "--" before it; an option's name
# stays an option.
cp "$folder/a.csv" "$folder/-3+3.csv"
(cd "$folder" && "$tool" -3+3.csv b.csv >out) || fail "a file named -3+3.csv: status $?"
# The CSV guards the name as it guards any cell a spreadsheet would run.
[ "$(sed -n 2p "$folder/out" | cut -d';' -f1)" = "'-3+3.csv" ] || fail "a file named -3+3.csv: $(cat "$folder/out")"
(cd "$folder" && "$tool" -- -3+3.csv >out) || fail "-- then -3+3.csv: status $?"
(cd "$folder" && "$tool" -x.csv a.csv >/dev/null 2>&1)
[ $? -eq 2 ] || fail "-x.csv, which is no file: status not 2"
rm "$folder/-3+3.csv"

# Standard output that cannot take the report: 3, a full disk or not; a
# reader that went away: SIGPIPE, 141, as for any filter.
"$tool" "$folder/a.csv" >/dev/full 2>"$folder/said"
[ $? -eq 3 ] || fail "a full standard output: status not 3"
grep -q "No space left on device" "$folder/said" || fail "full: $(cat "$folder/said")"
python3 - "$tool" "$folder/a.csv" <<'PY' || fail "a closed pipe: status not 141"
import os, signal, subprocess, sys
read, write = os.pipe()
os.close(read)  # no reader at all: the first write breaks the pipe
signal.signal(signal.SIGPIPE, signal.SIG_IGN)  # the tool must not inherit leniency
status = subprocess.run(["bash", "-c", '"$0" "$1"; echo $? >&2', sys.argv[1], sys.argv[2]],
                        stdout=write, stderr=subprocess.PIPE).stderr.decode().strip().splitlines()[-1]
sys.exit(0 if status == "141" else 1)
PY
echo ok
