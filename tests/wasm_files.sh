#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wasm_files.sh CALC_SCRIPT NODE CALC_SCRIPT_JS: the same saves and opens by
# the native calc-script and by the WebAssembly one under Node, each in a
# folder of its own with a symbolic link, a read-only file, a FIFO and a
# folder where a file is expected: the two transcripts and the two folders
# afterwards must be the same.
set -eu
native=$1
node=$2
script_js=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

cat >"$work/script" <<'SCRIPT'
separator ,
type edInput1 "2"
type edInput2 "1,45"
type edInput3 "1,35"
type edInput9 "0,10"
type edInput10 "0,20"
save DIR/plain.csv
save DIR/plain.csv
save DIR/link.csv
save DIR/readonly.csv
save DIR/missing/new.csv
save DIR/book.xlsx
open DIR/fifo
open DIR/folder
open DIR/absent.csv
type edInput2 "9"
open DIR/link.csv
print edInput2
SCRIPT

for side in native wasm; do
  dir=$work/$side
  mkdir -p "$dir/folder"
  echo old >"$dir/target.csv"
  ln -s target.csv "$dir/link.csv"
  echo kept >"$dir/readonly.csv"
  chmod 444 "$dir/readonly.csv"
  mkfifo "$dir/fifo"
  sed "s|DIR|$dir|g" "$work/script" >"$work/$side.script"
done
LC_ALL=C "$native" "$work/native.script" | sed "s|$work/native|DIR|g" >"$work/native.out"
LC_ALL=C timeout 60 "$node" --no-experimental-fetch "$script_js" "$work/wasm.script" |
  sed "s|$work/wasm|DIR|g" >"$work/wasm.out"
# A workbook cannot be made where no shared library can be loaded: the one
# line allowed to differ, and said so.
grep -q 'EWriteError .*libxlsxwriter: no shared libraries in this build' "$work/wasm.out"
grep -v 'xlsx\|libxlsxwriter' "$work/native.out" >"$work/native.kept"
grep -v 'xlsx\|libxlsxwriter' "$work/wasm.out" >"$work/wasm.kept"
diff -u "$work/native.kept" "$work/wasm.kept"
grep -q "^edInput2 \"1,45\" " "$work/wasm.out"

# The folders: the same names, kinds, modes and contents, but the workbook.
listing() {
  (cd "$1" && find . ! -name book.xlsx -printf '%p %y %m %s %l\n' | sort)
}
diff -u <(listing "$work/native") <(listing "$work/wasm")
for file in plain.csv target.csv readonly.csv; do
  cmp "$work/native/$file" "$work/wasm/$file"
done
echo "the same transcript and the same files"
