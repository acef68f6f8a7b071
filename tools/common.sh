# Shared set-up of tools/test and tools/run: packages, configure, build, Wine prefix.
# Sourced, not run.

JX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JX_BUILD=${JX_BUILD:-$JX_ROOT/build}
JX_BUILD32=${JX_BUILD32:-$JX_ROOT/build-i686}
JX_WINE=$JX_ROOT/tools/wine64
JX_JOBS=${JX_JOBS:-$(nproc)}
# Paths below the clone are hashed relative to it, so clones hit each other's cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$JX_ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Every compile takes a precompiled header; the cache may reuse results over it.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}

jx_log() { printf '== %s\n' "$*"; }

# Installs the Debian packages that are missing; skips what is present.
jx_ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  jx_log "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "need root to install packages: ${missing[*]}" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null || return 1
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

# Wine's own fonts come with fonts-wine, not with wine without its recommends:
# without them caption buttons draw as letters.
jx_ensure_build_packages() {
  jx_ensure_packages cmake ninja-build googletest \
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev g++-mingw-w64-i686-posix \
    wine wine64 fonts-wine fonts-liberation \
    cups printer-driver-cups-pdf poppler-utils \
    libnss3-tools sox libtiff-tools
}

# Configures and builds one tree; extra arguments go to cmake's configure step.
jx_build() {
  local dir=$1 toolchain=$2
  shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    local launcher=()
    # Clones of one machine share a compiler cache when there is one.
    if command -v ccache >/dev/null; then
      launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$JX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$JX_ROOT/cmake/$toolchain" "${launcher[@]}" "$@" >/dev/null || return 1
  else
    cmake "$dir" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "$JX_JOBS"
}

# One prefix per build tree and graphics driver: the driver is fixed when the
# prefix's desktop process starts, so headless tests and screenshots never share one.
jx_prefix_env() {
  local driver=$1
  # JX_PREFIX: a prefix of a tool's own, so that its server is not the tests'.
  export WINEPREFIX="${JX_PREFIX:-$JX_BUILD/wineprefix-$driver}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml="
}

jx_ensure_prefix() {
  local driver=$1
  jx_prefix_env "$driver"
  if [ ! -f "$WINEPREFIX/.jx-ready" ]; then
    jx_log "creating Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$JX_WINE" wineboot -i </dev/null >/dev/null 2>&1
    if [ "$driver" = null ]; then
      "$JX_WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
    fi
    wineserver -w
    touch "$WINEPREFIX/.jx-ready"
  fi
  # A crashing test program ends with its backtrace instead of waiting for
  # the crash dialog's answer until ctest's timeout.
  if [ ! -f "$WINEPREFIX/.jx-no-crash-dialog" ]; then
    "$JX_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 &&
      touch "$WINEPREFIX/.jx-no-crash-dialog"
  fi
  jx_install_wine_fonts
}

# A test program that starts a session keeps the client library's log open in
# its temporary folder until the program ends, so the folder stays behind.
# Wine reads the whole Temp folder for every name made in it: with the hundred
# folders one run leaves, a file made, renamed and deleted there takes five
# times as long, and more with every run. Only while no test runs.
jx_clear_test_folders() {
  rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/jxtest-*
}

# Wine loads no font from the folder fonts-wine fills, only from the prefix's
# Fonts folder: without them caption buttons draw as letters ("0 1 r").
jx_install_wine_fonts() {
  local fonts=/usr/share/wine/fonts target="$WINEPREFIX/drive_c/windows/Fonts"
  [ -d "$fonts" ] || return 0
  mkdir -p "$target"
  cp -u "$fonts"/* "$target"/
}

# Wine's background services inherit the first process's pipes; a persistent
# server warmed with a silent process keeps them away from ctest's pipes.
# Wine closes the desktop a second after its last user has gone, and a test
# program starting then finds none: the build's keeper holds it open (and its
# explorer started) until the server is ended.
jx_start_wineserver() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  "$JX_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
  local keeper="$JX_BUILD/bin/wine_desktop_keeper.exe" log="$JX_BUILD/wine-desktop-keeper.log"
  [ -f "$keeper" ] || return 0
  rm -f "$log"
  "$JX_WINE" "$keeper" </dev/null >"$log" 2>&1 &
  local i
  for i in $(seq 1 600); do
    grep -q '^ready' "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the Wine desktop did not start; see $log" >&2
  return 1
}

jx_stop_wineserver() {
  wineserver -k >/dev/null 2>&1 || true
}

# Starts a private X server on a free display; sets DISPLAY and JX_XVFB_PID.
jx_start_xvfb() {
  local n=${JX_XVFB_DISPLAY:-77}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  JX_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

jx_stop_xvfb() {
  [ -n "${JX_XVFB_PID:-}" ] && kill "$JX_XVFB_PID" 2>/dev/null
  JX_XVFB_PID=
}

# A prefix's wineserver and desktop bind to the display of the process that
# starts them: set-up done before the private X server exists must end its
# server, or the program started next draws nowhere.
jx_end_prefix_setup() {
  wineserver -w
}

# Writes the whole screen of $DISPLAY to a PNG file; fails when the picture
# is all one colour (nothing was drawn where it was taken).
jx_screenshot() {
  local out=$1 quiet=${2:-}
  mkdir -p "$(dirname "$out")"
  xwd -root -silent | convert xwd:- "png:$out" || return 1
  local colours
  colours=$(convert "$out" -format '%k' info:) || return 1
  if [ "$colours" -le 1 ]; then
    [ -n "$quiet" ] || echo "the screenshot $out is all one colour: the program drew nothing on $DISPLAY" >&2
    return 1
  fi
}

# The private directory of the server tests and tools/server.
jx_ensure_directory_packages() {
  jx_ensure_packages slapd ldap-utils
}

# Registers the server's COM components (jxservercom.dll of a build's bin
# folder) in the current prefix, again only when the DLL is newer.
jx_register_server_components() {
  local bin=${1:-$JX_BUILD/bin} marker="$WINEPREFIX/.jx-servercom-registered"
  [ -f "$bin/jxservercom.dll" ] || return 1
  [ -f "$marker" ] && [ "$marker" -nt "$bin/jxservercom.dll" ] && return 0
  "$JX_WINE" regsvr32 /s "Z:$(printf '%s' "$bin/jxservercom.dll" | tr '/' '\\')" </dev/null >/dev/null 2>&1 || return 1
  touch "$marker"
}

# Takes the screenshot once the program has drawn, after at least $2 seconds
# and within $3 (default 60): a loaded machine starts Wine programs slowly.
jx_screenshot_when_drawn() {
  local out=$1 least=$2 most=${3:-60} waited
  sleep "$least"
  for waited in $(seq "$least" "$most"); do
    if jx_screenshot "$out" quiet; then
      # What is drawn first is the frame's start; the rest follows.
      sleep 2
      jx_screenshot "$out"
      return
    fi
    sleep 1
  done
  jx_screenshot "$out"
}
