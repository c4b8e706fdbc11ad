#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_layers_test.sh ROOT: the tree keeps its layers, and the check finds
# a circle, a room that reaches into another, Qt in calc/, the page's core
# reaching into a tool and linking its library in a small tree made to break
# them.
set -u
root=$1
here=$(dirname "$0")
fail() { echo "FAIL: $*"; exit 1; }
python3 "$here/check_layers.py" "$root" || fail "the tree breaks its layers (above)"

bad=$(mktemp -d)
trap 'rm -rf "$bad"' EXIT
mkdir -p "$bad/calc/a" "$bad/calc/b" "$bad/rasthet_EDS_s_r/form" "$bad/rasthet_EDS_s_r/analysis_window"
printf '#include "calc/b/b.h"\n' >"$bad/calc/a/a.h"
printf '#include "calc/a/a.h"\n' >"$bad/calc/b/b.h"
printf '#include <QString>\n#include "rasthet_EDS_s_r/form/tform1.h"\n' >"$bad/calc/c.h"
printf '#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"\n' >"$bad/rasthet_EDS_s_r/form/tform1.h"
printf '\n' >"$bad/rasthet_EDS_s_r/analysis_window/analysis_window.h"
mkdir -p "$bad/web" "$bad/tools/calc-script" "$bad/tools/report"
printf '#include "tools/calc-script/analysis_json.h"\n' >"$bad/web/page_lab.cpp"
printf '#include "tools/calc-script/script_words.h"\n' >"$bad/tools/report/main.cpp"
printf 'add_library(calcscript STATIC script_words.cpp)\n' >"$bad/tools/calc-script/CMakeLists.txt"
printf 'target_link_libraries(page_lab PUBLIC calc\n  calcscript)\n' >"$bad/web/CMakeLists.txt"
said=$(python3 "$here/check_layers.py" "$bad") && fail "a broken tree passed"
for expected in "a circle of includes: calc/a -> calc/b -> calc/a" "calc/c.h:1: Qt in calc/: <QString>" \
  "calc/c.h:2: calc/ includes rasthet_EDS_s_r/form/tform1.h" \
  "rasthet_EDS_s_r/form/tform1.h:1: the room form includes rasthet_EDS_s_r/analysis_window/analysis_window.h" \
  "web/page_lab.cpp:1: web includes tools/calc-script/analysis_json.h" \
  "tools/report/main.cpp:1: tools/report includes tools/calc-script/script_words.h" \
  "web/CMakeLists.txt: links the tool library calcscript"; do
  grep -qF "$expected" <<<"$said" || fail "not said: $expected; said: $said"
done
echo ok
