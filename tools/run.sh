#!/usr/bin/env bash
# Installs what is missing, builds the reader and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh" run
build=${ZELV_BUILD_DIR:-$top/build}
cd "$top"
cmake --preset linux -B "$build" -DZELV_BUILD_TESTS=OFF -DZELV_BUILD_BENCH=OFF
cmake --build "$build" --target zelv
exec "$build/ui/zelv" "$@"
