#!/usr/bin/env bash
# The package as a user gets it: dist/quorvel-<version>.zip unpacked, exactly its four files,
# and each DLL loaded from there by its edition's stand-in host under its own Wine prefix.
set -euo pipefail
QVX_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$QVX_ROOT/tools/machine.sh"

zip=$(ls -t "$QVX_ROOT"/dist/quorvel-*.zip | head -1)
version=$(basename "$zip" .zip)
version=${version#quorvel-}
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
fail() { echo "package test: $*" >&2; exit 1; }

listed=$(cd "$unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$listed" = "./quorvel.html ./readme.txt ./x64/quorvel.tbp ./x86/quorvel.tbp " ] ||
  fail "unexpected contents: $listed"
grep -q "Версия $version" <(iconv -f cp1251 -t utf-8 "$unpacked/quorvel.html") ||
  fail "the info document does not name version $version"
grep -q 'HKEY_CURRENT_USER\\QVX' "$unpacked/readme.txt" || fail "the read-me does not say where the statistics live"

for edition in x86 x64; do
  dir=$(qvx_build_dir $edition)
  ( qvx_wine_env "$dir/wineprefix" $edition
    got=$(wine "$dir/qvxhost.exe" --plugin "$(winepath -w "$unpacked/$edition/quorvel.tbp")" \
      '%QVXTRANSLIT("Черенок") %QVXSVER' | tr -d '\r')
    [ "$got" = "Cherenok $version" ] || fail "$edition/quorvel.tbp from the package gave: $got"
    echo "package: $edition/quorvel.tbp loads and answers ($got)" )
done
# Each DLL only for its own edition: the x86 host cannot load the x64 file.
( qvx_wine_env "$(qvx_build_dir x86)/wineprefix" x86
  if wine "$(qvx_build_dir x86)/qvxhost.exe" --plugin "$(winepath -w "$unpacked/x64/quorvel.tbp")" \
       --version >/dev/null 2>&1; then
    fail "the x86 host loaded the x64 file"
  fi )
echo "package: $(basename "$zip") passed"
