#!/usr/bin/env bash
# The suite again in a build of its own with AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer, then the program's whole run, start to exit,
# under valgrind's memcheck from the main build.
#   tools/test-sanitize.sh <main-build-dir>
# The sanitizer build goes beside the main one, in <main-build-dir>-asan.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 <main-build-dir>" >&2; exit 2; }
main=$(cd "$1" && pwd)
asan=${ZELV_ASAN_BUILD_DIR:-$main-asan}
jobs=$(nproc)

echo "-- AddressSanitizer and UndefinedBehaviorSanitizer: $asan"
# The 'sanitize' presets; their test preset sets the sanitizers' options (any
# report ends the process that made it, so the test fails; what the system
# libraries keep for the life of the process is listed in tools/lsan.supp).
cd "$top"
cmake --preset sanitize -B "$asan" -DZELV_WARNINGS_AS_ERRORS="${ZELV_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$asan" -j "$jobs"
ctest --preset sanitize --test-dir "$asan" -j "$jobs"

echo "-- memcheck: the program from start to exit"
command -v valgrind >/dev/null || { echo "valgrind is missing: bash tools/deps.sh test" >&2; exit 1; }
program="$main/tests/qt/tst_lifecycle"
[ -x "$program" ] || { echo "$program is missing: build $main first" >&2; exit 1; }
# Errors of any kind and blocks definitely lost fail the run; what the system
# libraries keep for the life of the process, if any, is in tools/valgrind.supp.
suppressions=()
[ -f "$top/tools/valgrind.supp" ] && suppressions=(--suppressions="$top/tools/valgrind.supp")
QT_QPA_PLATFORM=offscreen \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
           --error-exitcode=1 --num-callers=40 "${suppressions[@]}" "$program"
echo "-- memcheck: nothing definitely lost, no errors"
