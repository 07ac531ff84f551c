#!/usr/bin/env bash
# Holds the C++ sources of the tree to the repository's .clang-format: prints each place that
# clang-format would rewrite and fails. `clang-format -i FILE` formats a file as the check wants.
#   tools/format_check.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*' 'tools/*' 'tests/*' 'bench/*' 'fuzz/*' |
                     grep -E '\.(cpp|hpp|h|c)$' | sort)
clang-format --style=file --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
