#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# added_quantity.sh BUILD_DIR ROOT: the program built once more with a fifth
# quantity (CALC_TEST_QUANTITY adds its row to the table of quantities, its
# name to the catalogue and its heading to the report's names, as the
# README's recipe says), and the walk of every quantity through every
# output run over it: the new row reaches each of them with no other change.
set -euo pipefail
build="$1/added_quantity"
root="$2"
cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS=-DCALC_TEST_QUANTITY >/dev/null
cmake --build "$build" --target every_quantity_tests
EXPECTED_QUANTITIES=5 "$build/tests/every_quantity_tests"
