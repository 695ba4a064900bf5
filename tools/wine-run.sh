#!/usr/bin/env bash
# Runs a Windows program of the build under Wine in a private prefix:
#   tools/wine-run.sh <prefix-dir> <program.exe> [arguments...]
# CTest calls it through the build's wine-run.sh (CMAKE_CROSSCOMPILING_EMULATOR).
# The prefix is prepared on first use (tools/wine-prefix.sh). The program's
# exit status is returned. With no DISPLAY the program runs on the display
# of the prefix's test session (tools/wine-session.sh) if one is up, else on
# a private Xvfb for this one run: every window needs an X server behind it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=${1:?usage: $0 <prefix-dir> <program.exe> [arguments...]}
shift
[ $# -ge 1 ] || { echo "usage: $0 <prefix-dir> <program.exe> [arguments...]" >&2; exit 2; }

bash "$here/wine-prefix.sh" "$prefix"
export WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=$(command -v wine)
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64

if [ -n "${DISPLAY:-}" ]; then
  exec "$wine" "$@"
fi
if [ -f "$WINEPREFIX.session" ]; then
  read -r number pid <"$WINEPREFIX.session" || true
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    DISPLAY=":$number" exec "$wine" "$@"
  fi
fi

# One private display at a time per prefix: the prefix's Wine server and its
# desktop process belong to the display they started on, and are ended with
# it below.
exec 9>"$WINEPREFIX.run.lock"
flock 9
command -v Xvfb >/dev/null || { echo "wine-run.sh: no DISPLAY and no Xvfb to provide one" >&2; exit 1; }
. "$here/xvfb.sh"
xvfb_start || { echo "wine-run.sh: Xvfb did not start" >&2; exit 1; }
xvfb=$xvfb_pid number=$xvfb_display
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
status=0
DISPLAY=":$number" "$wine" "$@" || status=$?
exit "$status"
