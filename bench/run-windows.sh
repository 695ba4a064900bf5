#!/usr/bin/env bash
# Cross-builds the Windows reader and the Windows benchmarks in Release and
# prints their figures under Wine on a private Xvfb display: the size of
# zelv.exe and what it is made of (from the linker's map), then start-up
# time and peak working set next to a bare Win32 window with the same text in
# one EDIT control, both run by one driver in the same Wine session.
#   bash bench/run-windows.sh      STARTUP_RUNS (default 15) sets the run count
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh" windows
# The windows preset's build (Release), with the benchmarks switched on.
cd "$top"
build=$top/build-windows
cmake --preset windows -DZELV_BUILD_BENCH=ON >/dev/null
cmake --build --preset windows --target zelv baseline_window_win32 bench_startup_win32
runs=${STARTUP_RUNS:-15}

zelv="$build/ui/zelv.exe"
echo
echo "== zelv.exe"
n=$(stat -c %s "$zelv")
printf '  %-24s %9d bytes (%d KiB, %.2f MiB)\n' "Release, as packaged" "$n" $((n / 1024)) "$(awk -v n="$n" 'BEGIN { print n / 1048576 }')"
limit=$((3 * 1024 * 1024 / 2))
printf '  target at most 1.5 MiB (%d bytes)                %s\n' "$limit" "$([ "$n" -le "$limit" ] && echo met || echo MISSED)"
echo "  DLLs it imports: $(x86_64-w64-mingw32-objdump -p "$zelv" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')"
echo "  sections (bytes):$(x86_64-w64-mingw32-size -A "$zelv" | awk '$1 ~ /^\./ && $2 > 0 { printf " %s %d", $1, $2 }')"
# What the program is made of, from the linker's map: every input section
# counted by the library and the object it comes from (resources and our
# own objects under "(objects)").
map="$build/ui/zelv.map"
if [ -f "$map" ]; then
  makeup=$(awk -f "$top/bench/exe-makeup.awk" "$map" | sort -rn)
  echo "  by library (bytes of code, data and unwind tables):"
  echo "$makeup" | awk '$3 == "*" { printf "    %9d  %s\n", $1, $2 }' | head -8
  echo "  largest objects:"
  echo "$makeup" | awk '$3 != "*" { printf "    %9d  %s %s\n", $1, $2, $3 }' | head -12
fi
echo

prefix="$build/wineprefix"
bash "$top/tools/wine-prefix.sh" "$prefix"
export WINEPREFIX=$(cd "$prefix" && pwd) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=$(command -v wine)
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64

# A private X server; the prefix's server and desktop start on it and end
# with the script.
. "$top/tools/xvfb.sh"
xvfb_start -dpi 96 || { echo "Xvfb did not start" >&2; exit 1; }
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$xvfb_display"

"$wineserver" -k 2>/dev/null || true
"$wine" wineboot >/dev/null 2>&1 </dev/null || true
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
"$wine" "$build/bench/bench_startup_win32.exe" --runs "$runs" --label "under Wine on Xvfb" \
  zelv="$(windows_path "$zelv")" baseline="$(windows_path "$build/bench/baseline_window_win32.exe")" | tr -d '\r'
echo "  (peak working set: Wine reports the process's VmHWM, the peak resident set of its Linux process)"
