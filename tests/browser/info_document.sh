#!/bin/sh
# The info document in a real browser: headless Chromium reads the cp1251 page, its contents
# and anchors are in the page it builds, and a screenshot of the top is kept for a person to
# look at (build/native/info-document/top.png). Skipped (77) where no Chromium is installed.
# Usage: info_document.sh UNIT_TESTS OUTPUT_DIR
set -u
unit_tests=$1
out=$2/info-document
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "no Chromium installed: skipped"; exit 77; }
mkdir -p "$out"
QVX_INFO_HTML="$out/info.html" "$unit_tests" --gtest_filter=InfoDocument.WritesTheFileAskedFor \
  >/dev/null || exit 1
run() {
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$out/profile" "$@" "file://$out/info.html" 2>/dev/null
}
run --dump-dom >"$out/dom.html" || { echo "Chromium could not read the page"; exit 1; }
status=0
check() {
  grep -qF -- "$1" "$out/dom.html" || { echo "not in the page Chromium built: $1"; status=1; }
}
check '<h3 id="contents">Содержание</h3>'              # read as windows-1251
check '<a href="#QVXFILL">%QVXFILL</a>'
check '<p id="QVXFILL"><b>%QVXFILL</b>'
check '<h3 id="text"><u>Преобразование текста</u></h3>'
check 'даёт <code>Cherenok</code>'
if grep -q "$(printf '\357\277\275')" "$out/dom.html"; then
  echo "the page holds characters Chromium could not decode"
  status=1
fi
rm -f "$out/top.png"
run --screenshot="$out/top.png" --window-size=1280,1000 >/dev/null
[ -s "$out/top.png" ] || { echo "no screenshot was written"; status=1; }
exit $status
