# Shared by ./test and ./qvx: installs what the build needs from Debian's packages when it is
# missing, and sets up the Wine prefixes. Sourced, not run.

QVX_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest
  libbenchmark-dev g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth
  libgmime-3.0-dev libicu-dev chromium)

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

qvx_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
  export WINEARCH=win32
}

# Creates the Wine prefix once; later runs find it ready.
qvx_wine_prefix() {
  local prefix="$1"
  if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    ( qvx_wine_env "$prefix"; wineboot -i >/dev/null 2>&1; wineserver -w ) || true
  fi
}

qvx_configure_windows() {
  local dir="$1"
  [ -f "$dir/build.ninja" ] || cmake -S "$QVX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$QVX_ROOT/cmake/mingw-i686.cmake"
}
