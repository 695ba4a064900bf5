#!/usr/bin/env bash
# The Windows program: cross-built with MinGW-w64 through the 'windows'
# presets (build folder build-windows), its tests run by CTest under Wine in
# the build's private prefix, on a private Xvfb display when none is set.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake --preset windows -DZELV_WARNINGS_AS_ERRORS="${ZELV_WARNINGS_AS_ERRORS:-ON}"
cmake --build --preset windows
# Without a display of the caller's, the tests share one of their own.
env -u DISPLAY ctest --preset windows
