#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for one purpose:
#   tools/deps.sh run    build and start the reader
#   tools/deps.sh test   build and run every test, sanitizer and fuzz run
set -euo pipefail

run_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev zlib1g-dev fonts-noto-cjk xdg-utils)
test_pkgs=(doctest-dev xvfb xauth xdotool imagemagick x11-utils libx11-dev desktop-file-utils appstream
           clang libclang-rt-14-dev valgrind)

case "${1:-}" in
  run) want=("${run_pkgs[@]}") ;;
  test) want=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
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
