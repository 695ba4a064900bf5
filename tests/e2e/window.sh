#!/usr/bin/env bash
# End-to-end test of the real program: starts it on a private Xvfb display with
# no window manager, drives it with xdotool and checks what a user sees and
# what the window tells the desktop.  Screenshots go to OUT_DIR for people to
# look at.  The same checks run on the Linux program and, with --wine, on the
# Windows program under Wine, whose windows are X windows on the same display.
#
# usage: window.sh [--wine PREFIX] ZELV BANNER_PNG STYLE_SOURCE UPDATE_HOST WM_DELETE OUT_DIR
#   --wine PREFIX  ZELV is zelv.exe, run by Wine in PREFIX (prepared by
#                  tools/wine-prefix.sh if it is not yet; no other Wine
#                  program should use it meanwhile, as its server and desktop
#                  belong to this test's display)
#   WM_DELETE is the helper that sends a window WM_DELETE_WINDOW.
. "$(dirname "$0")/harness.sh"

usage() {
  echo "usage: $0 [--wine PREFIX] ZELV BANNER_PNG STYLE_SOURCE UPDATE_HOST WM_DELETE OUT_DIR" >&2
  exit 2
}
prefix=
if [ "${1:-}" = --wine ]; then
  [ $# -ge 2 ] && [ -n "$2" ] || usage
  prefix=$2
  shift 2
fi
[ $# -eq 6 ] || usage
zelv=$1 banner=$2 style=$3 update_host=$4 wm_delete=$5 out=$6

# Without the X tools this test cannot run at all; CTest lists it as skipped.
e2e_need Xvfb xdotool xwininfo xprop xclip import convert compare timeout
if [ -n "$prefix" ]; then
  e2e_wine
  bash "$(dirname "$0")/../../tools/wine-prefix.sh" "$prefix" || { echo "FAIL: the Wine prefix could not be prepared"; exit 1; }
  export WINEPREFIX=$(realpath "$prefix") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A server left from another display would put the desktop there.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
fi
# What Application.Title is: the program's file name up to its first dot.
readonly app_title=$(basename "$zelv" | cut -d. -f1)
# The content text, for a phrase its lines break.
readonly content_text="$(dirname "$0")/../../content/content.txt"

readonly update_address="http://$update_host/?v=Zelv$ZELV_VERSION"
# The selection colour of the style the program sets at start.
highlight=$(sed -n 's/^Highlight=\(#[0-9A-Fa-f]\{6\}\)[[:space:]]*$/\1/p' "$style" | head -n 1)
[ -n "$highlight" ] || { echo "no Highlight colour in $style" >&2; exit 2; }

# Places in the window, in client coordinates, from the form's layout: the
# banner, the two tab buttons of the page control (tab row y 72..100), the
# second page's list and memo, and the two buttons.
readonly banner_geometry=808x72+0+0
readonly tab_content_x=127 tab_y=86              # "Zelv内容", x about 88..170
readonly list_x=96 list_first_y=127 list_step=25 # ListBox1: items 25 px high
readonly list_geometry=181x424+6+115
readonly memo_geometry=611x424+191+115           # Memo2 with its frame
# Where Memo2's text is looked for: its frame with 2 px to spare above, left
# of the vertical scroll bar.
readonly text_x=191 text_y=113 text_w=596 text_h=426
readonly update_x=654 update_y=560               # Button2 "软件更新"
readonly exit_x=746 exit_y=560                   # Button1 "退出"

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
e2e_start_xvfb
[ -n "$prefix" ] && e2e_at_exit '"$wineserver" -k'
zelv_pid=''
e2e_at_exit '[ -n "$zelv_pid" ] && kill "$zelv_pid"'

# The update button opens its address with the first xdg-open on the PATH;
# this one only records how it was called.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s|%s\n' "\$#" "\$1" >>"$work/xdg-open.log"
EOF
chmod +x "$work/bin/xdg-open"

# Starts the program with a clean Qt environment on this display (or under
# Wine, whose ShellExecuteW hands web addresses to the same xdg-open) and
# waits for its main window; sets zelv_pid and win.  The pid is the program's
# own: Wine runs a Windows program in the process it was started as.
# ZELV_ENV, an array, holds env(1) arguments in place of the usual platform
# and PATH; arguments after the log name go to the program.
ZELV_ENV=()
start_zelv() { # log name [program arguments...]
  local log=$1
  shift
  local run=("$zelv") wait_s=20
  if [ -n "$prefix" ]; then
    run=("$wine" "$zelv") wait_s=60 # a cold Wine server starts its services first
  fi
  local how=(QT_QPA_PLATFORM=xcb PATH="$work/bin:$PATH")
  [ ${#ZELV_ENV[@]} -gt 0 ] && how=("${ZELV_ENV[@]}")
  env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
    -u QT_ENABLE_HIGHDPI_SCALING -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME \
    "${how[@]}" XDG_RUNTIME_DIR="$work" \
    "${run[@]}" "$@" >"$out/$log" 2>&1 &
  zelv_pid=$!
  win=$(find_window "^${caption//./\\.}\$" "$wait_s")
  [ -n "$win" ] || { cat "$out/$log"; fatal "no visible window named \"$caption\" within $wait_s s"; }
}

# Waits up to $1 seconds for the program to end; sets status to its exit
# status, or to "still running" after killing it.
wait_exit() {
  local i
  for ((i = 0; i < $1 * 10; i++)); do
    kill -0 "$zelv_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$zelv_pid" 2>/dev/null; then
    kill "$zelv_pid"
    wait "$zelv_pid" 2>/dev/null
    status="still running after $1 s"
  else
    wait "$zelv_pid"
    status=$?
  fi
  zelv_pid=
}

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
shot() { import -window "$win" "$1"; }
crop() { convert "$1" -crop "$2" +repage "$3"; }
# Number of differing pixels of two images of the same size.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

# Where Memo2 shows the selection colour, as "w h x y" relative to the text
# region, or "none".  The opening drops lines 1 px thin: the focus frame is
# drawn in the same colour.
selection_box() {
  local mask="$work/mask.png"
  convert "$1" -crop "${text_w}x${text_h}+${text_x}+${text_y}" +repage \
    -fill black +opaque "$highlight" -fill white -opaque "$highlight" \
    -morphology Open Square:1 "$mask"
  if [ "$(convert "$mask" -format '%[fx:maxima]' info:)" = 0 ]; then echo none; return; fi
  # The border keeps -trim from taking a selected corner for background.
  convert "$mask" -bordercolor black -border 1 -trim \
    -format '%w %h %[fx:page.x-1] %[fx:page.y-1]' info:
}

# Number of text pixels (far darker than the style's green) in a region.
dark_pixels() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 30% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

# Whether a screenshot shows Memo2 with the heading on its top line and the
# title after the asterisks selected; prints why not otherwise.
heading_selected_on_top_line() {
  local box w h x y
  box=$(selection_box "$1")
  if [ "$box" = none ]; then echo "no text in Memo2 is selected"; return 1; fi
  read -r w h x y <<<"$box"
  selection="${w}x${h}+$((text_x + x))+$((text_y + y))"
  # One text line is 15..35 px high at any of the usual CJK fonts' sizes.
  if [ "$h" -lt 12 ] || [ "$h" -gt 40 ]; then
    echo "the selection ($selection) is not one line"
    return 1
  fi
  # Nothing is drawn above it (a zero-height crop would mean the whole image).
  if [ "$y" -gt 12 ] ||
     { [ "$y" -gt 0 ] && [ "$(dark_pixels "$1" "$((text_w - 6))x${y}+$((text_x + 3))+$text_y")" -ne 0 ]; }; then
    echo "the selection ($selection) is not on the top line"
    return 1
  fi
  # The asterisks are drawn, unselected, left of the title on that line:
  # thirteen of them, each at least a pixel of ink in any face and size.
  if [ "$x" -lt 40 ] || [ "$(dark_pixels "$1" "$((x - 6))x${h}+$((text_x + 3))+$((text_y + y))")" -lt 13 ]; then
    echo "the selection ($selection) does not start after the heading's asterisks"
    return 1
  fi
  return 0
}

# --- First run: the window, the banner, the volumes, updates and 退出.
start_zelv zelv-1.log
echo "window $win"

# 1. The caption, as UTF-8.
name=$(xdotool getwindowname "$win")
if [ "$name" = "$caption" ]; then pass "caption is \"$caption\""
else fail "caption is \"$name\", expected \"$caption\""; fi

# 2. The client area and the size hints that fix it.
size=$(xwininfo -id "$win" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}')
if [ "$size" = 808x598 ]; then pass "client area is 808x598"
else fail "client area is $size, expected 808x598"; fi
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
if grep -q "program specified minimum size: 808 by 598" <<<"$hints" &&
   grep -q "program specified maximum size: 808 by 598" <<<"$hints"; then
  pass "size hints fix the size: minimum = maximum = 808 by 598"
else
  fail "size hints do not fix the size at 808 by 598:"; echo "$hints"
fi

# 3. The banner, pixel for pixel, once the window has painted.
ae=
for _ in $(seq 50); do
  shot "$out/01-start.png"
  crop "$out/01-start.png" "$banner_geometry" "$work/banner.png"
  ae=$(differing "$work/banner.png" "$banner")
  [ "$ae" = 0 ] && break
  sleep 0.1
done
if [ "$ae" = 0 ]; then pass "banner region equals $(basename "$banner")"
else fail "banner region differs from $(basename "$banner") in $ae pixels (01-start.png)"; fi

# 4. The "Zelv内容" tab, then each volume: the view jumps to the volume's
# heading and selects its title.
click "$tab_content_x" "$tab_y"
if wait_for_change shot "$list_geometry" "$out/01-start.png" "$out/02-content-tab.png"; then pass "clicking the tab \"Zelv内容\" shows the volume list"
else fail "clicking the tab \"Zelv内容\" changed nothing (02-content-tab.png)"; fi

volumes=(卷上 卷中 卷下)
previous="$out/02-content-tab.png"
for i in 0 1 2; do
  picture="$out/0$((i + 3))-volume-$((i + 1)).png"
  click "$list_x" $((list_first_y + list_step * i))
  if wait_for_change shot "$memo_geometry" "$previous" "$picture" heading_selected_on_top_line; then
    pass "volume 《Zelv》${volumes[i]}: its heading is on the top line with the title selected ($selection)"
    previous=$picture
    # The keyboard is in the view: shift+Down twice and shift+End stretch the
    # selection to the end of the line after next (the line after a heading
    # is empty, and the Windows control paints no selected line end), where
    # in the list they would choose other volumes and leave one selected line.
    read -r _ one_line _ _ <<<"$(selection_box "$picture")"
    xdotool key shift+Down shift+Down shift+End
    grown=
    for _ in $(seq 30); do
      shot "$work/focus.png"
      read -r _ h _ _ <<<"$(selection_box "$work/focus.png")"
      [ "$h" != none ] && [ "$h" -ge $((one_line + 10)) ] && { grown=1; break; }
      sleep 0.1
    done
    if [ -n "$grown" ]; then pass "volume 《Zelv》${volumes[i]}: the focus is in the view (shift+Down and shift+End select into the next lines)"
    else fail "volume 《Zelv》${volumes[i]}: shift+Down and shift+End did not stretch the selection in the view, so the focus is not there"; fi
    previous="$work/focus.png"
  else
    fail "volume 《Zelv》${volumes[i]}: ${wait_why/nothing changed/the content view did not change} ($(basename "$picture"))"
    previous=$picture
  fi
done

# 5. A double click on a volume ends as a single click does: the heading on
# the top line and the title selected, which shows only while the view has
# the focus (the second click must not leave the focus in the list).
picture="$out/06-double-click.png"
xdotool mousemove --window "$win" "$list_x" "$list_first_y" click --repeat 2 --delay 60 1
# Once changed, the second click has been handled too: look again later.
settled_heading() { sleep 0.5; shot "$1"; heading_selected_on_top_line "$1"; }
if wait_for_change shot "$memo_geometry" "$previous" "$picture" settled_heading; then
  pass "double click on volume 《Zelv》${volumes[0]}: its heading is on the top line with the title selected ($selection)"
else
  fail "double click on volume 《Zelv》${volumes[0]}: ${wait_why/nothing changed/the content view did not change} ($(basename "$picture"))"
fi

# 6. The user deletes the first volume's title from the view; choosing that
# volume again then tells that it is not found, in a box captioned with the
# application's title, and the window goes on after the box is confirmed.
click "$list_x" "$list_first_y"
found=
for _ in $(seq 50); do
  shot "$out/06-volume-1-again.png"
  heading_selected_on_top_line "$out/06-volume-1-again.png" >/dev/null && { found=1; break; }
  sleep 0.1
done
[ -n "$found" ] || fatal "choosing 《Zelv》卷上 again did not select its title (06-volume-1-again.png)"
xdotool key Delete
deleted=
for _ in $(seq 30); do
  shot "$work/deleted.png"
  [ "$(selection_box "$work/deleted.png")" = none ] && { deleted=1; break; }
  sleep 0.1
done
[ -n "$deleted" ] || fatal "Delete did not remove the selected title (the view still shows a selection)"
click "$list_x" "$list_first_y"
box=$(find_window "^$app_title\$" 10)
if [ -n "$box" ]; then
  sleep 0.3
  import -window "$box" "$out/07-not-found.png"
  pass "choosing the volume whose heading the user deleted shows a box captioned \"$app_title\" (07-not-found.png)"
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
  gone=
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$app_title\$" >/dev/null 2>&1 || { gone=1; break; }
    sleep 0.1
  done
  if [ -n "$gone" ]; then pass "Return confirms the box and the window goes on"
  else fail "the box \"$app_title\" did not close on Return"; fi
else
  shot "$out/07-not-found.png"
  fail "choosing the volume whose heading the user deleted showed no box captioned \"$app_title\" (07-not-found.png)"
fi

# 7. Each click on "软件更新" opens the update page once, the address as the
# only argument.
log="$work/xdg-open.log"
for n in 1 2; do
  click "$update_x" "$update_y"
  for _ in $(seq 50); do
    [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$n" ] && break
    sleep 0.1
  done
done
sleep 0.5 # a third, unwanted call would show by now
expected=$(printf '1|%s\n1|%s' "$update_address" "$update_address")
got=$(cat "$log" 2>/dev/null)
if [ "$got" = "$expected" ]; then pass "two clicks on \"软件更新\" ran xdg-open \"$update_address\" twice"
else fail "two clicks on \"软件更新\" ran xdg-open as (\"\$#|\$1\" per call):"$'\n'"${got:-<never>}"$'\n'"expected:"$'\n'"$expected"; fi

# 8. "退出" ends the program normally.
click "$exit_x" "$exit_y"
wait_exit 10
if [ "$status" = 0 ]; then pass "\"退出\" ends the program with status 0"
else fail "after \"退出\" the program's status is: $status"; fi

# --- Second run: closed the way the title bar's close button does it.
start_zelv zelv-2.log
if xprop -id "$win" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW; then
  "$wm_delete" "$win"
  wait_exit 10
  if [ "$status" = 0 ]; then pass "WM_DELETE_WINDOW ends the program with status 0"
  else fail "after WM_DELETE_WINDOW the program's status is: $status"; fi
else
  fail "the window does not take WM_DELETE_WINDOW, so a window manager would kill it"
fi

# --- The reader's tools through their keys, on both desktops: find across a
# line break in traditional forms with its count, F3 and Shift+F3, the
# 找不到 box; the entry window with a today's name; Alt+Left and Alt+Right;
# zoom; Ctrl+Shift+C and the clipboard; the context menu's items; F1.
start_zelv zelv-tools.log
docs="$out/docs"
mkdir -p "$docs"
desktop=linux
[ -n "$prefix" ] && desktop=windows
# The window named by the pattern, once it shows; empty after the timeout.
window_named() { # regex [seconds]
  find_window "$1" "${2:-10}"
}
gone() { # regex
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# Waits until the named window's caption matches; prints the caption.
caption_of() { # window regex
  local name=
  for _ in $(seq 50); do
    name=$(xdotool getwindowname "$1" 2>/dev/null)
    [[ "$name" =~ $2 ]] && break
    sleep 0.1
  done
  echo "$name"
}
# The whole screen cut to what shows on it, for the README.
screen_shot() { # file
  import -window root "$work/root.png"
  convert "$work/root.png" -trim +repage "$1"
}
selection_on_top_line() { # screenshot; sets box_w box_h
  local box y
  box=$(selection_box "$1")
  [ "$box" = none ] && return 1
  read -r box_w box_h _ y <<<"$box"
  [ "$box_h" -ge 12 ] && [ "$y" -le 12 ]
}
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
# A zoom re-lays the whole text in the new face; under Wine on a loaded
# machine that can take seconds, so a check of the zoomed view waits (up to
# 20 s) for the selection to reach the size it expects.
zoom_settles() { # screenshot test-expression on box_h/box_w
  local i
  for i in $(seq 1 40); do
    shot "$1"
    if selection_on_top_line "$1" && eval "$2"; then return 0; fi
    sleep 0.5
  done
  return 1
}
# A phrase of the content its hard wrap breaks (five ideographs ending a line,
# two starting the next) that stands once in the text, in traditional forms.
broken_phrase() {
  local LC_ALL=C.UTF-8 prev= line phrase query c k joined
  local -A trad=([热]=熱 [气]=氣 [汤]=湯 [饮]=飲 [肠]=腸 [涩]=澀 [姜]=薑 [鸡]=雞 [叶]=葉 [调]=調 [发]=發
                 [后]=後 [药]=藥 [头]=頭 [烦]=煩 [补]=補)
  joined=$(tr -d '\r\n' <"$content_text")
  while IFS= read -r line; do
    line=${line%$'\r'}
    phrase="${prev: -5}${line:0:2}"
    prev=$line
    [[ "$phrase" =~ ^[[:alpha:]]{7}$ && ! "$phrase" =~ [A-Za-z] ]] || continue
    query=
    for ((k = 0; k < 7; k++)); do
      c=${phrase:k:1}
      query+=${trad[$c]:-$c}
    done
    [ "$query" != "$phrase" ] || continue
    [ "$(grep -o -F "$phrase" <<<"$joined" | wc -l)" = 1 ] || continue
    echo "$query"
    return
  done <"$content_text"
}

click "$tab_content_x" "$tab_y"
sleep 0.5
click $((text_x + 200)) $((text_y + 200))  # the focus into the content view
sleep 0.3
keys ctrl+Home

keys ctrl+f
find=$(window_named '^查找$')
if [ -n "$find" ]; then
  pass "Ctrl+F opens the find window \"查找\""
  phrase=$(broken_phrase)
  xdotool type --delay 120 "$phrase"
  keys Return
  name=$(caption_of "$find" '^查找 [0-9]+/[0-9]+$')
  if [ "$name" = "查找 1/1" ]; then pass "$phrase, a phrase broken across two lines, typed in traditional forms: the caption says 查找 1/1"
  else fail "after finding $phrase the find window's caption is \"$name\", expected \"查找 1/1\""; fi
  shot "$work/found.png"
  box=$(selection_box "$work/found.png")
  read -r _ h _ _ <<<"$box"
  if [ "$box" != none ] && [ "$h" -ge 30 ]; then pass "the hit is selected over both of its lines ($box)"
  else cp "$work/found.png" "$out/10-find.png"; fail "the hit is not selected over two lines: $box (10-find.png)"; fi
  screen_shot "$docs/find-$desktop.png"
  keys Escape
  gone '^查找' && pass "Escape closes the find window" || fail "Escape did not close the find window"

  keys ctrl+Home  # from the start of the text
  keys ctrl+f
  find=$(window_named '^查找$')
  xdotool type --delay 120 "生薑"
  keys Return
  name=$(caption_of "$find" '^查找 1/[0-9]+$')
  n=${name#查找 1/}
  if [[ "$name" =~ ^查找\ 1/[0-9]+$ ]] && [ "$n" -ge 3 ]; then
    pass "生薑 finds 生姜: the caption says \"$name\""
    keys F3
    name=$(caption_of "$find" "^查找 2/$n\$")
    [ "$name" = "查找 2/$n" ] && pass "F3 in the find window: \"$name\"" || fail "after F3 the caption is \"$name\", expected \"查找 2/$n\""
    keys shift+F3 shift+F3
    name=$(caption_of "$find" "^查找 $n/$n\$")
    [ "$name" = "查找 $n/$n" ] && pass "Shift+F3 twice goes back round the start: \"$name\"" || fail "after Shift+F3 twice the caption is \"$name\", expected \"查找 $n/$n\""
  else
    fail "生薑 found nothing or too little: the caption is \"$name\""
  fi
  keys Escape
  gone '^查找'
  shot "$work/before-f3.png"
  keys F3
  shot "$work/after-f3.png"
  if [ "$(differing "$work/before-f3.png" "$work/after-f3.png")" != 0 ] && [ "$(selection_box "$work/after-f3.png")" != none ]; then
    pass "F3 in the view, the find window closed, goes to the next hit"
  else fail "F3 in the view after the find window closed changed nothing"; fi

  keys ctrl+f
  find=$(window_named '^查找$')
  xdotool type --delay 120 "無此之文字也"
  keys Return
  box=$(window_named "^$app_title\$")
  if [ -n "$box" ]; then
    pass "a text nowhere in the view: a box captioned \"$app_title\""
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
    gone "^$app_title\$" || fail "the 找不到 box did not close on Return"
  else
    fail "a text nowhere in the view showed no box captioned \"$app_title\""
  fi
  keys Escape
  gone '^查找'
else
  fail "Ctrl+F opened no window named \"查找\""
fi

shot "$work/before-entry.png"
keys ctrl+g
entries=$(window_named '^转到条目$')
if [ -n "$entries" ]; then
  pass "Ctrl+G opens the entry window \"转到条目\""
  xdotool type --delay 120 "核桃"
  sleep 0.5
  screen_shot "$docs/entries-$desktop.png"
  keys Return
  gone '^转到条目$' && pass "Enter closes the entry window" || fail "Enter did not close the entry window"
  sleep 0.3
  shot "$out/11-entry.png"
  if selection_on_top_line "$out/11-entry.png"; then pass "核桃 (today's name of 胡桃): the name line on the top line, the name selected"
  else fail "after 核桃 and Enter the selection is not on the top line: $(selection_box "$out/11-entry.png") (11-entry.png)"; fi
  entry_w=$box_w entry_h=$box_h
  cp "$out/11-entry.png" "$work/entry.png"

  keys alt+Left
  shot "$work/back.png"
  crop "$work/before-entry.png" "$memo_geometry" "$work/m1.png"
  crop "$work/back.png" "$memo_geometry" "$work/m2.png"
  ae=$(differing "$work/m1.png" "$work/m2.png")
  if [ "$ae" -lt 60 ]; then pass "Alt+Left returns the view to where it was before the jump"
  else cp "$work/back.png" "$out/12-back.png"; fail "after Alt+Left the view differs from before the jump in $ae pixels (12-back.png)"; fi
  keys alt+Right
  shot "$work/forward.png"
  if selection_on_top_line "$work/forward.png" && [ "$box_w" = "$entry_w" ]; then pass "Alt+Right goes forward to the entry again"
  else fail "after Alt+Right the entry's name is not selected on the top line"; fi

  # Zoom: three steps in keep the name on the top line and its selection;
  # the window keeps its size; Ctrl+0 gives the designed size back.
  last_h=$entry_h
  zoomed=1
  for step in 1 2 3; do
    keys ctrl+plus
    if ! zoom_settles "$work/zoom.png" '[ "$box_h" -gt "$last_h" ]'; then
      zoomed=; cp "$work/zoom.png" "$out/13-zoom-$step.png"
      fail "zoom step $step: the selection is not a larger one on the top line ($(selection_box "$work/zoom.png"))"
    fi
    last_h=$box_h
  done
  [ -n "$zoomed" ] && pass "Ctrl++ three times: larger each time, the top line and its selection kept"
  size=$(xwininfo -id "$win" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}')
  [ "$size" = 808x598 ] && pass "the window stays 808x598 through the zoom" || fail "zoomed, the window is $size"
  keys ctrl+0
  if zoom_settles "$work/zoom0.png" '[ "$box_h" = "$entry_h" ] && [ "$box_w" = "$entry_w" ]'; then
    pass "Ctrl+0: the designed size again, the name still on the top line"
  else fail "after Ctrl+0 the selection is $(selection_box "$work/zoom0.png"), expected ${entry_w}x${entry_h} on the top line"; fi

  # Copy with the citation.
  keys ctrl+shift+c
  got=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
  expected=$(printf '胡桃\n——《Zelv》卷上·胡桃')
  [ "$got" = "$expected" ] && pass "Ctrl+Shift+C puts the name and its citation on the clipboard" ||
    fail "Ctrl+Shift+C: the clipboard holds \"$got\", expected \"$expected\""

  # The context menu: the tools sit at its end, with 原始大小 last and 放大
  # two above it; chosen from the keyboard, they do what their keys do.
  xdotool mousemove --window "$win" $((text_x + 300)) $((text_y + 200)) click 3
  sleep 0.8
  screen_shot "$out/14-context-menu.png"
  keys Up Up Up Return
  if zoom_settles "$work/menu-zoom.png" '[ "$box_h" -gt "$entry_h" ]'; then pass "the context menu's third item from the end is 放大, and it zooms"
  else fail "choosing the third item from the end of the context menu did not zoom in"; fi
  xdotool mousemove --window "$win" $((text_x + 300)) $((text_y + 200)) click 3
  sleep 0.8
  keys Up Return
  if zoom_settles "$work/menu-reset.png" '[ "$box_h" = "$entry_h" ]'; then pass "the context menu's last item is 原始大小, and it gives the designed size back"
  else fail "choosing the last item of the context menu did not give the designed size back"; fi
else
  fail "Ctrl+G opened no window named \"转到条目\""
fi

keys F1
box=$(window_named "^$app_title\$")
if [ -n "$box" ]; then
  import -window "$box" "$out/15-keys.png"
  pass "F1 shows the keys in a box captioned \"$app_title\" (15-keys.png)"
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
  gone "^$app_title\$"
else
  fail "F1 showed no box captioned \"$app_title\""
fi
click "$exit_x" "$exit_y"
wait_exit 10

# --- Third run: the keyboard, real keys on both programs. Ctrl+Tab,
# Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch the pages wherever the focus
# is; a control on a page that goes out of sight loses the focus with it, so
# nothing typed reaches a page that is not showing; Enter clicks a focused
# button.
start_zelv zelv-3.log
# Which page shows, told by a patch of the pages' area that the two pages
# draw differently and no focus frame, caret or selected volume reaches:
# the volume list below its entries.
readonly page_probe=140x60+20+240
# The introduction's text, short of its frame, scroll bar and caret column.
readonly intro_text=560x380+40+130
for _ in $(seq 50); do
  shot "$out/07-keyboard-start.png"
  crop "$out/07-keyboard-start.png" "$banner_geometry" "$work/banner.png"
  [ "$(differing "$work/banner.png" "$banner")" = 0 ] && break
  sleep 0.1
done
crop "$out/07-keyboard-start.png" "$page_probe" "$work/probe-intro.png"
crop "$out/07-keyboard-start.png" "$intro_text" "$work/intro-start.png"
page_shown() { # screenshot: prints intro, content or other
  crop "$1" "$page_probe" "$work/probe.png"
  if [ "$(differing "$work/probe.png" "$work/probe-intro.png")" = 0 ]; then echo intro
  elif [ -f "$work/probe-content.png" ] && [ "$(differing "$work/probe.png" "$work/probe-content.png")" = 0 ]; then echo content
  else echo other; fi
}
# Presses keys and waits for a page; the first time the content page is
# asked for, any change from the introduction is taken as it.
switch_page() { # keys, expected page, where the focus is
  local shown=
  xdotool key "$1"
  for _ in $(seq 50); do
    shot "$work/keyboard.png"
    shown=$(page_shown "$work/keyboard.png")
    if [ "$2" = content ] && [ ! -f "$work/probe-content.png" ] && [ "$shown" = other ]; then
      # Taken once the page has painted: two looks 0.3 s apart agree.
      crop "$work/keyboard.png" "$page_probe" "$work/probe-last.png"
      for _ in $(seq 20); do
        sleep 0.3
        shot "$work/keyboard.png"
        crop "$work/keyboard.png" "$page_probe" "$work/probe-now.png"
        [ "$(differing "$work/probe-now.png" "$work/probe-last.png")" = 0 ] && break
        mv "$work/probe-now.png" "$work/probe-last.png"
      done
      mv "$work/probe-now.png" "$work/probe-content.png"
      shown=content
    fi
    [ "$shown" = "$2" ] && break
    sleep 0.1
  done
  if [ "$shown" = "$2" ]; then pass "$1 with the focus $3 shows the $2 page"
  else cp "$work/keyboard.png" "$out/08-keyboard-$1.png"; fail "$1 with the focus $3 shows the $shown page, not the $2 page (08-keyboard-$1.png)"; fi
}
# Gives a button the focus the way a user can without clicking it: pressed,
# then released away from it.
focus_button() { # x y
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1 mousemove --window "$win" 400 20 mouseup 1
  sleep 0.3
}
# A click on the banner, which takes nothing, brings the keyboard to the
# window where no window manager does.
click 400 20
sleep 0.3
# The focus starts on 退出; Tab takes it to 软件更新, which Enter clicks.
xdotool key Tab
sleep 0.3
rm -f "$work/xdg-open.log"
xdotool key Return
for _ in $(seq 50); do
  [ -s "$work/xdg-open.log" ] && break
  sleep 0.1
done
sleep 0.5
got=$(cat "$work/xdg-open.log" 2>/dev/null)
if [ "$got" = "1|$update_address" ]; then pass "Tab, then Enter on the focused \"软件更新\" opens the update page once"
else fail "Tab, then Enter on the focused \"软件更新\" ran xdg-open as (\"\$#|\$1\" per call): ${got:-<never>}"; fi
switch_page ctrl+Tab content "where the window put it"
switch_page ctrl+shift+Tab intro "where the window put it"
switch_page ctrl+Next content "where the window put it"
switch_page ctrl+Prior intro "where the window put it"
focus_button "$exit_x" "$exit_y"
switch_page ctrl+Tab content "on 退出"
click $((text_x + 200)) $((text_y + 200))  # into the content view
switch_page ctrl+Prior intro "in the content view"

# The title of 卷上 selected, the focus in the view; Ctrl+Tab shows the
# introduction and ABC is typed: the hidden view must not take it, so
# choosing 卷上 afterwards finds its heading again.
switch_page ctrl+Tab content "in the content view"
click "$list_x" "$list_first_y"
found=
for _ in $(seq 50); do
  shot "$work/volume.png"
  heading_selected_on_top_line "$work/volume.png" >/dev/null && { found=1; break; }
  sleep 0.1
done
[ -n "$found" ] || fatal "choosing 《Zelv》卷上 did not select its title"
switch_page ctrl+Tab intro "on the selected title of 卷上"
xdotool type --delay 50 ABC
sleep 0.3
switch_page ctrl+Tab content "where the page switch left it"
click "$list_x" "$list_first_y"
why="the heading is not selected on the top line"
for _ in $(seq 50); do
  if xdotool search --onlyvisible --name "^$app_title\$" >/dev/null 2>&1; then why="a box says the heading is not found"; break; fi
  shot "$out/08-typed-on-hidden-page.png"
  heading_selected_on_top_line "$out/08-typed-on-hidden-page.png" >/dev/null && { why=; break; }
  sleep 0.1
done
if [ -z "$why" ]; then pass "ABC typed after Ctrl+Tab hid the content view did not reach it: 卷上 is found again"
else fail "ABC typed after Ctrl+Tab hid the content view reached it: $why (08-typed-on-hidden-page.png)"; fi
if box=$(xdotool search --onlyvisible --name "^$app_title\$" 2>/dev/null | head -n 1) && [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
  sleep 0.5
fi

# With the focus in the list, Ctrl+Tab and Down: the list is hidden with its
# page, so Down chooses no volume and the introduction stays.
xdotool key shift+Tab
sleep 0.3
switch_page ctrl+Tab intro "in the volume list"
xdotool key Down
sleep 1
shot "$work/after-down.png"
shown=$(page_shown "$work/after-down.png")
if [ "$shown" = intro ]; then pass "Down after Ctrl+Tab from the volume list leaves the introduction showing"
else cp "$work/after-down.png" "$out/08-down-after-page-switch.png"
  fail "Down after Ctrl+Tab from the volume list shows the $shown page (08-down-after-page-switch.png)"; fi

# The focus in the introduction, the content page shown, ABC typed: the
# introduction is unchanged when it shows again.
click 300 300
sleep 0.3
switch_page ctrl+Tab content "in the introduction"
xdotool type --delay 50 ABC
sleep 0.3
switch_page ctrl+shift+Tab intro "where the page switch left it"
same=
for _ in $(seq 30); do
  shot "$out/08-introduction-after.png"
  crop "$out/08-introduction-after.png" "$intro_text" "$work/intro-after.png"
  [ "$(differing "$work/intro-start.png" "$work/intro-after.png")" = 0 ] && { same=1; break; }
  sleep 0.1
done
if [ -n "$same" ]; then pass "ABC typed after Ctrl+Tab hid the introduction did not reach it"
else fail "the introduction changed while it was hidden (08-introduction-after.png against 07-keyboard-start.png)"; fi

# The style's selection colour for every selection the view can hold, the
# whole text included: all of it (Ctrl+A), and from the end back to the top
# (Ctrl+End, Ctrl+Shift+Home); its ends lie far outside the view.
switch_page ctrl+Tab content "in the introduction's tab row"
click "$list_x" "$list_first_y"
for _ in $(seq 50); do
  shot "$work/volume.png"
  heading_selected_on_top_line "$work/volume.png" >/dev/null && break
  sleep 0.1
done
for keys in ctrl+a "ctrl+End ctrl+shift+Home"; do
  # shellcheck disable=SC2086 # the keys are words
  xdotool key $keys
  full=
  for _ in $(seq 30); do
    shot "$work/all.png"
    read -r w h _ _ <<<"$(selection_box "$work/all.png")"
    [ "$w" != none ] && [ "$w" -ge $((text_w - 60)) ] && [ "$h" -ge $((text_h - 60)) ] && { full=1; break; }
    sleep 0.1
  done
  if [ -n "$full" ]; then pass "$keys: the whole view shows the style's selection colour"
  else cp "$work/all.png" "$out/08-selection-${keys// /-}.png"
    fail "$keys: the view does not show the style's selection colour throughout (08-selection-${keys// /-}.png)"; fi
  xdotool key ctrl+Home
done

focus_button "$exit_x" "$exit_y"
if kill -0 "$zelv_pid" 2>/dev/null; then
  xdotool key Return
  wait_exit 10
  if [ "$status" = 0 ]; then pass "Enter on the focused \"退出\" ends the program with status 0"
  else fail "after Enter on the focused \"退出\" the program's status is: $status"; fi
else
  wait_exit 1
  fail "pressing \"退出\" and releasing the button away from it ended the program (status $status)"
fi

# What follows is the Qt program's own: Qt's options and its opener; the
# Win32 program's start without a desktop follows after it.
if [ -z "$prefix" ]; then
# --- Fourth run: Qt's own -display option in place of DISPLAY, and an
# opener that starts but reports failure.
mkdir -p "$work/bin-failing"
cat >"$work/bin-failing/xdg-open" <<EOF
#!/bin/sh
printf '%s|%s\n' "\$#" "\$1" >>"$work/xdg-open-failing.log"
exit 4
EOF
chmod +x "$work/bin-failing/xdg-open"
ZELV_ENV=(-u DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin-failing:$PATH")
start_zelv zelv-4.log -display "$DISPLAY"
ZELV_ENV=()
pass "with DISPLAY unset, -display $DISPLAY shows the window there"
click "$update_x" "$update_y"
box=$(find_window '^zelv$' 10)
if [ -n "$box" ]; then
  sleep 0.3
  import -window "$box" "$out/09-cannot-open.png"
  pass "an opener that fails brings up a box (09-cannot-open.png)"
  xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^zelv$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  if xdotool search --onlyvisible --name '^zelv$' >/dev/null 2>&1; then fail "Enter does not close the box"
  else pass "Enter closes the box"; fi
else
  fail "an opener that fails (xdg-open ending with status 4) brings up no box"
fi
got=$(cat "$work/xdg-open-failing.log" 2>/dev/null)
if [ "$got" = "1|$update_address" ]; then pass "the failing opener was given \"$update_address\" once"
else fail "the failing opener was called as (\"\$#|\$1\" per call): ${got:-<never>}"; fi
click "$exit_x" "$exit_y"
wait_exit 10
if [ "$status" = 0 ]; then pass "after the box, \"退出\" ends the program with status 0"
else fail "after the box and \"退出\" the program's status is: $status"; fi

# --- Without a window: -platform offscreen in place of any display, then
# with no font that has Chinese glyphs, which the program says once on
# stderr and runs on.
headless() { # log, env(1) arguments...
  local log=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" ZELV_REPORT_FIRST_PAINT=exit \
    "$@" timeout 30 "$zelv" -platform offscreen >"$out/$log" 2>&1
}
headless zelv-5.log
status=$?
if [ "$status" = 0 ] && grep -q '^first-paint ' "$out/zelv-5.log"; then
  pass "-platform offscreen with no display set starts, paints and ends with status 0"
else
  fail "-platform offscreen with no display set: status $status, output:"; cat "$out/zelv-5.log"
fi
mkdir -p "$work/no-fonts"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/no-fonts</dir><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
EOF
headless zelv-6.log FONTCONFIG_FILE="$work/fonts.conf"
status=$?
lines=$(grep -c 'fonts-noto-cjk' "$out/zelv-6.log")
if [ "$status" = 0 ] && [ "$lines" = 1 ] && grep -q '^first-paint ' "$out/zelv-6.log"; then
  pass "with no Chinese font one line names the package to install: $(grep 'fonts-noto-cjk' "$out/zelv-6.log")"
else
  fail "with no Chinese font: status $status, $lines line(s) naming fonts-noto-cjk, output:"; cat "$out/zelv-6.log"
fi

fi

# --- The Win32 program with no display to show its window on: one line
# saying so, and status 1, as the other program ends without a display.
if [ -n "$prefix" ]; then
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$wine" "$zelv" >"$out/zelv-no-display.log" 2>&1
  status=$?
  lines=$(tr -d '\r' <"$out/zelv-no-display.log" | grep -c .)
  if [ "$status" = 1 ] && [ "$lines" = 1 ] && grep -q 'the window could not be created' "$out/zelv-no-display.log"; then
    pass "with no display: status 1 and one line: $(tr -d '\r' <"$out/zelv-no-display.log")"
  else
    fail "with no display: status $status, output:"; cat "$out/zelv-no-display.log"
  fi
fi

e2e_finish "screenshots and logs in $out"
