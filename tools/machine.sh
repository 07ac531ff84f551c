# Shared by ./test and ./qvx: installs what the build needs from Debian's packages when it is
# missing, and sets up the Wine prefixes. Sourced, not run.

QVX_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest
  libbenchmark-dev g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32
  g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 wine wine32:i386 wine64 xvfb xauth
  libgmime-3.0-dev libicu-dev zip unzip clang libclang-rt-14-dev chromium)

qvx_missing_packages() {
  local missing=() p
  for p in "${QVX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs the missing packages; prints apt's output only when it fails.
qvx_ensure_packages() {
  local missing
  missing=$(qvx_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "missing packages: $missing (run as root to install)" >&2; return 1; }
    sudo=sudo
  fi
  local log
  log=$(mktemp)
  if ! {
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
  } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "could not install: $missing" >&2
    return 1
  fi
  rm -f "$log"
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

# The tests' configuration of an edition (posix-thread compilers); it builds the plug-in's own
# configuration (win32-thread compilers) in its plugin/ folder. qvx_configure_windows DIR [x86|x64]
qvx_configure_windows() {
  local dir="$1" arch=i686
  [ "${2:-x86}" = x64 ] && arch=x86_64
  [ -f "$dir/build.ninja" ] || cmake -S "$QVX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$QVX_ROOT/cmake/mingw-$arch-posix.cmake" "${@:3}"
}

# The Clang build: unit tests beside GCC's, and the fuzz targets with libFuzzer.
qvx_configure_clang() {
  local dir="$1"
  [ -f "$dir/build.ninja" ] || CC=clang CXX=clang++ cmake -S "$QVX_ROOT" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DQVX_SANITIZE=ON -DQVX_FUZZ=ON
}
