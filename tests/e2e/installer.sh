#!/usr/bin/env bash
# The Windows installer's round trip under Wine, on a private Xvfb display:
# a silent install (/S) puts the program into Program Files\Zelv with its
# Start-menu shortcut and its Add/Remove Programs entry; the shortcut leads to
# the installed program, which starts and shows its window; a silent
# uninstall then leaves no file and no registry key of ours.  "Ours" is measured, not listed: the
# prefix's files and registry keys are compared before the install and after
# the uninstall.  While the installed program runs, neither the installer nor
# the uninstaller changes anything: each asks to close it, in the wizard's
# language (Simplified Chinese on a Chinese system, English otherwise), and a
# cancelled or silent run ends with status 2.  An install into a second
# folder goes over the first, so one copy and one entry remain.
#
# usage: installer.sh INSTALLER PREFIX OUT_DIR
#   PREFIX is the Wine prefix to use, prepared by tools/wine-prefix.sh (it is
#   prepared here if it is not yet).  No other Wine program may run in it
#   meanwhile: the comparison would see its changes too.
. "$(dirname "$0")/harness.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 INSTALLER PREFIX OUT_DIR" >&2
  exit 2
fi
installer=$(realpath "$1") prefix=$2 out=$3
top=$(cd "$(dirname "$0")/../.." && pwd)

e2e_need Xvfb xdotool import timeout strings localedef
e2e_wine

readonly version=$ZELV_VERSION shortcut_name=中医Zelv
readonly key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelv'

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.diff
bash "$top/tools/wine-prefix.sh" "$prefix" || { echo "FAIL: the Wine prefix could not be prepared"; exit 1; }
prefix=$(realpath "$prefix")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
drive_c=$prefix/drive_c
install_dir="$drive_c/Program Files/Zelv"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcut_name.lnk"

e2e_start_xvfb
e2e_at_exit '"$wineserver" -k'

# Waits until every Wine process of the prefix has ended and the server has
# written the registry back to its files.
settle() {
  timeout "${1:-60}" "$wineserver" -w
}

# The prefix as files and registry keys, one per line.  A key's line in the
# registry files carries its last write time, which is left out.
snapshot() { # name
  settle 60
  (cd "$drive_c" && find . -mindepth 1 | sort) >"$work/$1.files"
  sed -n 's/^\(\[.*\]\)\( [0-9]*\)\?$/\1/p' "$prefix/system.reg" "$prefix/user.reg" | sort >"$work/$1.keys"
}

# A string value of the program's Add/Remove Programs entry, or nothing, as
# the server last wrote it to the registry file.  (`reg query` prints Han
# characters as question marks through the console's code page.)  The file
# writes a backslash and a quote escaped, and other characters as \xHHHH.
reg_value() {
  local raw
  raw=$(sed -n '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zelv\]/,/^$/p' \
          "$prefix/system.reg" | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p")
  raw=$(sed 's/\\x\([0-9a-fA-F]\{4\}\)/\\u\1/g' <<<"$raw")
  printf '%b' "$raw" | sed 's/\\"/"/g'
}

snapshot before

# 1. The silent install.
timeout 120 "$wine" "$installer" /S >"$out/install.log" 2>&1
status=$?
settle 60
if [ "$status" = 0 ]; then pass "the installer ran silently (/S) with status 0"
else fail "the installer's status is $status (install.log)"; fi
missing=
for f in zelv.exe Uninstall.exe LICENSE.txt OpenCC-LICENSE.txt; do
  [ -f "$install_dir/$f" ] || missing+=" $f"
done
if [ -z "$missing" ]; then pass "Program Files\\Zelv holds zelv.exe, Uninstall.exe, LICENSE.txt and OpenCC-LICENSE.txt"
else fail "missing in Program Files\\Zelv:$missing"; fi
if [ -f "$shortcut" ]; then pass "the Start menu holds the shortcut $shortcut_name"
else fail "no Start-menu shortcut $shortcut_name.lnk"; ls "$(dirname "$shortcut")"; fi

# 2. The Add/Remove Programs entry: name, version, icon, and an uninstaller.
settle 60
name=$(reg_value DisplayName) shown_version=$(reg_value DisplayVersion) icon=$(reg_value DisplayIcon)
uninstall=$(reg_value UninstallString)
if [ "$name" = "$shortcut_name" ] && [ "$shown_version" = "$version" ] &&
   [ "$icon" = 'C:\Program Files\Zelv\zelv.exe,0' ] && [ "$uninstall" = '"C:\Program Files\Zelv\Uninstall.exe"' ]; then
  pass "Add/Remove Programs entry: $name $shown_version, icon $icon"
else
  fail "Add/Remove Programs entry is name \"$name\", version \"$shown_version\", icon \"$icon\", uninstall \"$uninstall\""
fi
# Wine's own Add/Remove Programs lists it as well.
if "$wine" uninstaller --list 2>/dev/null | tr -d '\r' | grep -q '^Zelv|||'; then
  pass "Wine's uninstaller --list shows the entry"
else
  fail "Wine's uninstaller --list does not show the entry:"; "$wine" uninstaller --list 2>&1 | tr -d '\r'
fi

# 3. The shortcut leads to the installed program, and the installed program
# starts and shows its window.  (It is started from its path: Wine's shell
# does not always open a shortcut it has just been handed from outside.)
if [ -f "$shortcut" ] && strings -a "$shortcut" | grep -qxF 'C:\Program Files\Zelv\zelv.exe'; then
  pass "the shortcut's target is C:\Program Files\Zelv\zelv.exe"
else
  fail "the shortcut does not lead to C:\Program Files\Zelv\zelv.exe"
fi
"$wine" 'C:\Program Files\Zelv\zelv.exe' >"$out/zelv.log" 2>&1 &
zelv_pid=$!
win=$(find_window "^${caption//./\\.}\$" 30)
if [ -n "$win" ]; then
  pass "the installed program shows its window \"$caption\""
  sleep 1
  import -window "$win" "$out/installed.png"
else
  fail "no visible window \"$caption\" within 30 s of starting the installed program (zelv.log)"
fi
# 4. While the program runs.  What an install or uninstall could change:
# the files and their times, the shortcut, the entry.
fingerprint() {
  (cd "$drive_c" && find "Program Files/Zelv" "ProgramData/Microsoft/Windows/Start Menu/Programs" \
     -printf '%p %s %T@\n' 2>/dev/null | sort)
  # The registry as the server holds it: while the program runs the server
  # does not write it back to its files.
  "$wine" reg query "$key" 2>&1 | tr -d '\r'
}
# While the program runs the server does not end, so what was started is
# waited for by its processes: the uninstaller's copy in the temporary folder
# too.
settle_running() {
  for _ in $(seq 600); do
    pgrep -f 'nsu[^ ]*\.tmp' >/dev/null || break
    sleep 0.1
  done
  sleep 0.5
}
# A Chinese system, as far as the wizard can tell: the user's locale.  The
# machine may have none built, so one is built here.
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" >/dev/null 2>&1 ||
  mkdir -p "$work/locale" # a missing locale shows as English captions below
chinese=(LOCPATH="$work/locale" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8)
english=(LANG=C.UTF-8 LC_ALL=C.UTF-8)
# A visible window by its name as the desktop shows it (_NET_WM_NAME);
# xdotool's --name matches the legacy name, which a box that Wine makes in a
# Chinese locale does not carry in a form it reads.
window_named() { # name
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
  done
}
# Starts an installer or uninstaller with the wizard, expects the box asking
# to close the program, captioned in its language, and cancels it; sets
# status (the exit status of what was started).
cancel_close_box() { # picture, caption, env arguments... -- program and arguments
  local picture=$1 box_caption=$2 envs=()
  shift 2
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  env "${envs[@]}" "$wine" "$@" >"$out/$picture.log" 2>&1 &
  local pid=$! box
  # The first start in another locale takes Wine a while.
  box=
  for _ in $(seq 240); do
    box=$(window_named "$box_caption")
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || pgrep -f 'nsu[^ ]*\.tmp' >/dev/null || break
    sleep 0.5
  done
  if [ -n "$box" ]; then
    sleep 0.5
    import -window "$box" "$out/$picture.png"
    pass "a box captioned \"$box_caption\" asks to close the running program ($picture.png)"
    # Escape is the box's Cancel.
    xdotool windowfocus --sync "$box" key Escape 2>/dev/null || xdotool key Escape
  else
    fail "no box captioned \"$box_caption\" within 120 s (visible: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
    kill "$pid" 2>/dev/null
  fi
  status=
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; status="still running after 30 s"
  else wait "$pid"; status=$?; fi
  settle_running
}
unchanged() { # what was done
  if [ "$(fingerprint)" = "$before_running" ]; then pass "$1 changed nothing"
  else fail "$1 changed the install:"; diff <(echo "$before_running") <(fingerprint) | sed 's/^/  /'; fi
}
if [ -n "$win" ]; then
    before_running=$(fingerprint)
  cancel_close_box install-running-zh "中医Zelv 安装" "${chinese[@]}" -- "$installer"
  if [ "$status" = 2 ]; then pass "the installer, cancelled at that box, ends with status 2"
  else fail "the installer, cancelled at the box, ends with status $status"; fi
  unchanged "the cancelled install"
  cancel_close_box install-running-en "中医Zelv Setup" "${english[@]}" -- "$installer"
  [ "$status" = 2 ] || fail "the installer in English, cancelled at the box, ends with status $status"
  unchanged "the cancelled install in English"
  timeout 120 "$wine" "$installer" /S >"$out/install-running.log" 2>&1
  status=$?
  settle_running
  if [ "$status" = 2 ]; then pass "a silent install while the program runs ends with status 2"
  else fail "a silent install while the program runs ends with status $status"; fi
  unchanged "the silent install while the program runs"
  # The uninstaller run in place (_?=) gives its own status; run as Add/Remove
  # Programs runs it, it hands over to a copy of itself and ends at once.
  # The folder after _?= is the rest of the command line, unquoted: given as
  # two arguments, Wine joins them with the space and no quotes.
  timeout 120 "$wine" "$install_dir/Uninstall.exe" /S '_?=C:\Program' 'Files\Zelv' >"$out/uninstall-running.log" 2>&1
  status=$?
  settle_running
  if [ "$status" = 2 ]; then pass "a silent uninstall while the program runs ends with status 2"
  else fail "a silent uninstall while the program runs ends with status $status"; fi
  unchanged "the silent uninstall while the program runs"
  timeout 120 "$wine" "$install_dir/Uninstall.exe" /S >>"$out/uninstall-running.log" 2>&1
  settle_running
  unchanged "the silent uninstall as Add/Remove Programs runs it, while the program runs,"
  cancel_close_box uninstall-running-zh "中医Zelv 卸载" "${chinese[@]}" -- "$install_dir/Uninstall.exe"
  unchanged "the cancelled uninstall"
  kill -0 "$zelv_pid" 2>/dev/null || fail "the program ended while the installer and uninstaller ran"
fi

# Closed as the task list closes a program: WM_CLOSE to its window.  It must
# be gone before the uninstall, or its file would stay in use.
"$wine" taskkill /im zelv.exe >/dev/null 2>&1
for _ in $(seq 100); do
  kill -0 "$zelv_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$zelv_pid" 2>/dev/null; then
  fail "the program did not end on WM_CLOSE within 10 s"
  "$wine" taskkill /f /im zelv.exe >/dev/null 2>&1
fi
wait "$zelv_pid" 2>/dev/null

# 5. An install into a second folder goes over the first: the program stays
# in its folder, with one entry.  The licence, removed first, shows that the
# files went there again.
rm -f "$install_dir/LICENSE.txt"
timeout 120 "$wine" "$installer" /S '/D=C:\Zelv Two' >"$out/install-second.log" 2>&1
status=$?
settle 60
if [ "$status" = 0 ] && [ -f "$install_dir/LICENSE.txt" ] && [ ! -e "$drive_c/Zelv Two" ] &&
   [ "$(reg_value InstallLocation)" = 'C:\Program Files\Zelv' ]; then
  pass "an install into C:\\Zelv Two went over the earlier one in Program Files\\Zelv (status 0)"
else
  fail "an install into C:\\Zelv Two: status $status, licence back: $([ -f "$install_dir/LICENSE.txt" ] && echo yes || echo no)," \
       "C:\\Zelv Two made: $([ -e "$drive_c/Zelv Two" ] && echo yes || echo no), entry's folder \"$(reg_value InstallLocation)\""
fi
entries=$("$wine" uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '^Zelv|||')
if [ "$entries" = 1 ]; then pass "one Add/Remove Programs entry"
else fail "$entries Add/Remove Programs entries"; fi

# 6. The silent uninstall.  The uninstaller runs from a copy in the temporary
# folder so it can remove itself; settle() waits for that copy too.  The copy
# cannot delete itself while it runs: as on Windows, it is marked for
# deletion at the next start, which `wineboot -r` performs.
timeout 120 "$wine" "$install_dir/Uninstall.exe" /S >"$out/uninstall.log" 2>&1
status=$?
settle 60
(cd "$drive_c" && find . -path '*/Temp/*' | sort) >"$out/temp-before-restart.log"
timeout 60 "$wine" wineboot -r >/dev/null 2>&1
snapshot after
if [ "$status" = 0 ]; then pass "the uninstaller ran silently (/S) with status 0"
else fail "the uninstaller's status is $status (uninstall.log)"; fi

comm -13 "$work/before.files" "$work/after.files" >"$out/files-left.diff"
comm -13 "$work/before.keys" "$work/after.keys" >"$out/keys-left.diff"
if [ ! -s "$out/files-left.diff" ]; then pass "no file or folder is left that was not there before the install"
else fail "left after the uninstall (files-left.diff):"; sed 's/^/  /' "$out/files-left.diff"; fi
if [ ! -s "$out/keys-left.diff" ]; then pass "no registry key is left that was not there before the install"
else fail "registry keys left after the uninstall (keys-left.diff):"; sed 's/^/  /' "$out/keys-left.diff"; fi
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "$key is still there"
else pass "$key is gone"; fi

e2e_finish "logs in $out"
