#!/usr/bin/env python3
"""Re-flows the reader's texts in place and checks their figures.

content/introduction.txt and content/content.txt are the texts as the reader
shows them, one printed line per file line. After editing a paragraph
anywhere in it (add or remove words on any of its lines), run

    python3 content/tools/compose.py           # re-flow, rewrite, print figures
    python3 content/tools/compose.py --check   # print figures only

It joins each paragraph's lines, breaks them again at the printed width,
copies volume three's body into its repeat after the bare title, and prints
every figure the layout must keep, flagging the ones that are off. It exits
non-zero when a figure is off. The figures are those of content/figures.json,
which the tests read as well.

Content blocks are separated by empty lines: a volume heading, an entry's
name line, or a paragraph (which always ends in 。, a source mark 〔…〕, or
an editor's note 【今按：…】 set after the work's own words).
Paragraph lines are 36 characters, the two ideographic spaces of the first
line included; a closing mark that would start a line stays on the line
before, making a line of 37. The introduction's paragraphs start with five
spaces and fill lines to at most 97 columns (a Chinese character or
full-width mark two, anything else one).
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE = "《Zelv》"
ENTRIES = [TITLE + "卷上", TITLE + "卷中", TITLE + "卷下"]
STARS = "*" * 13
IND = "\u3000\u3000"
WIDTH = 36
NO_START = set("。，、；：？！）〕】」』》〉·")

# What the layout must keep.
with open(os.path.join(ROOT, "figures.json"), encoding="utf-8") as f:
    FIGURES = json.load(f)
CONTENT, INTRO = FIGURES["content"], FIGURES["introduction"]
GAP_BEFORE = CONTENT["empty_lines_before_headings"]


def read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as f:
        text = f.read()
    return (text[:-1] if text.endswith("\n") else text).split("\n")


def wrap(par):
    text = IND + par
    lines, i = [], 0
    while i < len(text):
        j = min(i + WIDTH, len(text))
        if j < len(text) and text[j] in NO_START:
            j += 1
        lines.append(text[i:j])
        i = j
    return lines


def today_names_keys():
    """The entry names content/names.txt gives today's names for."""
    with open(os.path.join(ROOT, "names.txt"), encoding="utf-8") as f:
        return [l.split("#")[0].split()[0] for l in f if l.split("#")[0].split()]


def blocks_of(lines):
    out, cur = [], []
    for l in lines:
        if l:
            cur.append(l)
        elif cur:
            out.append(cur)
            cur = []
    if cur:
        out.append(cur)
    return out


def is_paragraph(block):
    return "".join(block).endswith(("。", "〕", "】"))


def reflow_volume(blocks):
    """Blocks after the heading: name lines kept, paragraphs re-wrapped."""
    out = []
    for b in blocks:
        if is_paragraph(b):
            joined = "".join(b)
            if not joined.startswith(IND):
                raise SystemExit(f"paragraph without its indent: {joined[:20]}")
            out.append(wrap(joined[len(IND):]))
        else:
            if len(b) != 1:
                raise SystemExit(f"a name line block of {len(b)} lines: {b[0][:20]}")
            out.append(b)
    return out


def join_blocks(blocks):
    lines = []
    for k, b in enumerate(blocks):
        if k:
            lines.append("")
        lines += b
    return lines


def content(check_only):
    lines = read("content.txt")
    heads = [i for i, l in enumerate(lines) if l.startswith(STARS)]
    bare = [i for i, l in enumerate(lines) if l == ENTRIES[2]]
    if len(heads) != 3 or len(bare) != 1 or not heads[2] < bare[0]:
        raise SystemExit("content.txt: expected three starred headings and one bare title after them")
    bodies = [lines[heads[0] + 1:heads[1]], lines[heads[1] + 1:heads[2]], lines[heads[2] + 1:bare[0]]]
    vols = [reflow_volume(blocks_of(b)) for b in bodies]
    out = []
    for v in range(3):
        out += [""] * GAP_BEFORE[v] + [STARS + ENTRIES[v], ""] + join_blocks(vols[v])
    out += ["", ENTRIES[2], ""] + join_blocks(vols[2])
    if not check_only:
        with open(os.path.join(ROOT, "content.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")
    return out, vols


def intro(check_only):
    lines = read("introduction.txt")

    def cols(s):
        return sum(1 if ord(c) < 0x80 else 2 for c in s)

    out = []
    for k, b in enumerate(blocks_of(lines)):
        text = "".join(b)
        if k:
            out.append("")
        cur = ""
        for c in text:
            if cur and cols(cur + c) > 97:
                out.append(cur)
                cur = ""
            cur += c
        out.append(cur)
    if not check_only:
        with open(os.path.join(ROOT, "introduction.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")
    return out, cols


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    bad = []

    def figure(name, got, want):
        ok = got == want
        print(f"  {'ok ' if ok else 'OFF'} {name}: {got}" + ("" if ok else f" (want {want})"))
        if not ok:
            bad.append(name)

    lines, vols = content(args.check)
    text = "\r\n".join(lines)
    print("content.txt")
    figure("lines", len(lines), CONTENT["lines"])
    figure("characters joined with CR LF", len(text), CONTENT["characters_joined_with_crlf"])
    figure("empty lines", sum(1 for l in lines if not l), CONTENT["empty_lines"])
    figure("headings on lines", [i + 1 for i, l in enumerate(lines) if l.startswith(STARS)], CONTENT["heading_lines"])
    figure("bare title on line", [i + 1 for i, l in enumerate(lines) if l == ENTRIES[2]], [CONTENT["bare_title_line"]])
    figure("entries per volume", [sum(1 for b in v if not is_paragraph(b)) for v in vols], CONTENT["entries_per_volume"])
    figure("paragraph lines + paragraphs per volume",
           [sum(len(b) + 1 for b in v if is_paragraph(b)) for v in vols], CONTENT["paragraph_lines_plus_paragraphs_per_volume"])
    firsts = [text.count("\r\n", 0, text.find(e)) + 1 for e in ENTRIES]
    figure("first occurrence of each entry text on line", firsts, CONTENT["heading_lines"])
    names = {b[0][len(IND):].split("（")[0].split("〈")[0] for v in vols for b in v if not is_paragraph(b)}
    figure("names.txt: today's names keyed on no entry", [k for k in today_names_keys() if k not in names], [])
    marks, broken, full_last = set(), 0, []
    for i, l in enumerate(lines):
        at = l.rfind("〔")
        if at >= 0 and "〕" not in l[at:]:
            broken += 1
    for v in vols:
        for b in v:
            if not is_paragraph(b):
                continue
            if len(b[-1]) >= WIDTH and not (len(b) == 1 and len(b[0]) == WIDTH + 1):
                full_last.append(b[0][:12])
            joined, k = "".join(b), 0
            while (s := joined.find("〔", k)) >= 0 and (e := joined.find("〕", s)) >= 0:
                marks.add(joined[s:e + 1])
                k = e + 1
    figure("distinct source marks", len(marks), CONTENT["distinct_source_marks"])
    figure("marks broken across two lines", broken, CONTENT["source_marks_broken_across_lines"])
    figure("paragraphs whose last line is not shorter", full_last, [])
    odd = sorted({len(l) for v in vols for b in v if is_paragraph(b) for l in b[:-1]} - {WIDTH, WIDTH + 1})
    figure("paragraph line lengths other than 36 or 37 before the last", odd, [])

    il, cols = intro(args.check)
    print("introduction.txt")
    figure("lines", len(il), INTRO["lines"])
    figure("characters joined with CR LF", len("\r\n".join(il)), INTRO["characters_joined_with_crlf"])
    spans, start = [], None
    for i, l in enumerate(il + [""]):
        if l and start is None:
            start = i + 1
        elif not l and start is not None:
            spans.append((start, i))
            start = None
    figure("paragraph lines", spans, [tuple(p) for p in INTRO["paragraph_lines"]])
    off = [i + 1 for i, l in enumerate(il)
           if l and i + 1 < len(il) and il[i + 1] and not (95 <= cols(l) <= 97 and 48 <= len(l) <= 54)]
    figure("full lines outside 95-97 columns or 48-54 characters", off, [])
    figure("paragraphs not opening with five spaces", [s for s, _ in spans if not il[s - 1].startswith("     ")], [])
    figure("lines starting with closing punctuation", [i + 1 for i, l in enumerate(il) if l and l[0] in NO_START], [])
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
