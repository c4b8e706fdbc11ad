#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wasm_scenarios.sh NATIVE_CALC_SCRIPT CALC_SCRIPT_JS [RUNS]: calc-script in
# WebAssembly under Node beside the native one: their sizes, and the median
# wall time of replaying a window scenario and an analysis scenario (its
# Monte Carlo included), RUNS times each; Node's own start with an empty
# program for the floor.
set -eu
native=$1
script_js=$2
runs=${3:-15}
here=$(cd "$(dirname "$0")/.." && pwd)
empty=$(mktemp --suffix=.js)
stripped=$(mktemp)
trap 'rm -f "$empty" "$stripped"' EXIT
strip -o "$stripped" "$native"
echo 'process.exit(0)' >"$empty"

median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    LC_ALL=C "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}

wasm=${script_js%.js}.wasm
printf '%-36s %12s\n' "size (bytes)" ""
printf '%-36s %12d\n' "native calc-script, stripped" "$(stat -c %s "$stripped")"
printf '%-36s %12d\n' "calc-script.wasm" "$(stat -c %s "$wasm")"
printf '%-36s %12d\n' "calc-script.js" "$(stat -c %s "$script_js")"
printf '%-36s %12d\n' "both, gzip -9" "$(cat "$wasm" "$script_js" | gzip -9 | wc -c)"
echo
printf '%-36s %10s %10s\n' "median of $runs runs (ms)" native node
printf '%-36s %10s %10s\n' "nothing (Node's own start)" - "$(median_ms node "$empty")"
for scenario in run_main_path next_whole_cycle analysis_fit analysis_digital_meters; do
  file=$here/tests/scenarios/$scenario.txt
  printf '%-36s %10s %10s\n' "$scenario" "$(median_ms "$native" "$file")" \
    "$(median_ms node --no-experimental-fetch "$script_js" "$file")"
done
