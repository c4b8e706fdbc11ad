#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# stamp_service_worker.py BUILD_WEB: writes into BUILD_WEB/sw.js the page's
# files with the SHA-256 of each, and a version made of them all, so that
# the worker caches each file only as this build has it and takes a new
# build whole or not at all.
import hashlib
import json
import os
import sys

folder = sys.argv[1]
# Every file the page has but the worker itself (and the compressed copies
# a host may send in place of a file, never asked for by name).
files = sorted(name for name in os.listdir(folder)
               if name != "sw.js" and not name.endswith((".gz", ".br")) and os.path.isfile(os.path.join(folder, name)))
hashes = {}
for name in files:
    with open(os.path.join(folder, name), "rb") as f:
        hashes[name] = hashlib.sha256(f.read()).hexdigest()
version = hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:12]
path = os.path.join(folder, "sw.js")
with open(path, encoding="utf-8") as f:
    worker = f.read()
if "@VERSION@" not in worker or "{/* @FILES@ */}" not in worker:
    sys.exit("stamp_service_worker.py: %s is stamped already" % path)
worker = worker.replace("@VERSION@", version).replace("{/* @FILES@ */}", json.dumps(hashes, indent=2))
with open(path, "w", encoding="utf-8") as f:
    f.write(worker)
