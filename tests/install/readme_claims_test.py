#!/usr/bin/env python3
"""The README's and the manual's claims that can be run, run.

Every example command line (indented in the README, or in `backticks`, and
the manual's .Dl lines) that names no placeholder runs in a folder with the
sample site file and ends with status 0; the forms the README lists are the
forms `vordane make` offers; the kinds it lists are the kinds `vordane kinds`
names; the ranges it states hold at their ends and are refused beyond them.

    readme_claims_test.py SOURCE_DIR VORDANE
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

source_dir, vordane = sys.argv[1], os.path.abspath(sys.argv[2])
readme = open(os.path.join(source_dir, "README.md"), encoding="utf-8").read()
manual = open(os.path.join(source_dir, "dist", "vordane.1.in"), encoding="utf-8").read()
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def run(arguments, folder, shell=False):
    return subprocess.run(arguments, cwd=folder, shell=shell, capture_output=True, text=True,
                          timeout=60, stdin=subprocess.DEVNULL)


def fresh_folder():
    folder = tempfile.mkdtemp(prefix="vordane-readme-")
    shutil.copy(os.path.join(source_dir, "sample", "CDE.DAT"), folder)
    return folder


# --- The example command lines.
examples = set()
for line in readme.splitlines():
    found = re.match(r"^    (vordane .*?)(\s+#.*)?$", line)
    if found:
        examples.add(found.group(1).strip())
for found in re.finditer(r"`(vordane [^`\n]+)`", readme):
    examples.add(found.group(1).strip())
for found in re.finditer(r"^\.Dl (vordane .*)$", manual, re.M):
    line = found.group(1).replace("\\-", "-").replace("\\(dq", '"')
    examples.add(line.strip())
# A placeholder (KIND, FILE, [--option]) or a message is not a command, nor a
# subcommand named alone; the interactive program and `serve` keep running
# (and need a terminal or a browser), and `lp` prints.
placeholder = re.compile(r"\b[A-Z]{1,5}\b|\[|\]|:\s")
batch = re.compile(r"^vordane (make|render|tune|kinds) \S|^vordane --(version|help)$")
runnable = sorted(e for e in examples if batch.search(e) and not placeholder.search(e))
if len(runnable) < 5:
    fail("too few example command lines found: %s" % runnable)
for example in runnable:
    folder = fresh_folder()
    command = example.replace("vordane", vordane, 1).replace("| lp", "> printed.pdf")
    result = run(command, folder, shell=True)
    if result.returncode != 0:
        fail("%s: status %d: %s" % (example, result.returncode, result.stderr.strip()))
    for output in re.findall(r"-o (\S+)", example):
        if output != "-" and not os.path.exists(os.path.join(folder, output)):
            fail("%s wrote no %s" % (example, output))
    shutil.rmtree(folder)

# --- The forms: the README's list of endings and of --format names is make's.
help_text = run([vordane, "make", "--help"], ".").stdout
offered = re.findall(r"^  (\.[a-z.]+)\s", help_text, re.M)
said = re.search(r"`--format ([a-z|]+)`", readme)
if not said:
    fail("the README names no --format list")
elif said.group(1).split("|") != [e.lstrip(".").split(".")[0] for e in offered]:
    fail("README's --format %s, make offers %s" % (said.group(1), offered))
for ending in offered:
    if "`%s`" % ending not in readme:
        fail("the README does not name the form %s" % ending)

# --- The kinds: those the README lists are those the program makes.
kinds = [k["name"] for k in json.loads(run([vordane, "kinds", "--json"], ".").stdout)]
sentence = re.search(r"KIND is (.*?); TYPE", readme, re.S)
listed = re.findall(r"`([a-z0-9]+)`", sentence.group(1)) if sentence else []
if sorted(listed) != sorted(kinds):
    fail("the README's KIND is %s; vordane kinds: %s" % (listed, kinds))

# --- The ranges: at their ends they are taken, beyond them refused.
def make(kind, roots, level, count, *more):
    folder = fresh_folder()
    result = run([vordane, "make", kind, "--roots", roots, "--level", str(level), "--count",
                  str(count), "-o", "x.prn", "--quiet"] + list(more), folder)
    shutil.rmtree(folder)
    return result.returncode


levels = re.search(r"levels (\d+) to (\d+), systems (\d+) to (\d+)", readme)
count = re.search(r"even count (\d+) to\s+(\d+)", readme)
versions = re.search(r"`--versions V` \((\d+) to (\d+)\)", readme)
if not (levels and count and versions):
    fail("the README's ranges are not where they were said")
else:
    low, high, systems_low, systems_high = map(int, levels.groups())
    cases = [
        (("linear", "whole", low, 2), 0), (("linear", "whole", high, 2), 0),
        (("linear", "whole", high + 1, 2), 2), (("linear", "whole", low - 1, 2), 2),
        (("systems", "integer", systems_high, 2), 0), (("systems", "integer", systems_high + 1, 2), 2),
        (("linear", "whole", 1, int(count.group(1))), 0),
        (("linear", "whole", 1, int(count.group(2))), 0),
        (("linear", "whole", 1, int(count.group(2)) + 2), 2),
        (("linear", "whole", 1, int(count.group(1)) + 1), 2),
        (("linear", "whole", 1, 2, "--versions", versions.group(2)), 0),
        (("linear", "whole", 1, 2, "--versions", str(int(versions.group(2)) + 1)), 2),
    ]
    for arguments, status in cases:
        got = make(*arguments)
        if got != status:
            fail("make %s: status %d, the README says %d" % (" ".join(map(str, arguments)), got,
                                                             status))

if failures:
    print("%d of the README's claims do not hold" % len(failures), file=sys.stderr)
    sys.exit(1)
print("%d examples ran; the forms, kinds and ranges are as said" % len(runnable))
