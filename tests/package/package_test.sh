#!/usr/bin/env bash
# The package as a user gets it: dist/quorvel-<version>.zip unpacked, exactly its files, their
# SHA256SUMS right, each DLL loaded from there by its edition's stand-in host under its own Wine
# prefix, and each packaged qvxhost.exe run from there on the packaged example.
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
[ "$listed" = "./SHA256SUMS ./examples/letter.eml ./examples/reply.txt ./quorvel.html \
./readme.txt ./x64/quorvel.tbp ./x64/qvxhost.exe ./x86/quorvel.tbp ./x86/qvxhost.exe " ] ||
  fail "unexpected contents: $listed"
# SHA256SUMS names every other file, and each sum is right.
summed=$(awk '{print "./" $2}' "$unpacked/SHA256SUMS" | sort | tr '\n' ' ')
[ "$summed" = "${listed#./SHA256SUMS }" ] || fail "SHA256SUMS lists: $summed"
(cd "$unpacked" && sha256sum --quiet -c SHA256SUMS) || fail "a sum in SHA256SUMS is wrong"
grep -q "Версия $version" <(iconv -f cp1251 -t utf-8 "$unpacked/quorvel.html") ||
  fail "the info document does not name version $version"
for words in 'HKEY_CURRENT_USER\\QVX' 'certutil -hashfile' 'sha256sum -c SHA256SUMS' \
  'qvxhost.exe --message examples\\letter.eml --file examples\\reply.txt'; do
  grep -q "$words" "$unpacked/readme.txt" || fail "the read-me does not say: $words"
done

# What a user on Windows sees: the packaged host beside its DLL, nothing but Windows' own DLLs
# imported (no MinGW runtime, no Wine), the example answered.
expected=$'Здравствуйте!\n\nВаше письмо «Plan for December» шло 1 мин 15 сек.\nВы писали:\n'\
$'Пётр, добрый день!\n[…]\n-- \nОльга\n\n\n-- \n\n\n'
for edition in x86 x64; do
  for file in quorvel.tbp qvxhost.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$unpacked/$edition/$file" |
      awk '/DLL Name:/ {print toupper($3)}' | sort | tr '\n' ' ')
    for dll in $imports; do
      case "$dll" in
        ADVAPI32.DLL | COMCTL32.DLL | GDI32.DLL | KERNEL32.DLL | MSVCRT.DLL | SHELL32.DLL | \
          USER32.DLL | VERSION.DLL | WS2_32.DLL | OLE32.DLL) ;;
        *) fail "$edition/$file imports $dll" ;;
      esac
    done
  done
  ( qvx_wine_env "$(qvx_build_dir $edition)/wineprefix" $edition
    host="$unpacked/$edition/qvxhost.exe"
    got=$(wine "$host" '%QVXTRANSLIT("Черенок") %QVXSVER')
    [ "$got" = "Cherenok $version" ] || fail "$edition/quorvel.tbp from the package gave: $got"
    cd "$unpacked"
    wine "$host" --message 'examples\letter.eml' --file 'examples\reply.txt' >"$unpacked/reply.out" ||
      fail "$edition/qvxhost.exe failed on the example"
    [ "$(cat "$unpacked/reply.out"; echo .)" = "$expected." ] ||
      fail "$edition/qvxhost.exe on the example gave: $(cat "$unpacked/reply.out")"
    echo "package: $edition/qvxhost.exe answers the example with $edition/quorvel.tbp beside it" )
done
# Each DLL only for its own edition: the x86 host cannot load the x64 file.
( qvx_wine_env "$(qvx_build_dir x86)/wineprefix" x86
  if wine "$unpacked/x86/qvxhost.exe" --plugin "$(winepath -w "$unpacked/x64/quorvel.tbp")" \
       --version >/dev/null 2>&1; then
    fail "the x86 host loaded the x64 file"
  fi )
echo "package: $(basename "$zip") passed"
