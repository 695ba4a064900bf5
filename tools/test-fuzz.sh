#!/usr/bin/env bash
# The readers of outside data (form text, style files, PNG pictures) and the
# reader's tools over edited text under libFuzzer: builds
# the fuzz targets with clang in a build of their own, beside the main one in
# <main-build-dir>-fuzz, and runs each for a bounded time on a copy of its seed
# corpus, the targets side by side.
#   tools/test-fuzz.sh <main-build-dir>
# ZELV_FUZZ_SECONDS sets the time per target (default 60).
#
# A crash, a hang, a leak or a sanitizer report fails the stage. The input
# that caused it is kept under <main-build-dir>-fuzz/run/<reader>/ and, once
# fixed, becomes a row of that reader's test table (tests/layer/formtext.cpp, tests/layer/reader.cpp,
# tests/qt/tst_themes.cpp). Inputs kept in fuzz/regressions/<reader>/, if any,
# are run first, before any new input.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 <main-build-dir>" >&2; exit 2; }
main=$(cd "$1" && pwd)
fuzz=${ZELV_FUZZ_BUILD_DIR:-$main-fuzz}
seconds=${ZELV_FUZZ_SECONDS:-60}
jobs=$(nproc)

command -v clang++ >/dev/null || { echo "clang++ is missing: bash tools/deps.sh test" >&2; exit 1; }
targets=()
for source in "$top"/fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $top/fuzz" >&2; exit 1; }

echo "-- building ${targets[*]} with clang: $fuzz"
cd "$top"
cmake --preset fuzz -B "$fuzz" -DZELV_WARNINGS_AS_ERRORS="${ZELV_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$fuzz" -j "$jobs" --target "${targets[@]}"
# Every seed and every kept finding once, as 'ctest --preset fuzz' runs them.
ctest --preset fuzz --test-dir "$fuzz" -j "$jobs"

# Undefined behaviour is reported and carried on from by default; here it is
# a finding like any other: the options are the 'fuzz' test preset's, read from it.
while IFS= read -r line; do export "$line"; done < <(python3 - "$top/CMakePresets.json" <<'PY'
import json, sys
for preset in json.load(open(sys.argv[1]))["testPresets"]:
    if preset["name"] == "fuzz":
        for name, value in preset.get("environment", {}).items():
            print(f"{name}={value}")
PY
)
run=$fuzz/run
rm -rf "$run"
pids=()
for target in "${targets[@]}"; do
  reader=${target#fuzz_}
  mkdir -p "$run/$reader/corpus"
  # A copy: what the fuzzer adds stays out of the repository's seeds.
  cp -R "$top/fuzz/corpus/$reader/." "$run/$reader/corpus/"
  dirs=("$run/$reader/corpus")
  [ -d "$top/fuzz/regressions/$reader" ] && dirs+=("$top/fuzz/regressions/$reader")
  echo "-- $target: ${seconds}s on $(ls "$run/$reader/corpus" | wc -l) seeds"
  "$fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$run/$reader/" "${dirs[@]}" > "$run/$reader/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  reader=${target#fuzz_}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/$reader/log")
    echo "-- $target: no findings in ${runs:-?} runs, corpus now $(ls "$run/$reader/corpus" | wc -l) inputs"
  else
    failed=1
    echo "-- $target FAILED; the end of its log ($run/$reader/log):"
    tail -n 60 "$run/$reader/log"
    echo "-- input kept: $(ls -d "$run/$reader"/crash-* "$run/$reader"/leak-* "$run/$reader"/timeout-* \
                               "$run/$reader"/oom-* 2>/dev/null | tr '\n' ' ')"
  fi
done
exit $failed
