#!/usr/bin/env python3
"""Each layer of src/ includes only the layers below it (HACKING.md, "The
layers"), each platform library only those listed before it, and a kind's
folder nothing of the classic page.

    layers_test.py SOURCE_DIR
"""
import os
import re
import sys

source = os.path.join(sys.argv[1], "src")
# What each layer may include, itself included.
LAYERS = {
    "services": {"services"},
    "worksheets": {"services", "worksheets"},
    "typeset": {"services", "worksheets", "typeset"},
    "exports": {"services", "worksheets", "exports"},
    "shell": {"services", "worksheets", "shell"},
    "platform": {"services", "worksheets", "typeset", "platform"},
    "outputs": {"services", "worksheets", "typeset", "exports", "platform", "outputs"},
}
PLATFORM = {
    "files": {"files"},
    "terminal": {"terminal"},
    "sound": {"files", "sound"},
    "pdf": {"files", "pdf"},
    "modules": {"files", "pdf", "modules"},
    "printers": {"files", "pdf", "modules", "printers"},
}
CLASSIC = ("worksheets/classic_", "worksheets/page_frame", "worksheets/worksheet_job",
           "worksheets/table_sheet", "worksheets/row_line")
CLASSIC_KINDS = ("linear", "quadratic", "systems")
include = re.compile(r'^#include "([^"]+)"', re.M)
faults = []
for root, _, files in os.walk(source):
    for name in files:
        if not name.endswith((".h", ".cc")):
            continue
        path = os.path.join(root, name)
        relative = os.path.relpath(path, source)
        parts = relative.split(os.sep)
        layer = parts[0]
        for included in include.findall(open(path, encoding="utf-8").read()):
            top = included.split("/")[0]
            if layer in LAYERS and top not in LAYERS[layer]:
                faults.append("%s includes %s" % (relative, included))
            if layer == "platform" and len(parts) > 2 and top == "platform":
                below = included.split("/")[1]
                if below not in PLATFORM.get(parts[1], set()):
                    faults.append("%s includes %s" % (relative, included))
            # A kind is its mathematics: its folder knows nothing of the
            # classic page but the classic kinds' own *_classic, _sample and
            # _text files, which are the classic program's.
            if layer == "worksheets" and len(parts) == 3 and parts[1] != "math":
                classic_file = parts[1] in CLASSIC_KINDS and re.search(
                    r"_(classic|sample|text)\.(h|cc)$", name)
                if included.startswith(CLASSIC) and not classic_file:
                    faults.append("%s (a kind) includes %s" % (relative, included))
for fault in faults:
    print("FAIL: " + fault, file=sys.stderr)
sys.exit(1 if faults else 0)
