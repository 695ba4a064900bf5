#!/usr/bin/env bash
# Prepares a private Wine prefix for running the Windows build:
#   tools/wine-prefix.sh <prefix-dir>
# A fresh prefix is created with `wineboot -i` (no Mono or Gecko installer
# dialog: both are switched off), then the Windows Chinese font names the
# program asks for are mapped to the Noto CJK SC families, so Han text shows
# with Simplified Chinese glyph forms. Once that is done a stamp file makes
# every later call return at once.
set -euo pipefail

prefix=${1:?usage: $0 <prefix-dir>}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
stamp="$prefix/.zelv-prefix-ready"
# Bump when the settings below change, so existing prefixes are redone.
version=1
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
  exit 0
fi

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The registry values below are Chinese font names: without a UTF-8 locale
# Wine reads the command line as ASCII and stores question marks.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Debian installs the 64-bit loader outside PATH; `wine` alone also works
# but warns on every call that the 32-bit one is missing.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=$(command -v wine)
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64

# Two builds starting at once share one prefix: only one may create it.
exec 9>"$prefix.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
  exit 0
fi

# Creating the prefix opens no window, but Wine's desktop process wants a
# display; without one it works on and prints errors, which we silence.
env -u DISPLAY -u WAYLAND_DISPLAY "$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w

key='HKCU\Software\Wine\Fonts\Replacements'
set_font() {
  "$wine" reg add "$key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
set_font '宋体' 'Noto Serif CJK SC'
set_font 'SimSun' 'Noto Serif CJK SC'
set_font '新宋体' 'Noto Serif CJK SC'
set_font 'NSimSun' 'Noto Serif CJK SC'
set_font '微软雅黑' 'Noto Sans CJK SC'
set_font 'Microsoft YaHei' 'Noto Sans CJK SC'
"$wineserver" -w

# Check what was written: a question mark in place of a Han name means the
# locale above did not reach Wine, and the program would draw boxes.
user_reg="$prefix/user.reg"
if ! grep -q 'Fonts\\\\Replacements' "$user_reg" || ! grep -q '"\\x5b8b\\x4f53"="Noto Serif CJK SC"' "$user_reg"; then
  echo "wine-prefix.sh: the font replacements did not reach $user_reg" >&2
  exit 1
fi
echo "$version" >"$stamp"
