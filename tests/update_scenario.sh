#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# update_scenario.sh CALC_SCRIPT FILE...: rewrites the "#>" lines of each
# scenario from what calc-script prints now, each output line placed after
# the script line that printed it.  Review the result with git diff.
set -euo pipefail
calc_script=$1
shift
for file in "$@"; do
  mapfile -t body < <(grep -v -E '^#>( |$)' "$file")
  rewritten=$(mktemp)
  printed=0
  for ((i = 0; i < ${#body[@]}; i++)); do
    printf '%s\n' "${body[i]}" >>"$rewritten"
    case "${body[i]}" in ''|'#'*) continue ;; esac
    # The transcript of the script up to this line; its new lines are this
    # line's output.
    output=$(printf '%s\n' "${body[@]:0:i+1}" | LC_ALL=C "$calc_script") || {
      echo "$file: calc-script stopped at: ${body[i]}" >&2
      rm -f "$rewritten"
      exit 1
    }
    lines=0
    [ -n "$output" ] && lines=$(printf '%s\n' "$output" | wc -l)
    if [ "$lines" -gt "$printed" ]; then
      printf '%s\n' "$output" | tail -n +"$((printed + 1))" | sed -E 's/^/#> /; s/^#> $/#>/' >>"$rewritten"
    fi
    printed=$lines
  done
  cat "$rewritten" >"$file"
  rm -f "$rewritten"
done
