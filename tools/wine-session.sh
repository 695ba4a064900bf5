#!/usr/bin/env bash
# Keeps one X display and one Wine server up for a whole test run:
#   tools/wine-session.sh start <prefix-dir>
#   tools/wine-session.sh stop <prefix-dir>
# Between the two, tools/wine-run.sh runs every program on that display with
# the prefix's Wine server already warm: a program then starts in about a
# second instead of the several that a cold server with its desktop and
# services takes. CTest runs start and stop as the fixture of the Windows
# tests. With DISPLAY set nothing is started: the programs use that display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
action=${1:-}
prefix=${2:-}
case "$action" in start|stop) ;; *) echo "usage: $0 start|stop <prefix-dir>" >&2; exit 2 ;; esac
[ -n "$prefix" ] || { echo "usage: $0 start|stop <prefix-dir>" >&2; exit 2; }

bash "$here/wine-prefix.sh" "$prefix"
export WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
session="$WINEPREFIX.session"
wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=$(command -v wine)
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64

stop_session() {
  [ -f "$session" ] || return 0
  local number pid
  read -r number pid <"$session" || true
  rm -f "$session"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
}

if [ "$action" = stop ]; then
  stop_session
  exit 0
fi

# A session left over from an interrupted run is replaced.
stop_session
if [ -n "${DISPLAY:-}" ]; then
  "$wine" wineboot >/dev/null 2>&1 </dev/null || true
  exit 0
fi
command -v Xvfb >/dev/null || { echo "wine-session.sh: no DISPLAY and no Xvfb to provide one" >&2; exit 1; }
. "$here/xvfb.sh"
# In a session of its own: the display outlives this script, which CTest
# waits for. The screen is one a 192-dpi user has, so that the program's
# window at that resolution (twice 808x598 and its frame) fits on it.
XVFB_SETSID=1 xvfb_start -screen 0 2560x1600x24 || { echo "wine-session.sh: Xvfb did not start" >&2; exit 1; }
xvfb=$xvfb_pid number=$xvfb_display
echo "$number $xvfb" >"$session"
# Start the server, the desktop and the services now, not in the first test.
# The server stays up without a client for as long as the session lasts.
DISPLAY=":$number" "$wineserver" -p >/dev/null 2>&1 </dev/null
DISPLAY=":$number" "$wine" wineboot >/dev/null 2>&1 </dev/null || true
echo "wine-session.sh: display :$number for $WINEPREFIX"
