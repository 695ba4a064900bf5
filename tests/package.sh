#!/usr/bin/env bash
# The Debian package as a user installs it: builds it with CPack from the
# build tree, unpacks it, and checks the program in it the way Debian's
# hardening checks do, plus what the package must bring along.
#
# usage: package.sh CPACK BUILD_DIR
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 CPACK BUILD_DIR" >&2
  exit 2
fi
cpack=$1 build=$2
for tool in readelf dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: cpack made no .deb"; exit 1; }
deb=${debs[0]}
echo "package $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/zelv
[ -f "$program" ] || { echo "FAIL: the package holds no /usr/bin/zelv"; exit 1; }

failures=0
check() { # description, then a command that succeeds when it holds
  local what=$1
  shift
  if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
header=$(readelf -hW "$program")
# Undefined dynamic symbols: the library functions the program calls.
imports=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')

check "no RPATH or RUNPATH: libraries come from the system's paths only" \
  bash -c '! grep -E "\((RPATH|RUNPATH)\)" <<<"$1"' _ "$dynamic"
check "full RELRO: a GNU_RELRO segment, and BIND_NOW resolves every symbol at start" \
  bash -c 'grep -q GNU_RELRO <<<"$1" && grep -E "\((FLAGS|FLAGS_1)\)" <<<"$2" | grep -qE "BIND_NOW|NOW"' \
  _ "$segments" "$dynamic"
check "position-independent executable (type DYN, flag PIE)" \
  bash -c 'grep -qE "^ *Type: +DYN" <<<"$1" && grep -E "\(FLAGS_1\)" <<<"$2" | grep -qw PIE' \
  _ "$header" "$dynamic"
check "stack protector: the program calls __stack_chk_fail" \
  grep -qx __stack_chk_fail <<<"$imports"
check "fortified calls: the program calls checked variants (__*_chk)" \
  bash -c 'grep -vx __stack_chk_fail <<<"$1" | grep -qE "^__.+_chk$"' _ "$imports"

depends=$(dpkg-deb -f "$deb" Depends)
# Qt's own texts (buttons of boxes, context menus) in the user's language.
check "the package depends on qt6-translations-l10n" \
  bash -c 'tr "," "\n" <<<"$1" | grep -qE "^ *qt6-translations-l10n( |$)"' _ "$depends"

if [ "$failures" -ne 0 ]; then
  echo "--- readelf -d"; echo "$dynamic"
  echo "--- checked calls"; grep -E '_chk$' <<<"$imports"
  echo "--- Depends: $depends"
  exit 1
fi
echo "imports: $(grep -cE '_chk$' <<<"$imports") checked functions: $(grep -E '_chk$' <<<"$imports" | tr '\n' ' ')"
