#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# added_meter_kind.py BUILD_DIR ROOT: a kind of meter added to the variant
# of meters.h, its texts to meter_check.h and its words to the table of
# meter_kinds.h, but handled nowhere else, stops the build wherever the
# program handles a kind by name: each visit and each switch over the kinds
# wants a case for it.  Every source of the program that names a kind is
# compiled (syntax only, its flags from compile_commands.json) against the
# headers with a third kind, and must fail; every source that reaches the
# meters without naming a kind (through the table or an entry's fields)
# must still compile, so that the failures are the new kind's and the
# table serves any kind.  Without its row in the table, a kind does not
# compile at all (the table's static_assert).
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

PROGRAM = ("calc/", "rasthet_EDS_s_r/", "tools/", "web/")
NAMES_A_KIND = re.compile(r"\b(ClassMeter|DigitalMeter|ClassEntry|DigitalEntry|MeterKind::\w)")
REACHES_METERS = re.compile(r'#include "calc/(analysis/(analysis|meter_check|meters)|report/meter_kinds|lab_work/lab_work)\.h"')


def replace(text, old, new):
    if old not in text:
        sys.exit("the header no longer has: " + old)
    return text.replace(old, new, 1)


def overlay(root, folder):
    """The two headers with a third kind, under folder."""
    os.makedirs(os.path.join(folder, "calc/analysis"))
    with open(os.path.join(root, "calc/analysis/meters.h"), encoding="utf-8") as f:
        meters = f.read()
    meters = replace(meters, "using MeterAccuracy = std::variant<ClassMeter, DigitalMeter>;",
                     "struct ThirdMeter {\n    std::optional<double> x;\n"
                     "    bool operator==(const ThirdMeter&) const = default;\n};\n"
                     "using MeterAccuracy = std::variant<ClassMeter, DigitalMeter, ThirdMeter>;")
    meters = replace(meters, "enum class MeterKind { Class, Digital };", "enum class MeterKind { Class, Digital, Third };")
    meters = replace(meters, "static_cast<std::size_t>(MeterKind::Digital) + 1", "static_cast<std::size_t>(MeterKind::Third) + 1")
    with open(os.path.join(folder, "calc/analysis/meters.h"), "w", encoding="utf-8") as f:
        f.write(meters)
    with open(os.path.join(root, "calc/analysis/meter_check.h"), encoding="utf-8") as f:
        check = f.read()
    check = replace(check, "using MeterEntryTexts = std::variant<ClassEntry, DigitalEntry>;",
                    "struct ThirdEntry {\n    std::string x;\n};\n"
                    "using MeterEntryTexts = std::variant<ClassEntry, DigitalEntry, ThirdEntry>;")
    with open(os.path.join(folder, "calc/analysis/meter_check.h"), "w", encoding="utf-8") as f:
        f.write(check)
    os.makedirs(os.path.join(folder, "calc/report"))
    with open(os.path.join(root, "calc/report/meter_kinds.h"), encoding="utf-8") as f:
        kinds = f.read()
    kinds = replace(kinds, "     text::Id::digitalAccuracy},\n}};",
                    "     text::Id::digitalAccuracy},\n    {analysis::MeterKind::Third, \"third\", text::Id::kindClass, "
                    "text::Id::fileKindClass, \"треть\", text::Id::classAccuracy},\n}};")
    with open(os.path.join(folder, "calc/report/meter_kinds.h"), "w", encoding="utf-8") as f:
        f.write(kinds)


def syntax_only(entry, folder):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = [args[0], "-I" + folder]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a in ("-c",) or a.startswith("-M"):
            continue
        out.append(a)
    out.append("-fsyntax-only")
    done = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
    return done.returncode == 0, done.stderr


def main():
    build, root = sys.argv[1], os.path.realpath(sys.argv[2])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    naming, others = [], []
    for entry in entries:
        path = os.path.relpath(os.path.realpath(os.path.join(entry["directory"], entry["file"])), root)
        if not path.startswith(PROGRAM):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        (naming if NAMES_A_KIND.search(text) else others).append((path, entry, text))
    # The control: sources that reach the meters and name no kind.
    control = [c for c in others if REACHES_METERS.search(c[2])]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        overlay(root, folder)
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            results = list(pool.map(lambda c: (c[0], syntax_only(c[1], folder)), naming + control))
    named = {path for path, _, _ in naming}
    for path, (compiled, errors) in results:
        if path in named and compiled:
            failures.append("%s names a kind of meter but compiles with a kind it does not handle" % path)
        if path not in named and not compiled:
            failures.append("%s names no kind yet fails with a third one:\n%s" % (path, errors[-2000:]))
    for failure in failures:
        print(failure)
    print("%d sources that name a kind, each stopped by a third kind; %d that name none still compile"
          % (len(naming), len(control)))
    return 1 if failures or not naming or not control else 0


if __name__ == "__main__":
    sys.exit(main())
