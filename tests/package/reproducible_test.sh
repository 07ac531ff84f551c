#!/usr/bin/env bash
# The package is reproducible: the same sources, copied to another folder (another path, another
# length) and packaged there at another time, give the zip of dist/ byte for byte. The copy
# builds what goes into the package and nothing else (both editions' DLL and qvxhost.exe); it
# borrows the Wine prefix that ./package made, which only runs the built host.
set -euo pipefail
QVX_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cd "$QVX_ROOT"
zip=$(ls -t dist/quorvel-*.zip | head -1)
fail() { echo "reproducible package test: $*" >&2; exit 1; }

scratch=$(mktemp -d /tmp/quorvel-again.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another/folder/quorvel"
mkdir -p "$copy/build"
git ls-files -co --exclude-standard -z | tar -c --null -T - -f - | tar -x -C "$copy" -f -
ln -s "$QVX_ROOT/build/qvx-wineprefix" "$copy/build/qvx-wineprefix"
# The copy is no git checkout: it gets the time the original takes from its commit.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
again=$(cd "$copy" && SOURCE_DATE_EPOCH=$epoch ./package 2>&1) || fail "the second build failed: $again"
again=$(printf '%s\n' "$again" | tail -1)
if ! cmp -s "$zip" "$again"; then
  mkdir "$scratch/first" "$scratch/second"
  unzip -q "$zip" -d "$scratch/first"
  unzip -q "$again" -d "$scratch/second"
  differing=$(cd "$scratch/first" && find . -type f | sort | while read -r f; do
    cmp -s "$f" "$scratch/second/$f" || printf '%s ' "$f"; done)
  fail "$(basename "$zip") differs when built in another folder (files: ${differing:-none, the zip itself})"
fi
echo "package: $(basename "$zip") built again in $copy, byte for byte the same"
