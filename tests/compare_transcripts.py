#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""compare_transcripts.py RUNNER... SCENARIO: replays SCENARIO with the
command RUNNER... (calc-script under Node, say) and compares its transcript
with the scenario's "#>" lines.  Every line is identical, but for the
numbers inside an "analysis" line's JSON, which may differ by 1e-12 of their
size: there the coverage factor comes from the machine's long double
functions (see README, "WebAssembly").  Its texts, flags, states, nulls and
shape are identical."""
import json
import math
import os
import subprocess
import sys

TOLERANCE = 1e-12


def differences(expected, actual, path, out):
    if isinstance(expected, dict):
        if not isinstance(actual, dict) or list(expected) != list(actual):
            out.append(f"{path}: keys {list(expected)} and {actual!r}")
            return
        for key in expected:
            differences(expected[key], actual[key], f"{path}.{key}", out)
    elif isinstance(expected, list):
        if not isinstance(actual, list) or len(expected) != len(actual):
            out.append(f"{path}: {expected!r} and {actual!r}")
            return
        for i, (e, a) in enumerate(zip(expected, actual)):
            differences(e, a, f"{path}[{i}]", out)
    elif isinstance(expected, bool) or expected is None or isinstance(expected, str):
        if type(expected) is not type(actual) or expected != actual:
            out.append(f"{path}: {expected!r} and {actual!r}")
    elif isinstance(actual, bool) or not isinstance(actual, (int, float)):
        out.append(f"{path}: {expected!r} and {actual!r}")
    elif not math.isclose(expected, actual, rel_tol=TOLERANCE, abs_tol=0):
        out.append(f"{path}: {expected!r} and {actual!r}")


def line_differences(expected, actual):
    if expected == actual:
        return []
    word = "analysis "
    if expected.startswith(word) and actual.startswith(word):
        try:
            found = []
            differences(json.loads(expected[len(word):]), json.loads(actual[len(word):]), "analysis", found)
            return found
        except json.JSONDecodeError as error:
            return [f"not JSON: {error}"]
    return [f"{expected!r} and {actual!r}"]


def main():
    *runner, scenario = sys.argv[1:]
    with open(scenario, encoding="utf-8") as f:
        expected = [line[3:] if line.startswith("#> ") else line[2:]
                    for line in f.read().split("\n") if line.startswith("#>")]
    done = subprocess.run(runner + [scenario], capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C"))
    if done.returncode != 0:
        print(f"exited with {done.returncode}:\n{done.stdout}{done.stderr}")
        return 1
    actual = done.stdout.rstrip("\n").split("\n") if done.stdout else []
    failures = []
    if len(expected) != len(actual):
        failures.append(f"{len(expected)} lines expected, {len(actual)} given")
    for number, (e, a) in enumerate(zip(expected, actual), 1):
        failures += [f"line {number}: {d}" for d in line_differences(e, a)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
