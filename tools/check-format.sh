#!/usr/bin/env bash
# Fails when a C++ file of the project is not as .clang-format writes it,
# and names the files:
#   tools/check-format.sh          check
#   tools/check-format.sh --fix    rewrite them in place
# The files are the .cpp and .h files git knows under the project's own
# folders (outside a git checkout: the files found there). CLANG_FORMAT picks
# the formatter; the style was settled with clang-format 14, and other
# versions may break a line differently.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then formatter=$candidate; break; fi
  done
fi
[ -n "$formatter" ] || { echo "clang-format is missing: bash tools/deps.sh test" >&2; exit 1; }

folders=(bench content fuzz probe tests tools ui vcl)
files=()
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git -C "$top" ls-files -z --cached --others --exclude-standard -- \
             "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
  while IFS= read -r -d '' f; do
    files+=("${f#./}")
  done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null)
fi
[ ${#files[@]} -gt 0 ] || { echo "check-format.sh: no C++ files found under ${folders[*]}" >&2; exit 1; }

if [ $fix -eq 1 ]; then
  "$formatter" -i --style=file "${files[@]}"
  echo "-- formatted ${#files[@]} files with $("$formatter" --version | sed 's/.*version /clang-format /')"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  # The output compared with the file, not --dry-run: clang-format 14 counts
  # a namespace's closing comment it would write unchanged as a change.
  "$formatter" --style=file "$f" | cmp -s - "$f" || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "-- ${#unformatted[@]} of ${#files[@]} C++ files are not formatted (tools/check-format.sh --fix rewrites them):"
  printf '   %s\n' "${unformatted[@]}"
  exit 1
fi
echo "-- all ${#files[@]} C++ files formatted"
