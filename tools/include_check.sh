#!/usr/bin/env bash
# Holds every #include "..." of src/ to the layers, which run one way:
#   common -> contract -> the families -> plugin
# common (portable helpers) includes only common; contract (what every family builds on: the host
# contract, MacroCall, the rows and services, the hand-over) adds common; a family (text,
# message, datetime, sysinfo, stats, identity) adds contract and itself, never another family;
# plugin (the assembly: exports, state, registry, info document, DLL) may include them all.
# Nothing in src/ includes the tests, tools or benchmarks. Prints each include that runs the
# other way and fails.
#   tools/include_check.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
families="text message datetime sysinfo stats identity"

layer() {
  case "$1" in
    common) echo 0 ;;
    contract) echo 1 ;;
    plugin) echo 3 ;;
    *) for f in $families; do [ "$1" = "$f" ] && { echo 2; return; }; done; echo 9 ;;
  esac
}

faults=0 files=0
while IFS= read -r file; do
  files=$((files + 1))
  from=${file#src/}
  from=${from%%/*}
  from_layer=$(layer "$from")
  if [ "$from_layer" = 9 ]; then
    echo "$file: the folder src/$from is in no layer (tools/include_check.sh names them)"
    faults=$((faults + 1))
    continue
  fi
  while IFS=: read -r line target; do
    to=${target%%/*}
    [ "$to" = "$target" ] && continue  # a header beside the file, in its own folder
    to_layer=$(layer "$to")
    if [ "$to_layer" -gt "$from_layer" ] || { [ "$to_layer" = 2 ] && [ "$from_layer" = 2 ] && [ "$to" != "$from" ]; }; then
      echo "$file:$line: includes $target, which src/$from may not ($from -> $to runs against the layers)"
      faults=$((faults + 1))
    fi
  done < <(awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
                 t = $0; sub(/^[^"]*"/, "", t); sub(/".*/, "", t); print FNR ":" t }' "$root/$file")
done < <(cd "$root" && find src -name '*.cpp' -o -name '*.hpp' -o -name '*.h' | sort)
[ "$faults" = 0 ] || { echo "$faults include(s) against the layers"; exit 1; }
echo "$files files: every include runs common -> contract -> families -> plugin"
