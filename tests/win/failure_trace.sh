#!/bin/sh
# A macro that fails at the DLL's edge leaves one line in the system's debug output naming the
# macro and the reason, and never the parameters' text. Wine's debugstr channel shows what
# OutputDebugStringA writes, as a debug-output viewer would on Windows.
# Usage: failure_trace.sh WINE_RUN QVXHOST_EXE (with wine-run's QVX_WINEPREFIX and QVX_WINEARCH)
set -u
log=$(QVX_WINEDEBUG=-all,+debugstr "$1" "$2" '%QVXFILL("secret-text", "-", 2147483647)%QVXREVERSE(ab)' \
  2>&1 >/dev/null)
lines=$(printf '%s\n' "$log" | grep -c 'OutputDebugStringA "quorvel:')
expected='OutputDebugStringA "quorvel: %QVXFILL failed: result too large"'
status=0
[ "$lines" = 1 ] || { echo "expected one debug line from the plug-in, got $lines"; status=1; }
printf '%s\n' "$log" | grep -qF "$expected" || { echo "missing: $expected"; status=1; }
if printf '%s\n' "$log" | grep -q 'secret-text'; then echo "the parameter's text was written"; status=1; fi
[ $status = 0 ] || printf '%s\n' "$log"
exit $status
