# Shared by ./test and ./qvx: installs what the build needs from Debian's packages when it is
# missing, and sets up the Wine prefixes. Sourced, not run.

QVX_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest
  libbenchmark-dev g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32
  g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 wine wine32:i386 wine64 xvfb xauth
  libgmime-3.0-dev libicu-dev zip unzip clang libclang-rt-14-dev llvm-14 clang-format chromium
  locales)

qvx_missing_packages() {
  local missing=() p
  for p in "${QVX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs the missing packages, saying which and showing the package manager's progress (on
# stderr, so that ./qvx's output stays the expansion alone).
qvx_ensure_packages() {
  local missing
  missing=$(qvx_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "missing packages: $missing (run as root to install)" >&2; return 1; }
    sudo=sudo
  fi
  echo "== installing from Debian's packages (once; a few minutes): $missing" >&2
  if ! {
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -o Dpkg::Progress-Fancy=0 \
      -o APT::Color=0 $missing
  } >&2; then
    echo "could not install: $missing" >&2
    return 1
  fi
}

# The two editions: x86 (32-bit, build/win, a 32-bit Wine prefix) and x64 (64-bit, build/win64,
# a 64-bit prefix). Debian's wine runs both kinds of program; a 64-bit prefix also runs 32-bit
# ones, a 32-bit prefix no 64-bit ones.
qvx_build_dir() { [ "$1" = x64 ] && echo "$QVX_ROOT/build/win64" || echo "$QVX_ROOT/build/win"; }
qvx_wine_arch() { [ "$1" = x64 ] && echo win64 || echo win32; }

# qvx_wine_env PREFIX [x86|x64]
qvx_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
  WINEARCH=$(qvx_wine_arch "${2:-x86}")
  export WINEARCH
}

# Creates the Wine prefix once; later runs find it ready. qvx_wine_prefix PREFIX [x86|x64]
qvx_wine_prefix() {
  local prefix="$1"
  if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    ( qvx_wine_env "$prefix" "${2:-x86}"; wineboot -i >/dev/null 2>&1; wineserver -w ) || true
  fi
}

# The tests' configuration of an edition (posix-thread compilers), from its preset in
# CMakePresets.json ("win" for x86, "win64" for x64); it builds the plug-in's own configuration
# (win32-thread compilers) in its plugin/ folder. qvx_configure_windows DIR [x86|x64] [CMAKE ARGS]
qvx_configure_windows() {
  local dir="$1" preset=win
  [ "${2:-x86}" = x64 ] && preset=win64
  [ -f "$dir/build.ninja" ] || (cd "$QVX_ROOT" && cmake --preset "$preset" -B "$dir" "${@:3}")
}

# The Clang build: unit tests beside GCC's, and the fuzz targets with libFuzzer.
qvx_configure_clang() {
  local dir="$1"
  [ -f "$dir/build.ninja" ] || (cd "$QVX_ROOT" && cmake --preset clang -B "$dir")
}
