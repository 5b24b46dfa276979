#!/bin/sh
# check_exports.sh LIBRARY EXPECTED: the demangled dynamic symbols LIBRARY defines, less the
# linker's own, must be exactly the lines of EXPECTED (less its # comments, which say why each
# symbol is there).
set -eu
actual=$(nm -D --defined-only "$1" | c++filt | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | sort -u)
expected=$(grep -v -E '^(#|$)' "$2" | sort -u)
if [ "$actual" != "$expected" ]; then
  echo "exports of $1 differ from $2:"
  printf '%s\n' "$expected" > /tmp/expected.$$
  printf '%s\n' "$actual" > /tmp/actual.$$
  diff /tmp/expected.$$ /tmp/actual.$$ || true
  rm -f /tmp/expected.$$ /tmp/actual.$$
  exit 1
fi
echo "$(printf '%s\n' "$actual" | wc -l) exports as expected"
