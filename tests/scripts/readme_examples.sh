#!/usr/bin/env bash
# Runs every example of README.md as written, from the repository root, and compares what it
# prints with what the README shows under it. An example is an indented line "$ ./qvx ...";
# the indented lines after it, up to the next example or the end of the block, are its output
# (stderr and stdout together). In them "…" stands for text that depends on the clock or the
# machine.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

python3 - "$root/README.md" <<'PY'
import re, subprocess, sys

lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
examples = []  # (line number, command, expected lines)
current = None
for number, line in enumerate(lines, 1):
    if line.startswith("    $ "):
        current = (number, line[6:], [])
        examples.append(current)
    elif current is not None and (line.startswith("    ") or line == ""):
        current[2].append(line[4:])
    else:
        current = None

def pattern(expected):
    # "…" matches anything on its line; the rest is literal.
    return "".join(".*" if piece == "…" else re.escape(piece)
                   for piece in re.split("(…)", expected))

failures = 0
for number, command, expected in examples:
    while expected and expected[-1] == "":
        expected.pop()
    run = subprocess.run(["bash", "-c", command], capture_output=True)
    shown = (run.stderr + run.stdout).decode("utf-8", "replace").replace("\r\n", "\n")
    got = shown.rstrip("\n").split("\n") if shown.strip("\n") else []
    ok = len(got) == len(expected) and all(
        re.fullmatch(pattern(e), g) for e, g in zip(expected, got))
    if not ok:
        failures += 1
        print(f"README.md:{number}: {command}\n  expected:\n    " + "\n    ".join(expected) +
              "\n  got (exit code %d):\n    " % run.returncode + "\n    ".join(got))
    else:
        print(f"ok  README.md:{number}: {command}")
print(f"{len(examples)} examples, {failures} failed")
if not examples:
    print("no examples found")
sys.exit(1 if failures or not examples else 0)
PY
