#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for one purpose:
#   tools/deps.sh run    build and start the reader
#   tools/deps.sh test   build and run every test, sanitizer and fuzz run,
#                        the Windows build's included
#   tools/deps.sh windows  cross-build the Windows program and run it and its
#                        tests under Wine
set -euo pipefail

# opencc and libopencc-data: the build turns OpenCC's traditional-to-simplified
# character data into the find's table of character forms.
run_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev zlib1g-dev fonts-noto-cjk
          qt6-translations-l10n xdg-utils opencc libopencc-data)
test_pkgs=(doctest-dev xvfb xauth xdotool imagemagick x11-utils libx11-dev desktop-file-utils appstream
           clang clang-format libclang-rt-14-dev valgrind at-spi2-core dbus-daemon libglib2.0-bin xclip)
# The Windows program: the MinGW-w64 cross compiler (posix threads flavour),
# its binutils with windres, zlib built for it, Wine to run it and its tests
# (wine64 for 64-bit programs), NSIS for its installer, a display, and the X
# tools and Xlib the end-to-end test of the window drives it with, OpenCC's
# data with its tool for the table of character forms, and the locales' sources
# the installer's round trip builds a Chinese locale from.
windows_pkgs=(cmake ninja-build g++ zlib1g-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
              libz-mingw-w64-dev wine wine64 nsis doctest-dev fonts-noto-cjk xvfb xauth xdotool
              imagemagick x11-utils libx11-dev xclip opencc libopencc-data locales)

case "${1:-}" in
  run) want=("${run_pkgs[@]}") ;;
  test) want=("${run_pkgs[@]}" "${test_pkgs[@]}" "${windows_pkgs[@]}") ;;
  windows) want=("${windows_pkgs[@]}") ;;
  *) echo "usage: $0 run|test|windows" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "installing ${missing[*]} needs root or sudo" >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
