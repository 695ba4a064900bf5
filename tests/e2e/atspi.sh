#!/usr/bin/env bash
# The real program as an assistive tool meets it through AT-SPI: on a private
# Xvfb display, a private session bus and the accessibility bus, it reads the
# tree the program exposes and acts on it with gdbus, as a screen reader
# does. Screenshots go to OUT_DIR.
#
# usage: atspi.sh ZELV OUT_DIR
. "$(dirname "$0")/harness.sh"

if [ $# -ne 2 ]; then
  echo "usage: $0 ZELV OUT_DIR" >&2
  exit 2
fi
zelv=$1 out=$2
launcher=
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && { launcher=$l; break; }
done
[ -n "$launcher" ] || { echo "SKIP: at-spi-bus-launcher is not installed (tools/deps.sh test)"; exit 77; }
e2e_need Xvfb dbus-daemon gdbus xdotool import timeout

readonly banner_words="食疗古籍 • 上中下三卷 • 今人校订本"
readonly tab_intro_x=43 tab_y=86  # the tab "Zelv简介"

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
e2e_start_xvfb
export XDG_RUNTIME_DIR="$work"
bus_pid='' launcher_pid='' zelv_pid=''
e2e_at_exit '[ -n "$bus_pid" ] && kill "$bus_pid"'
e2e_at_exit '[ -n "$launcher_pid" ] && kill "$launcher_pid"'
e2e_at_exit '[ -n "$zelv_pid" ] && kill "$zelv_pid"'

# A session bus of our own, and the accessibility bus the launcher starts
# on it.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" ||
  fatal "dbus-daemon did not start"
bus_pid=$(cat "$work/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
a11y=
for _ in $(seq 50); do
  a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress 2>/dev/null |
    sed -n "s/^('\(.*\)',)$/\1/p")
  [ -n "$a11y" ] && break
  sleep 0.1
done
[ -n "$a11y" ] || { cat "$work/launcher.log"; fatal "no accessibility bus"; }

# AT-SPI calls on the program. (Properties.GetAll, which gdbus introspect
# sends, ends any Qt 6.4 program; single Get calls only.)
app=
acall() { # object path, method, arguments...
  local p=$1 m=$2
  shift 2
  gdbus call --timeout "${call_timeout:-5}" --address "$a11y" --dest "$app" --object-path "$p" --method "$m" "$@"
}
name_of() { acall "$1" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name | sed "s/^(<'\(.*\)'>,)$/\1/"; }
role_of() { acall "$1" org.a11y.atspi.Accessible.GetRoleName | sed "s/^('\(.*\)',)$/\1/"; }
children_of() { acall "$1" org.a11y.atspi.Accessible.GetChildren | grep -o "/org/a11y/atspi/accessible/[0-9a-z]*"; }
find_named() { # from, name: the first object below with that name
  local c
  [ "$(name_of "$1")" = "$2" ] && { echo "$1"; return 0; }
  for c in $(children_of "$1"); do find_named "$c" "$2" && return 0; done
  return 1
}
# Whether an object's state has a bit (AT-SPI's numbering: FOCUSED 12).
has_state() { # object path, bit
  local words
  words=$(acall "$1" org.a11y.atspi.Accessible.GetState | sed 's/uint32//g' | grep -o '[0-9]\+' | tr '\n' ' ')
  read -r -a w <<<"$words"
  (( (w[$2 / 32] >> ($2 % 32)) & 1 ))
}
readonly FOCUSED=12
box_up() { xdotool search --onlyvisible --name '^zelv$' >/dev/null 2>&1; }

env -u WAYLAND_DISPLAY -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zelv" >"$out/zelv.log" 2>&1 &
zelv_pid=$!
win=$(find_window "^${caption//./\\.}\$" 20)
[ -n "$win" ] || { cat "$out/zelv.log"; fatal "no visible window named \"$caption\" within 20 s"; }
for _ in $(seq 50); do
  app=$(gdbus call --address "$a11y" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/accessible/root \
    --method org.a11y.atspi.Accessible.GetChildren 2>/dev/null | grep -o "':[0-9.]*'" | tr -d "'" | tail -n 1)
  [ -n "$app" ] && break
  sleep 0.1
done
[ -n "$app" ] || fatal "the program does not show on the accessibility bus"
root=/org/a11y/atspi/accessible/root

# 1. The window: a frame named by its caption.
window=$(children_of "$root" | head -n 1)
role=$(role_of "$window") name=$(name_of "$window")
if [ "$role" = frame ] && [ "$name" = "$caption" ]; then pass "the window is a frame named \"$caption\""
else fail "the window is a \"$role\" named \"$name\", expected a frame named \"$caption\""; fi

# 2. The banner's words.
banner=$(find_named "$window" "$banner_words")
if [ -n "$banner" ] && [ "$(role_of "$banner")" = graphic ]; then pass "the banner is a graphic named \"$banner_words\""
else fail "no graphic named \"$banner_words\"${banner:+ (a $(role_of "$banner"))}"; fi

# 3. Selecting a volume while the introduction shows: the call returns at
# once, the content page comes forward, the view jumps with the title
# selected and the focus in the view, and no box comes up.
item=$(find_named "$window" "《Zelv》卷中")
memo=$(find_named "$window" "Zelv正文")
[ -n "$item" ] && [ -n "$memo" ] || fatal "no list entry 《Zelv》卷中 or view Zelv正文 in the tree"
start=$(date +%s%N)
reply=$(call_timeout=3 acall "$item" org.a11y.atspi.Action.DoAction 0 2>&1)
elapsed=$((($(date +%s%N) - start) / 1000000))
sleep 0.5
import -window "$win" "$out/01-select-hidden.png"
if [ "$reply" = "(true,)" ] && [ "$elapsed" -lt 2000 ]; then pass "the select action returned $reply after $elapsed ms"
else fail "the select action returned \"$reply\" after $elapsed ms"; fi
if box_up; then
  import -window "$(xdotool search --onlyvisible --name '^zelv$' | head -n 1)" "$out/02-unwanted-box.png"
  fail "a box came up (02-unwanted-box.png)"
  xdotool key Return
else
  pass "no box came up"
fi
read -r sel_start sel_end < <(acall "$memo" org.a11y.atspi.Text.GetSelection 0 | grep -o '[0-9]\+' | tr '\n' ' ')
selected=$(acall "$memo" org.a11y.atspi.Text.GetText "${sel_start:-0}" "${sel_end:-0}" | sed "s/^('\(.*\)',)$/\1/")
if [ "$selected" = "《Zelv》卷中" ]; then pass "the view's selection is \"$selected\""
else fail "the view's selection is \"$selected\", expected \"《Zelv》卷中\" (01-select-hidden.png)"; fi
if has_state "$memo" $FOCUSED; then pass "the view has the focus"
else fail "the view does not have the focus (01-select-hidden.png)"; fi

# 4. With the text deleted, back on the introduction: the call still
# returns at once, and the box saying the volume is not found comes after.
acall "$memo" org.a11y.atspi.EditableText.SetTextContents "" >/dev/null
xdotool mousemove --window "$win" "$tab_intro_x" "$tab_y" click 1
sleep 0.5
item=$(find_named "$window" "《Zelv》卷下")
start=$(date +%s%N)
reply=$(call_timeout=3 acall "$item" org.a11y.atspi.Action.DoAction 0 2>&1)
elapsed=$((($(date +%s%N) - start) / 1000000))
if [ "$reply" = "(true,)" ] && [ "$elapsed" -lt 2000 ]; then pass "with the text deleted the select action returned $reply after $elapsed ms"
else fail "with the text deleted the select action returned \"$reply\" after $elapsed ms"; fi
box=$(find_window '^zelv$' 5)
if [ -n "$box" ]; then
  sleep 0.3
  import -window "$box" "$out/03-not-found.png"
  pass "the box saying the volume is not found came up after the call (03-not-found.png)"
  xdotool key Return
else
  fail "no box came up for the volume that is not found"
fi

kill "$zelv_pid" 2>/dev/null
wait "$zelv_pid" 2>/dev/null
zelv_pid=
e2e_finish "screenshots and logs in $out"
