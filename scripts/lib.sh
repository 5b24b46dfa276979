# Shared by the scripts: package installation, the build, and a display for FOX.

ZOR_PACKAGES=(g++ cmake make pkg-config libfox-1.6-dev libmuparser-dev libcli11-dev libgtest-dev libgmock-dev
              libbenchmark-dev xvfb xauth libgmsh-dev gmsh gmsh-doc libgl-dev libglu1-mesa-dev libgl1-mesa-dri)

# zor_install_packages [PACKAGE...]: the packages every build needs, and those given (what only
# one script needs: valgrind for the leak check, clang for the fuzzers).
zor_install_packages() {
  local missing=()
  for p in "${ZOR_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# zor_build BUILD [TARGET...]: configures the folder BUILD (RelWithDebInfo) and builds the
# targets given, or everything.
zor_build() {
  local build="$1" targets=() t
  shift
  for t in "$@"; do targets+=(--target "$t"); done
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" "${targets[@]}"
}

# zor_build_preset PRESET [-DNAME=VALUE...] [TARGET...]: configures one of CMakePresets.json's
# builds, with the cache values given, and builds the targets given, or the preset's own.
zor_build_preset() {
  local preset="$1" values=() targets=() a
  shift
  for a in "$@"; do
    case "$a" in
      -D*) values+=("$a") ;;
      *) targets+=(--target "$a") ;;
    esac
  done
  cmake --preset "$preset" -S "$here" "${values[@]}" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
}

# Runs a command with a display: the one there is, or a private Xvfb.
zor_with_display() {
  if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    "$@"
  else
    # -a takes the first free server number from -n on; starting from a number of this shell's
    # own keeps runs that start at the same moment on one machine off each other's server.
    xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -noreset" "$@"
  fi
}
