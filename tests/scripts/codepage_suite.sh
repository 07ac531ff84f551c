#!/bin/sh
# Runs the code-page suites (CodePage*) of an edition in a prefix of its own, made for a user
# named in Cyrillic and with a Cyrillic label on drive C, under a locale that gives Wine's
# processes the ANSI code page asked for. Wine takes the code page from the locale at each
# process start: en_US gives 1252, ru_RU 1251, and a locale whose Windows counterpart has no ANSI
# code page (hi_IN) as LC_CTYPE gives 65001, the user's locale staying English as with Windows'
# "UTF-8 for worldwide language support". The locales are made with localedef in the build
# folder, so the machine needs none of them installed.
# Usage: codepage_suite.sh BUILD_DIR WINEARCH CODE_PAGE
set -eu
build=$1 arch=$2 code_page=$3
case $code_page in
  1252) lang=en_US.UTF-8 ctype=en_US.UTF-8 ;;
  1251) lang=ru_RU.UTF-8 ctype=ru_RU.UTF-8 ;;
  65001) lang=en_US.UTF-8 ctype=hi_IN.UTF-8 ;;
  *) echo "no locale for code page $code_page" >&2; exit 2 ;;
esac
user=Юзер
label='Том Ёж'
locales=$build/locales
prefix=$build/wineprefix-cyrillic
export LOCPATH="$locales"
mkdir -p "$locales"
for name in en_US ru_RU hi_IN; do
  [ -d "$locales/$name.UTF-8" ] || localedef -i $name -f UTF-8 "$locales/$name.UTF-8"
done
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  # The profile folder takes the name of the user the prefix is made for.
  USER=$user LOGNAME=$user LANG=en_US.UTF-8 wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  printf '%s' "$label" >"$prefix/drive_c/.windows-label"
fi
[ -d "$prefix/drive_c/users/$user" ] || { echo "Wine made no profile folder for $user" >&2; exit 1; }
# QVX_CODE_PAGE lets the suite check that the locale gave the code page asked for.
cd "$build"
USER=$user LOGNAME=$user LANG=$lang LC_CTYPE=$ctype QVX_PROFILE_USER=$user \
  QVX_VOLUME_LABEL=$label QVX_CODE_PAGE=$code_page \
  wine win_tests.exe --gtest_brief=1 '--gtest_filter=CodePage*'
