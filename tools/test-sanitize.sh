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
cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELV_SANITIZE=ON \
      -DZELV_BUILD_BENCH=OFF -DZELV_WARNINGS_AS_ERRORS="${ZELV_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$asan" -j "$jobs"
# Any report ends the process that made it, with its stack, so the test fails.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks the system libraries keep for the life of the process, if any, are
# listed in tools/lsan.supp, one library a line.
export LSAN_OPTIONS="print_suppressions=0"
[ -f "$top/tools/lsan.supp" ] && LSAN_OPTIONS+=":suppressions=$top/tools/lsan.supp"
ctest --test-dir "$asan" --output-on-failure -j "$jobs"

echo "-- memcheck: the program from start to exit"
command -v valgrind >/dev/null || { echo "valgrind is missing: bash tools/deps.sh test" >&2; exit 1; }
program="$main/tests/qt/tst_lifecycle"
[ -x "$program" ] || { echo "$program is missing: build $main first" >&2; exit 1; }
# Errors of any kind and blocks definitely lost fail the run; what the system
# libraries keep for the life of the process, if any, is in tools/valgrind.supp.
suppressions=()
[ -f "$top/tools/valgrind.supp" ] && suppressions=(--suppressions="$top/tools/valgrind.supp")
env -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS QT_QPA_PLATFORM=offscreen \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
           --error-exitcode=1 --num-callers=40 "${suppressions[@]}" "$program"
echo "-- memcheck: nothing definitely lost, no errors"
