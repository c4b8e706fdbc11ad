#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_closed_lists_test.sh ROOT: the program asks for no single kind of
# meter, and the check finds each way of asking in a small tree made to.
set -u
root=$1
here=$(dirname "$0")
fail() { echo "FAIL: $*"; exit 1; }
python3 "$here/check_closed_lists.py" "$root" || fail "the program treats a kind of meter alone (above)"

bad=$(mktemp -d)
trap 'rm -rf "$bad"' EXIT
mkdir -p "$bad/calc/report" "$bad/web" "$bad/tests"
cat >"$bad/calc/report/a.cpp" <<'SOURCE'
if (std::holds_alternative<analysis::DigitalMeter>(meter.accuracy)) {}
const auto& c = std::get<calc::analysis::ClassMeter>(meter.accuracy);
SOURCE
cat >"$bad/web/b.cpp" <<'SOURCE'
const bool digital = entry.kind() == calc::analysis::MeterKind::Digital;
const char* word = kind == MeterKind::Class ? "c" : "d";
SOURCE
printf 'const auto& c = std::get<ClassMeter>(meter.accuracy);\n' >"$bad/tests/allowed.cpp"
said=$(python3 "$here/check_closed_lists.py" "$bad") && fail "a tree that asks for one kind passed"
for expected in "calc/report/a.cpp:1: asks for one kind" "calc/report/a.cpp:2: asks for one kind" \
  "web/b.cpp:1: compares with one kind" "web/b.cpp:2: compares with one kind"; do
  grep -qF "$expected" <<<"$said" || fail "not said: $expected; said: $said"
done
grep -q "tests/" <<<"$said" && fail "a test may look at one kind: $said"
echo ok
