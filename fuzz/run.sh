#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh BUILD_DIR SECONDS: runs every fuzz target for SECONDS, seeded from
# the transcript tests.  Fails when a target finds a crash, a hang or a
# broken property; the input is left in fuzz/findings/.  Put it into
# fuzz/regressions/TARGET/ once fixed, so that ctest replays it for good.
set -u
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# libFuzzer takes 0 for no limit at all; here it means no fuzzing.
if [ "$seconds" -eq 0 ] 2>/dev/null; then
  echo "FUZZ_SECONDS=0: no fuzzing"
  exit 0
fi
mkdir -p "$here/findings"

# Seeds: the scenario scripts, and the texts they type into fields.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/script" "$seeds/parse" "$seeds/format" "$seeds/csv" "$seeds/rounding" "$seeds/cells" "$seeds/soft_extended" \
  "$seeds/header" "$seeds/json"
cp "$here"/../tests/scenarios/*.txt "$seeds/script/"
n=0
grep -h -o '^type [A-Za-z0-9]* ".*"$' "$here"/../tests/scenarios/*.txt |
  sed -E 's/^type [A-Za-z0-9]+ "(.*)"$/\1/' | sort -u |
  while IFS= read -r text; do
    n=$((n + 1))
    printf '%b' "$text" >"$seeds/parse/text$n"
  done
# The software format takes the regression inputs alone as its seeds.
cp "$here"/regressions/soft_extended/* "$seeds/soft_extended/"
# The cells fuzzer takes a byte of separator and place before the text.
for text in "$seeds"/parse/*; do
  { printf ','; cat "$text"; } >"$seeds/cells/$(basename "$text")"
done

# The header's round trip: a count byte, then the header and readings.
printf '\001Иванов\nИ. И.\036ФИ-21\036ЛР 3\036\0361,47\0360,10\0361,43\0360,25\036=1+1\036'"'"'-x' \
  >"$seeds/header/two-lines"

# JSON strings: the texts typed, as they are.
cp "$seeds"/parse/* "$seeds/json/"

failed=()
for target in parse format script csv rounding cells soft_extended header json; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "== $target: $seconds s"
  dict=()
  [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
  if ! "$build/fuzz/${target}_fuzzer" "$corpus" "$seeds/$target" "$here/regressions/$target" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$here/findings/$target-" 2>"$build/$target.log"; then
    tail -40 "$build/$target.log"
    failed+=("$target")
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$build/$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (see fuzz/findings/)"
  exit 1
fi
echo "no findings"
