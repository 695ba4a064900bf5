#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted, builds,
# and runs every test through CTest: the suite, the end-to-end test of the
# real window, the Windows program cross-built and its tests under Wine, the
# suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a memcheck run of the
# program, and the fuzz targets for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh" test
build=${ZELV_BUILD_DIR:-$top/build-test}
jobs=$(nproc)
# Warnings fail the build here, in every stage; ZELV_WARNINGS_AS_ERRORS=OFF
# lets a local run go on past them.
export ZELV_WARNINGS_AS_ERRORS=${ZELV_WARNINGS_AS_ERRORS:-ON}

echo "== format"
bash "$top/tools/check-format.sh"

echo "== build and test"
# The presets of CMakePresets.json, in a build folder of this script's own.
cd "$top"
cmake --preset linux -B "$build" -DZELV_WARNINGS_AS_ERRORS="$ZELV_WARNINGS_AS_ERRORS"
cmake --build "$build" -j "$jobs"
ctest --preset linux --test-dir "$build" -j "$jobs"

for stage in windows sanitize fuzz; do
  if [ -f "$top/tools/test-$stage.sh" ]; then
    echo "== $stage"
    bash "$top/tools/test-$stage.sh" "$build"
  fi
done
echo "== all tests passed"
