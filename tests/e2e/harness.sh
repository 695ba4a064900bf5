# The end-to-end scripts' common ground; sourced, not run:
#   . "$(dirname "$0")/harness.sh"
# It gives a script:
#   e2e_need TOOL...           reports the test skipped (CTest's 77) when one
#                              of the tools is not installed
#   e2e_wine                   sets wine and wineserver, or skips
#   work                       a private folder, removed at exit
#   e2e_at_exit COMMAND        runs COMMAND (eval'd) at exit, the last added
#                              first, before the folder goes
#   e2e_start_xvfb             a private X server on the first free display,
#                              DISPLAY exported, ended at exit
#   pass/fail/fatal MESSAGE    one line per check; fatal stops the script
#   e2e_finish WHAT            the verdict: exit 1 after any failure, naming
#                              WHAT (where the screenshots and logs are)
#   wait_for_change SHOT GEOMETRY BEFORE PICTURE [CHECK...]
#                              until the region GEOMETRY of a screenshot
#                              differs from the picture BEFORE: runs SHOT
#                              PICTURE to take one, up to 5 s; with CHECK, the
#                              changed picture must also pass CHECK PICTURE
#                              (whose output, when it fails, is kept in
#                              wait_why)
# The version the program shows comes from the build: ZELV_VERSION in the
# environment (CTest sets it from project()).
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"

[ -n "${ZELV_VERSION:-}" ] || { echo "ZELV_VERSION is not set: run the test through CTest" >&2; exit 2; }
readonly caption="中医Zelv$ZELV_VERSION"

e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/deps.sh test)"; exit 77; }
  done
}

e2e_wine() {
  # Debian keeps the 64-bit loader outside PATH.
  wine=$(command -v wine64 || true)
  [ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=$(command -v wine || true)
  wineserver=$(command -v wineserver || true)
  [ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64
  [ -n "$wine" ] && [ -x "$wineserver" ] || { echo "SKIP: Wine is not installed (tools/deps.sh test)"; exit 77; }
}

work=$(mktemp -d)
_e2e_exit_hooks=()
e2e_at_exit() { _e2e_exit_hooks+=("$1"); }
_e2e_cleanup() {
  local i
  for ((i = ${#_e2e_exit_hooks[@]} - 1; i >= 0; i--)); do
    eval "${_e2e_exit_hooks[i]}" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap _e2e_cleanup EXIT

failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
fatal() { echo "FAIL: $*"; echo "stopping: later checks depend on this one"; exit 1; }
e2e_finish() { # what is kept and where
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; $1"
    exit 1
  fi
  echo "all checks passed; $1"
  exit 0
}

# 96 dpi keeps the toolkits from scaling the window.
e2e_start_xvfb() {
  xvfb_start -dpi 96 -noreset 2>&1 || fatal "Xvfb did not start"
  e2e_at_exit "kill $xvfb_pid"
  export DISPLAY=":$xvfb_display"
  echo "display $DISPLAY"
}

wait_why=
# The first visible window whose name matches a pattern, waiting up to $2
# seconds; prints nothing when none comes. It asks again and again rather
# than letting one `xdotool search --sync` wait: a window that goes away
# while xdotool walks the tree (a box closing, a program starting) makes
# Xlib end xdotool with BadWindow, and a waiting search would end with it.
find_window() { # name-pattern seconds
  local end=$((SECONDS + ${2:-10})) found
  while :; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$found" ] || [ "$SECONDS" -ge "$end" ]; then
      printf '%s' "$found"
      return 0
    fi
    sleep 0.2
  done
}

wait_for_change() { # shot geometry before picture [check...]
  local shot=$1 geometry=$2 before=$3 picture=$4
  shift 4
  convert "$before" -crop "$geometry" +repage "$work/change-before.png"
  wait_why="nothing changed"
  for _ in $(seq 50); do
    "$shot" "$picture"
    convert "$picture" -crop "$geometry" +repage "$work/change-after.png"
    if [ "$(compare -metric AE "$work/change-before.png" "$work/change-after.png" null: 2>&1)" != 0 ]; then
      [ $# -eq 0 ] && { wait_why=; return 0; }
      "$@" "$picture" >"$work/why" && { wait_why=; return 0; }
      wait_why=$(cat "$work/why")
    fi
    sleep 0.1
  done
  return 1
}
