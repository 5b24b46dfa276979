#!/bin/sh
# check_install.sh BUILD WORK SONAME VERSION LIBDIR BINDIR DOCDIR CXX BUILD_TYPE SANITIZE
# Installs the build tree BUILD into a fresh prefix under WORK and checks what a host gets:
# the SONAME and $ORIGIN-relative RUNPATHs of the installed binaries (nothing of the build
# tree), the installed module's dynamic exports, the package's version file, zorhost running
# from the prefix, the docs for a host's writer, whose links name pages installed beside them;
# then a host of its own (host/) built once with find_package(ZORedtG) and once with pkg-config,
# whose kernel drives Edit Nodes and a solid offset by the tables of the installed kernel
# protocol page; and the program of the installed integrating.md, built and run by the page's
# own commands (CMake, pkg-config with a RUNPATH, pkg-config with LD_LIBRARY_PATH), the prefix
# the page names replaced by this one, its window closed as a window manager would close it.
# SANITIZE (may be empty) is the build's -fsanitize= list, which the hosts are built with too.
set -eu
build=$1 work=$2 soname=$3 version=$4 libdir=$5 bindir=$6 docdir=$7 cxx=$8 buildtype=$9 sanitize=${10:-}
here=$(cd "$(dirname "$0")" && pwd)
unset LD_LIBRARY_PATH
fail() { echo "check_install: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.out" || { cat "$work/install.out"; fail "cmake --install failed"; }

# The SONAME, and RUNPATHs that name nothing but folders relative to the binary.
module=$prefix/$libdir/$soname
[ -f "$module" ] || fail "no $libdir/$soname in the prefix"
readelf -d "$module" | grep -q "(SONAME).*\[$soname\]" || fail "$soname has another SONAME: $(readelf -d "$module" | grep SONAME)"
for binary in "$module" "$prefix/$libdir"/libZORhost.so.* "$prefix/$bindir/zorhost"; do
  dynamic=$(readelf -d "$binary")
  if printf '%s\n' "$dynamic" | grep -q "(RPATH)"; then fail "$binary has an RPATH, which LD_LIBRARY_PATH cannot override"; fi
  runpath=$(printf '%s\n' "$dynamic" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  old_ifs=$IFS; IFS=:
  for entry in $runpath; do
    case $entry in
      '$ORIGIN'|'$ORIGIN/'*) ;;
      *) fail "$binary has the RUNPATH entry $entry, not relative to \$ORIGIN" ;;
    esac
  done
  IFS=$old_ifs
  case $runpath in *"$build"*) fail "$binary names the build tree in its RUNPATH $runpath" ;; esac
done
[ -n "$(readelf -d "$prefix/$bindir/zorhost" | grep "(RUNPATH)")" ] || fail "zorhost has no RUNPATH to find the module"

# Gmsh (GPL) is the sample host's alone: neither library a host loads depends on it.
for binary in "$module" "$prefix/$libdir"/libZORhost.so.*; do
  if ldd "$binary" | grep -q libgmsh; then fail "$binary depends on Gmsh: $(ldd "$binary" | grep libgmsh)"; fi
done

# zorhost takes the module and the host library from the prefix.
for lib in libZORedtG libZORhost; do
  resolved=$(ldd "$prefix/$bindir/zorhost" | sed -n "s/.*$lib\.so[^ ]* => \([^ ]*\).*/\1/p")
  [ -n "$resolved" ] && [ "$(dirname "$(readlink -f "$resolved")")" = "$(readlink -f "$prefix/$libdir")" ] ||
    fail "installed zorhost takes $lib from '$resolved'"
done
"$prefix/$bindir/zorhost" --help >"$work/zorhost-help.out" 2>&1 || { cat "$work/zorhost-help.out"; fail "installed zorhost --help failed"; }

"$here/../exports/check_exports.sh" "$module" "$here/../exports/expected_exports.txt"

# The version file: this version and no other minor version answers a request.
major=${version%%.*} minor=${version#*.}
minor=${minor%%.*}
requests="$major.$minor $major.$((minor + 1)) $((major + 1)).0"
[ "$minor" -eq 0 ] || requests="$requests $major.$((minor - 1))"
answers=$(cmake -DVERSION_FILE="$prefix/$libdir/cmake/ZORedtG/ZORedtGConfigVersion.cmake" -P "$here/version_answers.cmake" \
  $requests 2>&1 | tr '\n' ' ')
expected=""
for request in $requests; do
  if [ "$request" = "$major.$minor" ]; then expected="$expected$request TRUE "; else expected="$expected$request FALSE "; fi
done
[ "$answers" = "$expected" ] || fail "the package's version file answers '$answers', not '$expected'"

flags=""
[ -z "$sanitize" ] || flags="-fsanitize=$sanitize -fno-sanitize-recover=all -fno-omit-frame-pointer"

# The docs: the pages a host's writer needs, and no link of theirs to a page not installed.
docs=$prefix/$docdir
for page in integrating.md kernel-protocol.md scripts.md LICENSE; do
  [ -s "$docs/$page" ] || fail "no $docdir/$page in the prefix"
done
for page in "$docs"/*.md; do
  for target in $(grep -o '](\([^)#]*\)' "$page" | sed 's/^](//' | grep -v '^[a-z]*:' | sort -u); do
    [ -e "$docs/$target" ] || fail "$(basename "$page") links $target, which is not installed beside it"
  done
done
protocol=$docs/kernel-protocol.md

# A host built with find_package against the prefix.
cmake -S "$here/host" -B "$work/cmake-host" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE="$buildtype" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$work/cmake-host.out" 2>&1 || { cat "$work/cmake-host.out"; fail "the host does not configure with find_package(ZORedtG 0.1)"; }
cmake --build "$work/cmake-host" >>"$work/cmake-host.out" 2>&1 || { cat "$work/cmake-host.out"; fail "the host does not build against the package"; }
"$work/cmake-host/installed_host" "$protocol"

# The same host built with pkg-config's flags alone.
PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --modversion zoredtg >"$work/pc-version.out" ||
  fail "pkg-config finds no zoredtg in the prefix"
[ "$(cat "$work/pc-version.out")" = "$version" ] || fail "zoredtg.pc has version $(cat "$work/pc-version.out"), not $version"
# shellcheck disable=SC2046
"$cxx" -std=c++17 $flags "$here/host/installed_host.cpp" -o "$work/pc-host" \
  $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs zoredtg) -Wl,-rpath,"$prefix/$libdir" ||
  fail "the host does not build with pkg-config --cflags --libs zoredtg"
"$work/pc-host" "$protocol"

# The page's program and commands. block NAME: the fenced block after the line <!-- NAME -->
# of the installed integrating.md.
guide=$docs/integrating.md
block() {
  awk -v mark="<!-- $1 -->" '
    $0 == mark { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$guide"
}
"$cxx" -std=c++17 -O1 "$here/close_window.cpp" -o "$work/close_window" -lX11 || fail "close_window does not build"
warnings="-Wall -Wextra -Werror"
# run_block NAME: the page's commands of that block in a folder of their own holding the page's
# program (and CMakeLists.txt), in the page's prefix /opt/zor this one, its compiler c++ this
# build's; the window of the program they run is closed once it is up.
run_block() {
  dir=$work/page-$(echo "$1" | tr -c 'a-zA-Z0-9\n' '-')
  mkdir -p "$dir"
  block myhost.cpp >"$dir/myhost.cpp"
  block CMakeLists.txt >"$dir/CMakeLists.txt"
  block "$1" | sed -e "s|/opt/zor|$prefix|g" -e "s|^c++ |\"$cxx\" $flags $warnings |" >"$dir/commands.sh"
  [ -s "$dir/myhost.cpp" ] && [ -s "$dir/CMakeLists.txt" ] && [ -s "$dir/commands.sh" ] ||
    fail "integrating.md has no program, CMakeLists.txt or block \"$1\""
  rm -f "$dir/watching"
  mkfifo "$dir/watching"
  "$work/close_window" "My host" >"$dir/watching" &
  closer=$!
  read -r ready <"$dir/watching"
  [ "$ready" = watching ] || fail "close_window does not watch the display"
  status=0
  (cd "$dir" && CXX="$cxx" CXXFLAGS="$flags $warnings" LDFLAGS="$flags" sh -e commands.sh) >"$dir/out" 2>&1 || status=$?
  if kill -0 "$closer" 2>/dev/null; then
    kill "$closer"
    cat "$dir/out"
    fail "the commands of \"$1\" (exit status $status) never brought the window \"My host\" up"
  fi
  wait "$closer" || fail "close_window failed for \"$1\""
  [ "$status" -eq 0 ] || { cat "$dir/commands.sh" "$dir/out"; fail "the commands of \"$1\" fail: exit status $status"; }
}
run_block "build with CMake"
run_block "build with pkg-config"
run_block "build with pkg-config, run with LD_LIBRARY_PATH"
echo "check_install: the installed package builds and runs a host, and the page's program by its commands"
