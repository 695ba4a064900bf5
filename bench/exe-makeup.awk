# Sums the input sections of the linker map by the library (or object) they
# come from, and within it by object: "<bytes> <library> <object>" lines.
function hex(s,    n, i) {
    n = 0; s = tolower(substr(s, 3))
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return n
}
function add(sec, size, from,    lib, obj) {
    if (sec ~ /^\.debug/ || size == 0) return
    lib = from; obj = ""
    if (match(from, /\(.*\)$/)) { obj = substr(from, RSTART + 1, RLENGTH - 2); lib = substr(from, 1, RSTART - 1) }
    sub(/.*\//, "", lib)
    if (obj == "") { obj = lib; lib = "(objects)" }
    sub(/^.*\/CMakeFiles\/[^\/]*\.dir\//, "", obj)
    total[lib] += size; part[lib " " obj] += size
}
/^Linker script and memory map/ { on = 1; next }
!on { next }
/^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add($1, hex($3), $4); pending = ""; next }
/^ \.[^ ]+$/ { pending = $1; next }
pending != "" && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add(pending, hex($2), $3); pending = ""; next }
{ pending = "" }
END {
    for (l in total) print total[l], l, "*"
    for (k in part) print part[k], k
}
