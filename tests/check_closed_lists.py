#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# check_closed_lists.py ROOT: the program handles every kind of meter
# wherever it handles one.  A meter's kinds are the alternatives of a
# std::variant, which the program visits with a case each; asking for one
# kind (holds_alternative, get, get_if, index) or comparing a kind with one
# of them would treat a kind added later as another without a word.
# Tests and benchmarks may look at one kind; the program may not.
# Prints each breach with its file and line; status 1 when there is any.
import os
import re
import sys

PROGRAM = ("calc", "rasthet_EDS_s_r", "tools", "web")
KINDS = r"(?:\w+::)*(?:ClassMeter|DigitalMeter|ClassEntry|DigitalEntry)"
BREACHES = [
    (re.compile(r"\b(?:holds_alternative|get_if|get)\s*<\s*" + KINDS + r"\s*>"), "asks for one kind"),
    (re.compile(r"[=!]=\s*(?:\w+::)*MeterKind::\w+|(?:\w+::)*MeterKind::\w+\s*[=!]="), "compares with one kind"),
    (re.compile(r"(?:\w+::)*MeterKind::\w+\s*\?"), "chooses by one kind"),
    (re.compile(r"\.(?:accuracy|texts)\.index\(\)"), "asks for a kind's index"),
]
# The one place that turns the variant's index into its kind.
ALLOWED = {("calc/analysis/meters.h", 3), ("calc/analysis/meter_check.h", 3)}


def main():
    root = sys.argv[1]
    found = []
    for top in PROGRAM:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "node_modules" in folder:
                continue
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, root)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        for index, (pattern, what) in enumerate(BREACHES):
                            if pattern.search(line) and (relative, index) not in ALLOWED:
                                found.append("%s:%d: %s: %s" % (relative, number, what, line.strip()))
    for breach in found:
        print(breach)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
