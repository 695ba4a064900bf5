#!/usr/bin/python3
"""Draws the program's icon in every form the builds need.

The motif: a green tile holding an open white book with a young leaf rising
from its spine, simple enough to read at 32 pixels.  It is described once,
as paths on a 32-unit grid, and from that one description come

    MAINICON.png   32 x 32, 256-colour palette, the window icon (Qt resource)
    zelv.ico       32 x 32, 8 bits per pixel, the icon of the Windows build
    icons/hicolor/<n>x<n>/apps/<APP_ID>.png   full-colour PNGs for the
                   desktop menus of Linux, and
    icons/hicolor/scalable/apps/<APP_ID>.svg  the same paths as SVG.

Needs Debian's python3-pil.  Run it after changing the drawing and commit
what it writes:

    /usr/bin/python3 resources/make_icon.py
"""
import os
import re
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))


def app_id():
    """The desktop entry id, as the build sets it (one place: CMakeLists.txt)."""
    with open(os.path.join(HERE, os.pardir, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r'set\(ZELV_APP_ID\s+"([^"]+)"', f.read())
    if not found:
        raise SystemExit("make_icon.py: ZELV_APP_ID not found in CMakeLists.txt")
    return found.group(1)


APP_ID = app_id()
GRID = 32  # the paths' coordinates are on a 32 x 32 grid
HICOLOR_SIZES = (32, 48, 64, 128, 256)
SUPERSAMPLE = 16  # raster sizes are drawn this much larger, then reduced

TILE = "#2e8b57"
TILE_EDGE = "#256f46"
PAGE = "#ffffff"
PAGE_SHADE = "#dcefe3"
LEAF = "#b7e67a"
VEIN = "#2e8b57"


def rounded_rect(x0, y0, x1, y1, r):
    """A rounded rectangle as path commands (cubic corners)."""
    k = r * 0.5523  # the cubic's handle length for a quarter circle
    return [
        ("M", (x0 + r, y0)), ("L", (x1 - r, y0)),
        ("C", (x1 - r + k, y0), (x1, y0 + r - k), (x1, y0 + r)),
        ("L", (x1, y1 - r)),
        ("C", (x1, y1 - r + k), (x1 - r + k, y1), (x1 - r, y1)),
        ("L", (x0 + r, y1)),
        ("C", (x0 + r - k, y1), (x0, y1 - r + k), (x0, y1 - r)),
        ("L", (x0, y0 + r)),
        ("C", (x0, y0 + r - k), (x0 + r - k, y0), (x0 + r, y0)),
        ("Z",),
    ]


def mirrored(path, axis=GRID / 2):
    """The path reflected about the vertical line x = axis."""
    out = []
    for command in path:
        points = [(2 * axis - x, y) for x, y in command[1:]]
        out.append((command[0], *points))
    return out


# The left page: its top edge dips towards the spine as an open book's does.
LEFT_PAGE = [
    ("M", (15.2, 19.6)),
    ("Q", (11.0, 17.0), (5.0, 17.6)),
    ("L", (5.0, 26.2)),
    ("Q", (11.0, 25.6), (15.2, 28.0)),
    ("Z",),
]
# A band under the left page's top edge, a hint of the page's curl.
LEFT_SHADE = [
    ("M", (15.2, 19.6)),
    ("Q", (11.0, 17.0), (5.0, 17.6)),
    ("L", (5.0, 19.4)),
    ("Q", (11.0, 18.8), (15.2, 21.4)),
    ("Z",),
]
# The leaf rises from the spine and leans to the right; a lens of two
# curves from its base to its tip.
LEAF_SHAPE = [
    ("M", (16.0, 17.2)),
    ("Q", (15.0, 8.0), (24.6, 4.4)),
    ("Q", (26.0, 14.4), (16.0, 17.2)),
    ("Z",),
]
# The midrib, a thin sliver from the base towards the tip.
LEAF_VEIN = [
    ("M", (16.3, 16.6)),
    ("Q", (19.0, 10.0), (23.6, 6.2)),
    ("Q", (19.8, 10.6), (17.0, 16.9)),
    ("Z",),
]
# The stem joining the leaf to the spine.
STEM = [
    ("M", (15.4, 17.0)), ("L", (16.6, 17.0)),
    ("L", (16.6, 20.2)), ("L", (15.4, 20.2)), ("Z",),
]

SHAPES = [
    (TILE_EDGE, rounded_rect(1.0, 1.0, 31.0, 31.0, 6.0)),
    (TILE, rounded_rect(1.0, 1.0, 31.0, 30.0, 6.0)),
    (PAGE, LEFT_PAGE),
    (PAGE, mirrored(LEFT_PAGE)),
    (PAGE_SHADE, LEFT_SHADE),
    (PAGE_SHADE, mirrored(LEFT_SHADE)),
    (LEAF, STEM),
    (LEAF, LEAF_SHAPE),
    (VEIN, LEAF_VEIN),
]


def flatten(path, steps=24):
    """The path's outline as a list of points, curves sampled finely."""
    points = []
    for command in path:
        op = command[0]
        if op in ("M", "L"):
            points.append(command[1])
        elif op == "Q":
            p0, (c, p1) = points[-1], command[1:]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                points.append((u * u * p0[0] + 2 * u * t * c[0] + t * t * p1[0],
                               u * u * p0[1] + 2 * u * t * c[1] + t * t * p1[1]))
        elif op == "C":
            p0, (c0, c1, p1) = points[-1], command[1:]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                points.append(tuple(
                    u ** 3 * p0[k] + 3 * u * u * t * c0[k]
                    + 3 * u * t * t * c1[k] + t ** 3 * p1[k] for k in (0, 1)))
    return points


def render(size):
    """The icon as an RGBA image of size x size pixels."""
    big = size * SUPERSAMPLE
    scale = big / GRID
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for colour, path in SHAPES:
        draw.polygon([(x * scale, y * scale) for x, y in flatten(path)],
                     fill=colour)
    # An exact box average: every output pixel is the mean of its cells.
    return image.resize((size, size), Image.Resampling.BOX)


def svg():
    """The same paths as an SVG document."""
    def fmt(point):
        return f"{point[0]:g},{point[1]:g}"
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" '
        f'height="{GRID}" viewBox="0 0 {GRID} {GRID}">',
    ]
    for colour, path in SHAPES:
        d = " ".join(command[0] + " ".join(fmt(p) for p in command[1:])
                     for command in path)
        lines.append(f'  <path fill="{colour}" d="{d}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def to_palette(rgba):
    """A 256-colour palette image of `rgba`, index 0 fully transparent.

    The Windows icon keeps only a one-bit mask, so alpha is cut at half;
    both the PNG and the icon then show exactly the same pixels."""
    opaque = rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    quantized = rgba.convert("RGB").quantize(
        colors=255, method=Image.Quantize.MEDIANCUT,
        dither=Image.Dither.NONE)
    colours = quantized.getpalette()[:255 * 3]
    colours += [0] * (255 * 3 - len(colours))
    indices = [0 if a == 0 else i + 1
               for i, a in zip(quantized.getdata(), opaque.getdata())]
    image = Image.new("P", rgba.size)
    image.putpalette([0, 0, 0] + colours)  # 256 entries, 0 = transparent
    image.putdata(indices)
    image.info["transparency"] = 0
    return image


def write_ico(image, path):
    """Writes a one-image .ico: 8 bits per pixel, 256-colour table, mask.

    The classic DIB form, rather than a PNG inside the .ico, so that every
    resource compiler and every Windows version takes it."""
    width, height = image.size
    palette = image.getpalette()[:256 * 3]
    pixels = list(image.getdata())
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]

    colour_table = b"".join(
        bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0))
        for i in range(256))
    xor_stride = (width + 3) // 4 * 4
    xor = b"".join(bytes(row) + bytes(xor_stride - width)
                   for row in reversed(rows))  # DIB rows run bottom-up
    and_stride = ((width + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(and_stride)
        for x, index in enumerate(row):
            if index == 0:  # transparent: the screen shows through
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)

    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                         len(xor) + len(mask), 0, 0, 256, 0)
    dib = header + colour_table + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8,
                        len(dib), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + dib)


def main():
    icon = to_palette(render(32))
    icon.save(os.path.join(HERE, "MAINICON.png"), format="PNG", optimize=True)
    write_ico(icon, os.path.join(HERE, "zelv.ico"))
    for size in HICOLOR_SIZES:
        folder = os.path.join(HERE, "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        render(size).save(os.path.join(folder, APP_ID + ".png"),
                          format="PNG", optimize=True)
    folder = os.path.join(HERE, "icons", "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg())
    print("wrote MAINICON.png, zelv.ico and the hicolor icons")


if __name__ == "__main__":
    main()
