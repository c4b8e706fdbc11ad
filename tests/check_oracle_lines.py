#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check_oracle_lines.py CALC_SCRIPT SCENARIO: replays SCENARIO and checks
the JSON of each "analysis" against the lines under it that an independent
computation gave (tests/oracles):

    #= PATH JSON      the value at PATH is JSON exactly
    #≈ PATH NUMBER    the number at PATH within 10⁻⁹ of NUMBER, relatively
    #≈ PATH NUMBER ±T within T of it: a Monte Carlo's figure
    #∈ PATH [JSON...] one of these: texts whose ends lie within the
                      Monte Carlo's noise of a rounding boundary

PATH names fields and array places with dots: "Isc.mc.settled",
"readings.3.suspect"."""

import json
import os
import subprocess
import sys


def at(document, path):
    for part in path.split('.'):
        document = document[int(part)] if isinstance(document, list) else document[part]
    return document


def main():
    calc_script, scenario = sys.argv[1], sys.argv[2]
    run = subprocess.run([calc_script, scenario], capture_output=True, text=True,
                         env=dict(os.environ, LC_ALL='C'))
    if run.returncode != 0:
        print('calc-script exited with %d:\n%s' % (run.returncode, run.stderr))
        return 1
    analyses = [json.loads(line.split(' ', 1)[1]) for line in run.stdout.splitlines()
                if line.startswith('analysis ')]
    seen = -1
    failures = 0
    checks = 0
    with open(scenario, encoding='utf-8') as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip('\n')
            if line.split(' ', 1)[0] == 'analysis':
                seen += 1
                continue
            if not line.startswith(('#= ', '#≈ ', '#∈ ')):
                continue
            checks += 1
            _, path, expected = line.split(' ', 2)
            try:
                actual = at(analyses[seen], path)
            except (IndexError, KeyError, ValueError, TypeError):
                print('%s:%d: no %s' % (scenario, number, path))
                failures += 1
                continue
            if line.startswith('#= '):
                good = actual == json.loads(expected)
            elif line.startswith('#∈ '):
                good = actual in json.loads(expected)
            else:
                want, _, tolerance = expected.partition(' ±')
                want = float(want)
                allowed = float(tolerance) if tolerance else 1e-9 * max(abs(want), 1e-300)
                good = isinstance(actual, (int, float)) and abs(actual - want) <= allowed
            if not good:
                print('%s:%d: %s is %s, the independent computation gives %s' %
                      (scenario, number, path, json.dumps(actual, ensure_ascii=False), expected))
                failures += 1
    if checks == 0:
        print('%s: nothing to check' % scenario)
        return 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
