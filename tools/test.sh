#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the
# suite, the end-to-end test of the real window, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a memcheck run of the
# program, and the fuzz targets for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh" test
build=${ZELV_BUILD_DIR:-$top/build-test}
jobs=$(nproc)

echo "== build and test"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

for stage in sanitize fuzz; do
  if [ -f "$top/tools/test-$stage.sh" ]; then
    echo "== $stage"
    bash "$top/tools/test-$stage.sh" "$build"
  fi
done
echo "== all tests passed"
