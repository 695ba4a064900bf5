#!/usr/bin/env bash
# Builds the reader and the benchmarks in Release and prints every figure:
# the memo's positions and the volume lookup (offscreen), find and the entry
# filter over the content text, then start-up time and peak memory next to
# two programs written directly in Qt: a bare window with the text in one
# view, and the reader's own window (same controls, texts, faces and look),
# offscreen and under Xvfb.
#   bash bench/run.sh            RUNS (lookup, default 21) and
#                                STARTUP_RUNS (default 15) set the run counts
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh" test
build=${ZELV_BENCH_BUILD_DIR:-$top/build-bench}
cd "$top"
cmake --preset release -B "$build" -DZELV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target zelv bench_memo bench_find bench_startup baseline_window same_window
runs=${RUNS:-21}
startup_runs=${STARTUP_RUNS:-15}
echo

QT_QPA_PLATFORM=offscreen "$build/bench/bench_memo" --runs "$runs"
echo

"$build/bench/bench_find" --runs "$runs"
echo

# startup LABEL ENV...: the driver with the environment changed as env(1) does.
startup() {
  local label=$1
  shift
  env "$@" "$build/bench/bench_startup" --runs "$startup_runs" --label "$label" \
    --target "bare window=1.10" --memory-target "bare window=1.10" --target "same window=1.00" \
    zelv="$build/ui/zelv" "bare window=$build/bench/baseline_window" "same window=$build/bench/same_window"
}
startup offscreen -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
echo

# A private X server for the xcb runs; it goes when the script ends.
. "$top/tools/xvfb.sh"
xvfb_start || { echo "Xvfb did not start: no start-up figures under X" >&2; exit 1; }
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
display=$xvfb_display
startup "xcb under Xvfb" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$display"
