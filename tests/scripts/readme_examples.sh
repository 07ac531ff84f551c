#!/usr/bin/env bash
# Runs every example of README.md as written, from the repository root, and compares what it
# prints with what the README shows under it. An example is an indented line "$ ./qvx ...";
# the indented lines after it, up to the next example or the end of the block, are its output
# (stderr, then stdout), as a terminal shows it: every line, empty ones at the end included. The
# one empty line that ends the output (before the next example, or closing the block) parts the
# examples and is no line of it. In them "…" stands for text that depends on the clock or the
# machine.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

mapfile -t readme <README.md
commands=() numbers=() outputs=()
in_example=0
for i in "${!readme[@]}"; do
  line=${readme[$i]}
  if [[ "$line" == "    \$ "* ]]; then
    commands+=("${line:6}")
    numbers+=($((i + 1)))
    outputs+=("")
    in_example=1
  elif ((in_example)) && [[ "$line" == "    "* || -z "$line" ]]; then
    last=$((${#outputs[@]} - 1))
    outputs[$last]+="${line:4}"$'\n'
  else
    in_example=0
  fi
done

# The expected line as a shell pattern: "…" matches anything, every other character itself.
pattern() {
  local text=$1 out="" c k
  for ((k = 0; k < ${#text}; k++)); do
    c=${text:k:1}
    case "$c" in
      "…") out+="*" ;;
      "*" | "?" | "[" | "]" | "\\") out+="\\$c" ;;
      *) out+="$c" ;;
    esac
  done
  printf '%s' "$out"
}

failures=0
errors=$(mktemp)
output=$(mktemp)
trap 'rm -f "$errors" "$output"' EXIT
for k in "${!commands[@]}"; do
  command=${commands[$k]}
  bash -c "$command" >"$output" 2>"$errors"
  code=$?
  mapfile -t got_lines < <(cat "$errors" "$output")
  expected=${outputs[$k]}
  [[ "$expected" == *$'\n\n' || "$expected" == $'\n' ]] && expected=${expected%$'\n'}
  mapfile -t expected_lines < <(printf '%s' "$expected")
  ok=1
  [ "${#got_lines[@]}" = "${#expected_lines[@]}" ] || ok=0
  for j in "${!expected_lines[@]}"; do
    ((ok)) || break
    # shellcheck disable=SC2053 # the right side is a pattern on purpose
    [[ "${got_lines[$j]-}" == $(pattern "${expected_lines[$j]}") ]] || ok=0
  done
  if ((ok)); then
    echo "ok  README.md:${numbers[$k]}: $command"
  else
    failures=$((failures + 1))
    echo "README.md:${numbers[$k]}: $command"
    echo "  expected:"; printf '    %s\n' "${expected_lines[@]}"
    echo "  got (exit code $code):"; printf '    %s\n' "${got_lines[@]}"
  fi
done
echo "${#commands[@]} examples, $failures failed"
[ "${#commands[@]}" -gt 0 ] && [ "$failures" = 0 ]
