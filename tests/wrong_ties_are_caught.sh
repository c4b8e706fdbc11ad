#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wrong_ties_are_caught.sh CXX SOURCE_DIR: builds the differential test of
# the software extended format over a copy whose halfway cases round away
# from zero, and passes only when that test fails on them.
set -eu
cxx=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/calc"
cp "$source_dir"/calc/*.h "$work/calc/"
# A tie rounds up whatever the last bit: ties away from zero.
sed 's/(low == integerBit \&\& (sticky || (high \& 1) != 0))/(low == integerBit)/' \
  "$source_dir/calc/soft_extended.cpp" >"$work/calc/soft_extended.cpp"
if cmp -s "$source_dir/calc/soft_extended.cpp" "$work/calc/soft_extended.cpp"; then
  echo "the rounding rule to change was not found"
  exit 1
fi
"$cxx" -std=c++20 -O2 -ffp-contract=off -I"$work" -I"$source_dir" -o "$work/test" \
  "$source_dir/tests/calc/soft_extended_test.cpp" "$work/calc/soft_extended.cpp" \
  "$source_dir/calc/soft_extended_text.cpp" "$source_dir/calc/extended_text.cpp" -lgtest -lgtest_main -pthread
if "$work/test" --gtest_filter='SoftExtended.AddsAsTheX87UnitDoes:SoftExtended.AgreesOnTheEdgeCases' >"$work/out" 2>&1; then
  echo "the differential test passed with ties rounded away from zero"
  exit 1
fi
grep -q 'x87' "$work/out" || { cat "$work/out"; exit 1; }
echo "caught: $(grep -c 'x87 ' "$work/out") differences"
