#!/usr/bin/env bash
# qvxhost --setup with no display to open the dialog on fails with a message and a non-zero
# exit instead of returning at once as if it had shown it.
#   tests/scripts/setup_without_display.sh BUILD_DIR [win32|win64]
set -uo pipefail
build=$1
cd "$build"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QVX_WINEPREFIX="$build/wineprefix" QVX_WINEARCH="${2:-win32}" \
  "$(dirname "$0")/../../cmake/wine-run" qvxhost.exe --setup 2>&1 >/dev/null)
code=$?
echo "exit code $code: $err"
[ "$code" = 1 ] && [[ "$err" == *"--setup needs a display"* ]]
