#!/usr/bin/python3
"""Draws the banner shown across the top of the main window (banner.png).

The window places the picture at 808 x 72 pixels with no scaling, so the
picture is made at exactly that size: the title "Zelv" large at the left, a
one-line note on the work at the right, and the green accent of the
program's look as a thin rule.  The PNG is saved as 8-bit RGBA with every
pixel opaque, so it looks the same whatever the window behind it.

Needs Debian's python3-pil and fonts-noto-cjk.  Run it from anywhere after
changing the drawing, and commit the new banner.png with it:

    /usr/bin/python3 resources/make_banner.py
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "banner.png")
FONT_DIR = "/usr/share/fonts/opentype/noto"

WIDTH, HEIGHT = 808, 72
WHITE = (255, 255, 255)
INK = (20, 20, 20)
NOTE_INK = (70, 76, 72)
GREEN = (46, 139, 87)
RULE = (220, 228, 223)

TITLE = "Zelv"
# The note names the work's kind, its three volumes and this edition.
NOTE_PARTS = ["食疗古籍", "上中下三卷", "今人校订本"]
SEP_GAP = 22

MARGIN = 18


def cjk_font(file_name, family, size):
    """The face of `family` (e.g. "Noto Sans CJK SC") from a collection.

    The collections hold one face per region; the simplified Chinese one is
    picked by name rather than by its position in the file."""
    path = os.path.join(FONT_DIR, file_name)
    for index in range(16):
        try:
            font = ImageFont.truetype(path, size, index=index)
        except OSError:
            break
        if font.getname()[0] == family:
            return font
    sys.exit(f"make_banner: no face '{family}' in {path}")


def ink_box(text, font):
    """The box of the pixels `text` really covers when drawn at (0, 0).

    Centring on this, not on the font's line metrics, keeps the Latin title
    (no descenders) and the CJK note optically centred alike."""
    mask = Image.new("L", (WIDTH * 2, HEIGHT * 2), 0)
    ImageDraw.Draw(mask).text((0, 0), text, font=font, fill=255)
    return mask.getbbox()


def main():
    image = Image.new("RGBA", (WIDTH, HEIGHT), WHITE + (255,))
    draw = ImageDraw.Draw(image)

    # The accent: a short green bar before the title.
    bar_top, bar_bottom = 17, HEIGHT - 17
    draw.rectangle((MARGIN, bar_top, MARGIN + 3, bar_bottom), fill=GREEN)

    title_font = cjk_font("NotoSansCJK-Bold.ttc", "Noto Sans CJK SC", 44)
    left, top, right, bottom = ink_box(TITLE, title_font)
    x = MARGIN + 16 - left
    y = (HEIGHT - (bottom - top)) // 2 - top
    draw.text((x, y), TITLE, font=title_font, fill=INK)

    # The note, right-aligned; its parts are parted by small dots in the
    # accent colour, drawn rather than typed so they sit on the optical
    # middle of the CJK line whatever the font's own dot looks like.
    note_font = cjk_font("NotoSerifCJK-Regular.ttc", "Noto Serif CJK SC", 17)
    boxes = [ink_box(part, note_font) for part in NOTE_PARTS]
    widths = [draw.textlength(part, font=note_font) for part in NOTE_PARTS]
    top = min(box[1] for box in boxes)
    bottom = max(box[3] for box in boxes)
    y = (HEIGHT - (bottom - top)) // 2 - top
    middle = y + (top + bottom) / 2
    x = WIDTH - MARGIN - (sum(widths) + SEP_GAP * (len(NOTE_PARTS) - 1))
    for i, part in enumerate(NOTE_PARTS):
        if i:
            cx = x + SEP_GAP / 2
            draw.ellipse((cx - 1.8, middle - 1.8, cx + 1.8, middle + 1.8),
                         fill=GREEN)
            x += SEP_GAP
        draw.text((x, y), part, font=note_font, fill=NOTE_INK)
        x += widths[i]

    # A hairline closes the banner off from the pages below it.
    draw.line((0, HEIGHT - 1, WIDTH - 1, HEIGHT - 1), fill=RULE)

    # Text drawing blends into RGB only; force every pixel opaque anyway so
    # no antialiasing step can leave a translucent edge.
    image.putalpha(255)
    assert image.mode == "RGBA" and image.size == (WIDTH, HEIGHT)
    image.save(OUT, format="PNG", optimize=True)
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
