#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# spreadsheet_round_trip.sh CALC_SCRIPT: a readings file the program wrote,
# opened and saved again by LibreOffice as a Russian user's LibreOffice does
# (it drops the zeros that end a number), reads back with the same readings
# and the same results, and says which zeros it put back.  Skipped (77)
# without LibreOffice, but never under CI, where make test installs it.
set -u
calc_script=$(realpath "$1")
if ! command -v soffice >/dev/null; then
  [ "${CI:-}" = true ] && { echo "FAIL: soffice is not installed"; exit 1; }
  echo "soffice (libreoffice-calc-nogui) is not installed"; exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
readings='type edInput1 "4"
type edInput2 "1,40"
type edInput3 "1,30"
type edInput4 "1,20"
type edInput5 "1,10"
type edInput9 "0,10"
type edInput10 "0,20"
type edInput11 "0,30"
type edInput12 "0,40"
meters "1,5" "3" "2,5" "0,5"
header "Иванов Иван" "ФИ-21" "ЛР 3" "2026-12-25"'
printf 'separator ,\n%s\nsave %s\nanalysis\n' "$readings" "$folder/lab.csv" >"$folder/save.txt"
LC_ALL=C "$calc_script" "$folder/save.txt" >"$folder/before" 2>&1 || fail "saving: $(cat "$folder/before")"
grep -q '^analysis {"status":"ok"' "$folder/before" || fail "no results to compare: $(cat "$folder/before")"

mkdir "$folder/out"
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 HOME="$folder" timeout 300 soffice \
  -env:UserInstallation="file://$folder/profile" --headless \
  --infilter="CSV:59,34,76,1,,1049" --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1049' \
  --outdir "$folder/out" "$folder/lab.csv" >"$folder/soffice.log" 2>&1
[ -s "$folder/out/lab.csv" ] || fail "LibreOffice wrote nothing: $(cat "$folder/soffice.log")"
# It did drop the zeros: otherwise this tests nothing.
grep -q '^1,4;0,1;0,01;0,01' "$folder/out/lab.csv" || fail "LibreOffice kept the zeros: $(cat "$folder/out/lab.csv")"

printf 'separator ,\nopen %s\nanalysis\nprint edInput2 edInput9\n' "$folder/out/lab.csv" >"$folder/open.txt"
LC_ALL=C "$calc_script" "$folder/open.txt" >"$folder/after" 2>&1 || fail "opening: $(cat "$folder/after")"
grep -q '^warning "строка 2: U «1,4» прочитано как «1,40», по записанному разрешению 0,01' "$folder/after" ||
  fail "no word of the zeros put back: $(cat "$folder/after")"
grep -q '^edInput2 "1,40"' "$folder/after" || fail "U₁ not 1,40: $(cat "$folder/after")"
grep -q '^edInput9 "0,10"' "$folder/after" || fail "I₁ not 0,10: $(cat "$folder/after")"
[ "$(grep '^analysis ' "$folder/before")" = "$(grep '^analysis ' "$folder/after")" ] ||
  fail "the results differ:
$(grep '^analysis ' "$folder/before")
$(grep '^analysis ' "$folder/after")"
