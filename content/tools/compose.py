#!/usr/bin/env python3
"""Lays out the reader's texts from their sources and checks their figures.

The sources in content/src/ hold one paragraph per line, unbroken, so that the
prose can be edited without re-flowing lines by hand.  This tool breaks them
into the printed line widths and writes content/introduction.txt and
content/content.txt.  Run it after every edit:

    python3 content/tools/compose.py            # write the texts, print figures
    python3 content/tools/compose.py --part vol1 # figures of one part only

Source format (content/src/volN*.txt):
    = 梨〈寒〉                one entry's name line (indent added here)
    （一）…。〔证〕           one paragraph per line (indent added here)
    # comment               ignored, as are blank lines
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SRC = os.path.join(ROOT, "src")

TITLE = "《Zelv》"
ENTRIES = [TITLE + "卷上", TITLE + "卷中", TITLE + "卷下"]
STARS = "*" * 13
IND = "\u3000\u3000"
WIDTH = 36
# A line never starts with closing punctuation; it stays on the line before.
NO_START = set("。，、；：？！）〕」』》〉·")

MARKS = [
    "〔证〕", "〔嘉〕", "〔嘉·证〕", "〔心〕", "〔卷·嘉〕",
    "〔食〕", "〔膳〕", "〔补〕", "〔拾〕", "〔图〕",
    "〔别〕", "〔旧〕", "〔新〕", "〔外〕", "〔方〕",
    "〔杂〕", "〔经〕", "〔日〕", "〔农〕", "〔俗〕",
    "〔药〕", "〔证·心〕", "〔嘉·心〕", "〔食·证〕", "〔补·嘉〕",
    "〔拾·证〕", "〔图·嘉〕", "〔方·证〕",
]

# Per part: entries, paragraphs, paragraph lines, characters, broken marks.
PARTS = {
    "vol1": dict(files=["vol1.txt"], E=93, P=318, L=483, C=12503, b=25),
    "vol2a": dict(files=["vol2a.txt"], E=42, P=188, L=287, C=7330, b=15),
    "vol2b": dict(files=["vol2b.txt"], E=42, P=189, L=287, C=7333, b=15),
    "vol3": dict(files=["vol3.txt"], E=81, P=338, L=514, C=13184, b=15),
}
VOLUMES = [["vol1"], ["vol2a", "vol2b"], ["vol3"]]


def wrap(par):
    text = IND + par
    lines = []
    i = 0
    while i < len(text):
        j = min(i + WIDTH, len(text))
        if j < len(text) and text[j] in NO_START:
            j += 1
        lines.append(text[i:j])
        i = j
    return lines


def read_part(name):
    entries = []
    errors = []
    for fn in PARTS[name]["files"]:
        path = os.path.join(SRC, fn)
        if not os.path.exists(path):
            errors.append(f"{fn}: missing")
            continue
        with open(path, encoding="utf-8") as f:
            for n, raw in enumerate(f, 1):
                line = raw.rstrip("\n").strip()
                if not line or line.startswith("#"):
                    continue
                body = line[1:].strip() if line.startswith("=") else line
                bad = [c for c in body if c in "\t\r " or ord(c) > 0xFFFF]
                if bad or "Zelv" in body:
                    errors.append(f"{fn}:{n}: tab, space, non-BMP or title in text")
                if line.startswith("="):
                    entries.append([body, []])
                elif not entries:
                    errors.append(f"{fn}:{n}: paragraph before the first entry")
                else:
                    entries[-1][1].append(line)
    return entries, errors


def part_lines(entries):
    """Blocks of one part: each block a list of lines."""
    blocks = []
    for name, pars in entries:
        blocks.append([IND + name])
        for p in pars:
            blocks.append(wrap(p))
    return blocks


def figures(name, entries):
    E = len(entries)
    P = sum(len(p) for _, p in entries)
    blocks = part_lines(entries)
    par_blocks = []
    for _, pars in entries:
        par_blocks += [wrap(p) for p in pars]
    L = sum(len(b) for b in par_blocks)
    C = sum(len(l) for b in blocks for l in b)
    broken = 0
    full_last = []
    n37 = n1 = 0
    marks = set()
    unknown = set()
    numbered = 0
    for b in par_blocks:
        for l in b:
            open_at = l.rfind("〔")
            if open_at >= 0 and l.find("〕", open_at) < 0:
                broken += 1
            n37 += len(l) == 37
            n1 += len(l) == 1
        if len(b[-1]) == WIDTH:
            full_last.append(b[0][:14])
        joined = "".join(b)
        numbered += joined.startswith(IND + "（")
        k = 0
        while True:
            s = joined.find("〔", k)
            if s < 0:
                break
            e = joined.find("〕", s)
            if e < 0:
                break
            m = joined[s:e + 1]
            (marks if m in MARKS else unknown).add(m)
            k = e + 1
    return dict(E=E, P=P, L=L, C=C, b=broken, full_last=full_last, n37=n37, n1=n1,
                marks=marks, unknown=unknown, numbered=numbered, blocks=blocks)


def report(name, f):
    t = PARTS[name]
    ok = True
    out = []
    for k in "EPLCb":
        d = f[k] - t[k]
        ok &= d == 0
        out.append(f"{k}={f[k]} (target {t[k]}, {'ok' if d == 0 else f'{d:+d}'})")
    print(f"{name}: " + ", ".join(out))
    print(f"  numbered paragraphs {f['numbered']}/{f['P']}, lines of 37: {f['n37']}, of 1: {f['n1']}")
    if f["full_last"]:
        ok = False
        print(f"  last line of a paragraph is full (make it shorter or longer): {f['full_last']}")
    if f["unknown"]:
        ok = False
        print(f"  marks not in the list: {sorted(f['unknown'])}")
    print(f"  marks used: {len(f['marks'])}")
    return ok


def intro():
    path = os.path.join(SRC, "introduction.txt")
    if not os.path.exists(path):
        return None
    pars = [l.strip() for l in open(path, encoding="utf-8") if l.strip() and not l.startswith("#")]

    def cols(s):
        return sum(1 if ord(c) < 0x80 else 2 for c in s)

    lines = []
    for i, p in enumerate(pars):
        if i:
            lines.append("")
        text = "     " + p
        cur = ""
        for c in text:
            if cur and cols(cur + c) > 97:
                lines.append(cur)
                cur = ""
            cur += c
        lines.append(cur)
    total = sum(len(l) for l in lines) + 2 * (len(lines) - 1)
    print(f"introduction: {len(lines)} lines (target 21), {total} characters (target 877), "
          f"paragraph lines {[i + 1 for i, l in enumerate(lines) if l]}")
    for i, l in enumerate(lines):
        nxt = lines[i + 1] if i + 1 < len(lines) else ""
        if l and nxt and not (95 <= cols(l) <= 97 and 48 <= len(l) <= 54):
            print(f"  line {i + 1}: {cols(l)} columns, {len(l)} characters (need 95-97, 48-54)")
        if l and nxt and l[-1] == " ":
            pass
        if nxt and nxt[0] in NO_START:
            print(f"  line {i + 2} starts with punctuation")
        if l and not nxt and i > 0 and cols(l) >= cols(lines[i - 1]):
            print(f"  line {i + 1}: last line of a paragraph is not shorter")
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--part")
    args = ap.parse_args()
    names = [args.part] if args.part else list(PARTS)
    allok = True
    figs = {}
    for n in names:
        entries, errors = read_part(n)
        for e in errors:
            print(e)
        allok &= not errors
        figs[n] = figures(n, entries)
        allok &= report(n, figs[n])
    if args.part:
        return 0 if allok else 1
    il = intro()
    if il is not None:
        with open(os.path.join(ROOT, "introduction.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(il) + "\n")
    # Whole content text: headings, parts, repeat of volume three.
    lines = []
    vol_bodies = []
    for v, parts in enumerate(VOLUMES):
        blocks = [b for p in parts for b in figs[p]["blocks"]]
        body = []
        for k, b in enumerate(blocks):
            if k:
                body.append("")
            body += b
        vol_bodies.append(body)
        if v == 1:
            lines += [""] * 5
        elif v == 2:
            lines += [""] * 4
        lines += [STARS + ENTRIES[v], ""] + body
    lines += ["", ENTRIES[2], ""] + vol_bodies[2]
    text = "\r\n".join(lines)
    empty = sum(1 for l in lines if not l)
    heads = [i + 1 for i, l in enumerate(lines) if l.startswith(STARS)]
    allmarks = set().union(*(f["marks"] for f in figs.values()))
    broken = sum(1 for i, l in enumerate(lines) if "〔" in l and "〕" not in l[l.rfind("〔"):])
    firsts = [text.find(e) for e in ENTRIES]
    first_lines = [text.count("\r\n", 0, p) + 1 for p in firsts]
    print(f"content: {len(lines)} lines (4148), {len(text)} characters (61899), {empty} empty (1720), "
          f"headings on {heads} ([1, 994, 2118]), first occurrences on lines {first_lines}, "
          f"{len(allmarks)} marks (28), {broken} broken marks (85)")
    missing = [m for m in MARKS if m not in allmarks]
    if missing:
        print(f"  marks not yet used: {missing}")
    with open(os.path.join(ROOT, "content.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return 0 if allok else 1


if __name__ == "__main__":
    sys.exit(main())
