#!/bin/sh
# check_install.sh BUILD WORK SONAME VERSION LIBDIR BINDIR CXX BUILD_TYPE SANITIZE
# Installs the build tree BUILD into a fresh prefix under WORK and checks what a host gets:
# the SONAME and $ORIGIN-relative RUNPATHs of the installed binaries (nothing of the build
# tree), the installed module's dynamic exports, the package's version file, zorhost running
# from the prefix, and a host of its own (host/) built once with find_package(ZORedtG) and
# once with pkg-config, run through the module's start, its chooser and its end. SANITIZE (may be empty) is the build's
# -fsanitize= list, which the host is built with too.
set -eu
build=$1 work=$2 soname=$3 version=$4 libdir=$5 bindir=$6 cxx=$7 buildtype=$8 sanitize=${9:-}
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

# A host built with find_package against the prefix.
cmake -S "$here/host" -B "$work/cmake-host" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE="$buildtype" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$work/cmake-host.out" 2>&1 || { cat "$work/cmake-host.out"; fail "the host does not configure with find_package(ZORedtG 0.1)"; }
cmake --build "$work/cmake-host" >>"$work/cmake-host.out" 2>&1 || { cat "$work/cmake-host.out"; fail "the host does not build against the package"; }
"$work/cmake-host/installed_host"

# The same host built with pkg-config's flags alone.
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
[ "$(pkg-config --modversion zoredtg)" = "$version" ] || fail "zoredtg.pc has version $(pkg-config --modversion zoredtg), not $version"
# shellcheck disable=SC2046
"$cxx" -std=c++17 $flags "$here/host/installed_host.cpp" -o "$work/pc-host" $(pkg-config --cflags --libs zoredtg) \
  -Wl,-rpath,"$prefix/$libdir" || fail "the host does not build with pkg-config --cflags --libs zoredtg"
"$work/pc-host"
echo "check_install: the installed package builds and runs a host"
