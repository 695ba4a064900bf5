# A private X server on the first free display, the one way every script of
# ours starts one (the end-to-end tests' harness, the Wine runner and
# session, the benchmarks). Sourced, then:
#   xvfb_start [Xvfb options...]
# sets xvfb_pid and xvfb_display (the display's number), or returns 1 with
# the server's messages on stderr when it has not started within 10 s. The
# screen is 1280x1024 at depth 24: 8 bits per channel, so screenshots hold
# colours exactly. With XVFB_SETSID=1 the server runs in a session of its
# own and outlives the caller.
xvfb_start() {
  local out launcher=()
  out=$(mktemp -d)
  [ -n "${XVFB_SETSID:-}" ] && launcher=(setsid)
  "${launcher[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" \
    3>"$out/display" >/dev/null 2>"$out/log" </dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  xvfb_display=$(tr -d '[:space:]' <"$out/display" 2>/dev/null || true)
  if [ -z "$xvfb_display" ]; then
    cat "$out/log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$out"
    return 1
  fi
  rm -rf "$out"
}
