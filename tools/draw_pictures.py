#!/usr/bin/python3
"""Draws the program's GIF pictures into resources/.

    /usr/bin/python3 tools/draw_pictures.py          # writes every picture
    /usr/bin/python3 tools/draw_pictures.py --sheet  # and /tmp/velkor_pictures.png to look at

Writes resources/sunflower.gif (start window), resources/chart.gif (result
window), resources/letter_?.gif (type windows) and resources/tree.gif (help
dialog). The output is committed; run this again only after changing a drawing.
The same input gives byte-identical files.

Runs under Debian's /usr/bin/python3 with python3-pil and python3-numpy (a
pyenv or venv interpreter usually lacks them). Needs the fonts of fonts-dejavu-core
and fonts-baekmuk, and the Nanum fonts. Those need not be installed
system-wide; unpack the package anywhere and point VELKOR_NANUM_DIR at it:

    apt-get download fonts-nanum && dpkg-deb -x fonts-nanum_*.deb /tmp/fonts-nanum

(/tmp/fonts-nanum is also searched without the variable.)
"""

import colorsys
import math
import os
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parent))
from gif89 import write_gif  # noqa: E402

OUT = Path(__file__).resolve().parent.parent / "resources"

DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BAEKMUK_HEADLINE = "/usr/share/fonts/truetype/baekmuk/hline.ttf"
NANUM_DIRS = [
    os.environ.get("VELKOR_NANUM_DIR", ""),
    "/usr/share/fonts/truetype/nanum",
    "/tmp/fonts-nanum/usr/share/fonts/truetype/nanum",
]

# The window face colour that the transparent pictures are seen against.
FACE = (0xEF, 0xEF, 0xEF)


def font_file(name):
    """Path of a font file: fixed paths are used as they are, Nanum files are searched for."""
    if os.path.isabs(name):
        if not os.path.exists(name):
            sys.exit(f"font {name} is missing (install fonts-dejavu-core and fonts-baekmuk)")
        return name
    for folder in NANUM_DIRS:
        if not folder:
            continue
        for root, _dirs, files in os.walk(folder):
            if name in files:
                return os.path.join(root, name)
    sys.exit(
        f"font {name} not found in {[d for d in NANUM_DIRS if d]}.\n"
        "Fetch it without installing it:\n"
        "  cd /tmp && apt-get download fonts-nanum\n"
        "  dpkg-deb -x fonts-nanum_*.deb /tmp/fonts-nanum\n"
        "or set VELKOR_NANUM_DIR to a folder holding the Nanum .ttf files."
    )


def indexed_rows(labels, palette_names):
    """Turns a 2-D array of colour names into a flat list of palette indices."""
    lookup = {name: i for i, name in enumerate(palette_names)}
    return [lookup[name] for name in labels.flatten()]


# ---------------------------------------------------------------------------
# Sunflower in a flowerpot, 40 x 59 pixel art for the start window.

SUNFLOWER_COLOURS = {
    "bg": (204, 255, 0),  # transparent
    "line": (70, 40, 20),
    "petal": (255, 208, 0),
    "petal_hi": (255, 240, 110),
    "petal_lo": (235, 160, 0),
    "disk": (120, 70, 25),
    "disk_hi": (165, 105, 40),
    "seed": (70, 40, 15),
    "stem": (60, 150, 40),
    "stem_lo": (35, 105, 30),
    "leaf": (90, 185, 60),
    "leaf_hi": (150, 220, 90),
    "pot": (240, 135, 175),
    "pot_hi": (255, 195, 220),
    "pot_lo": (205, 90, 140),
    "soil": (95, 60, 35),
}


def sunflower_labels():
    w, h = 40, 59
    lab = np.full((h, w), "bg", dtype=object)
    cx, cy = 19.5, 15.6
    leaves = ((12.5, 35.0, 7.5, 3.0, -0.55), (27.0, 38.5, 7.0, 2.8, 0.5))
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            # Stem and leaves come first so that the head and the pot cover their ends.
            if 28 <= y <= 45 and 18.5 <= px - 0.6 * math.sin((y - 28) / 6) <= 21.0:
                lab[y, x] = "stem" if px < 20.5 else "stem_lo"
            for lx, ly, a, b, ang in leaves:
                dx, dy = px - lx, py - ly
                u = dx * math.cos(ang) + dy * math.sin(ang)
                v = -dx * math.sin(ang) + dy * math.cos(ang)
                if (u / a) ** 2 + (v / b) ** 2 <= 1:
                    lab[y, x] = "leaf_hi" if v < -0.6 else "leaf"
            # Head: a seed disk inside a ring of twelve petals.
            dx, dy = px - cx, py - cy
            r = math.hypot(dx, dy)
            lobe = (0.5 + 0.5 * math.cos(12 * math.atan2(dy, dx) + 0.26)) ** 0.7
            if r <= 6.4:
                lab[y, x] = "disk"
                if r < 5.4 and y % 2 == 0 and (x + y // 2) % 2 == 0:
                    lab[y, x] = "seed"
                elif dx + dy < -4.5:
                    lab[y, x] = "disk_hi"
            elif r <= 8.8 + 5.8 * lobe:
                if lobe > 0.75 and 7.5 < r < 6.8 + 5.8 * lobe:
                    lab[y, x] = "petal_hi"
                elif r < 8.2 or lobe < 0.25:
                    lab[y, x] = "petal_lo"
                else:
                    lab[y, x] = "petal"
            # Pot: a rim over a body that narrows towards the bottom.
            if 44 <= y <= 47 and 6 <= x <= 33:
                lab[y, x] = "pot_hi" if y == 44 else ("pot_lo" if y == 47 or x >= 30 else "pot")
            if 48 <= y <= 57:
                t = (y - 48) / 9
                left, right = 8 + 3 * t, 31 - 3 * t
                if left <= px <= right:
                    if px < left + 3:
                        lab[y, x] = "pot_hi"
                    elif px > right - 4:
                        lab[y, x] = "pot_lo"
                    else:
                        lab[y, x] = "pot"
    for x in range(12, 28):
        if lab[43, x] == "bg":
            lab[43, x] = "soil"
    # A one-pixel dark outline around everything.
    out = lab.copy()
    for y in range(h):
        for x in range(w):
            if lab[y, x] != "bg":
                continue
            for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                if 0 <= ny < h and 0 <= nx < w and lab[ny, nx] != "bg":
                    out[y, x] = "line"
    return out


def draw_sunflower():
    names = list(SUNFLOWER_COLOURS)
    palette = [SUNFLOWER_COLOURS[n] for n in names]
    palette += [FACE] * (16 - len(palette))
    lab = sunflower_labels()
    write_gif(OUT / "sunflower.gif", 40, 59, palette, indexed_rows(lab, names),
              transparent=0, background=0)


# ---------------------------------------------------------------------------
# Tree, a 14 x 14 icon for the help dialog. Palette entry 5 is the transparent grey.

TREE_PALETTE = [
    ("K", (0, 0, 0)),
    ("D", (0, 110, 30)),
    ("G", (40, 170, 50)),
    ("L", (170, 235, 120)),
    ("Y", (255, 225, 40)),
    (".", (192, 192, 192)),  # transparent
    ("O", (245, 150, 20)),
    ("R", (200, 100, 10)),
    # Unused entries that fill the table to sixteen colours.
    ("0", (128, 0, 0)),
    ("1", (0, 128, 0)),
    ("2", (128, 128, 0)),
    ("3", (0, 0, 128)),
    ("4", (128, 0, 128)),
    ("5", (0, 128, 128)),
    ("6", (128, 128, 128)),
    ("7", (255, 255, 255)),
]

TREE = """
.....KKKK.....
...KKGGLGKK...
..KGLGGGGGDK..
.KGGGGLGLGGDK.
.KGLGGGGGGGDK.
.KGGGLGGGLGDK.
.KGGGGGGGGDDK.
.KGLGGLGGDDDK.
..KDGGGGDDDK..
...KKDDDDKK...
.....KYYK.....
.....KYRK.....
.....KORK.....
.....KKKK.....
"""


def draw_tree():
    rows = TREE.split()
    assert len(rows) == 14 and all(len(r) == 14 for r in rows)
    lookup = {key: i for i, (key, _) in enumerate(TREE_PALETTE)}
    indices = [lookup[c] for row in rows for c in row]
    write_gif(OUT / "tree.gif", 14, 14, [rgb for _, rgb in TREE_PALETTE], indices,
              transparent=lookup["."], background=lookup["."])


# ---------------------------------------------------------------------------
# Chart of the sixteen types: four rows of four 75-pixel squares.

CHART = [
    [("ISTJ", "세상의 소금형"), ("ISFJ", "임금 뒷편의 권력형"),
     ("INFJ", "예언자형"), ("INTJ", "과학자형")],
    [("ISTP", "백과사전형"), ("ISFP", "성인군자형"),
     ("INFP", "잔다르크형"), ("INTP", "아이디어 뱅크형")],
    [("ESTP", "수완좋은 활동가형"), ("ESFP", "사교적인유형"),
     ("ENFP", "스파크형"), ("ENTP", "발명가형")],
    [("ESTJ", "사업가형"), ("ESFJ", "친선도모형"),
     ("ENFJ", "언변능숙형"), ("ENTJ", "지도자형")],
]

# Where a nickname too wide for one line breaks; the break replaces the space
# if there is one, otherwise the text is split after the given prefix.
CHART_BREAKS = {
    "세상의 소금형": "세상의",
    "임금 뒷편의 권력형": "임금 뒷편의",
    "아이디어 뱅크형": "아이디어",
    "수완좋은 활동가형": "수완좋은",
    "사교적인유형": "사교적인",
}

SQUARE = 75


def relative_luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def chart_colours():
    """One colour per square: a hue family per column, shifted a little per row.

    Each colour is darkened until white text on it has a contrast ratio of at least 4.5.
    """
    hues = [212, 165, 18, 282]
    shifts = [-12, -4, 4, 12]
    lightness = [0.36, 0.40, 0.42, 0.34]
    colours = []
    for r in range(4):
        row = []
        for c in range(4):
            light = lightness[r]
            while True:
                rgb = tuple(round(v * 255) for v in
                            colorsys.hls_to_rgb((hues[c] + shifts[r]) / 360, light, 0.55))
                if 1.05 / (relative_luminance(rgb) + 0.05) >= 4.5:
                    break
                light -= 0.01
            row.append(rgb)
        colours.append(row)
    flat = [c for row in colours for c in row]
    assert len(set(flat)) == 16
    return colours


def nickname_lines(name):
    head = CHART_BREAKS.get(name)
    if head is None:
        return [name]
    assert name.startswith(head)
    return [head, name[len(head):].strip()]


def draw_chart():
    code_font = ImageFont.truetype(font_file(DEJAVU_BOLD), 18)
    name_font = ImageFont.truetype(font_file("NanumSquareB.ttf"), 12)
    colours = chart_colours()

    # Every square is its colour blended towards white in 16 steps (text
    # coverage, a lighter frame): 16 squares x 16 steps fill the 256 colours.
    steps = 16
    palette = []
    for row in colours:
        for base in row:
            palette += [tuple(round(v + (255 - v) * k / (steps - 1)) for v in base)
                        for k in range(steps)]

    indices = np.zeros((300, 300), dtype=np.int32)
    for r in range(4):
        for c in range(4):
            code, name = CHART[r][c]
            cover = Image.new("L", (SQUARE, SQUARE), 0)
            d = ImageDraw.Draw(cover)
            d.rectangle([0, 0, SQUARE - 1, SQUARE - 1], outline=64)
            mid = SQUARE / 2
            d.text((mid, 24), code, font=code_font, fill=255, anchor="mm")
            lines = nickname_lines(name)
            tops = [50] if len(lines) == 1 else [43, 58]
            for line, y in zip(lines, tops):
                box = d.textbbox((mid, y), line, font=name_font, anchor="mm")
                assert box[0] >= 3 and box[2] <= SQUARE - 3, f"{line} is too wide"
                assert box[1] >= 3 and box[3] <= SQUARE - 3, f"{line} is too low"
                d.text((mid, y), line, font=name_font, fill=255, anchor="mm")
            level = np.rint(np.asarray(cover, dtype=np.float64) / 255 * (steps - 1))
            square = r * 4 + c
            indices[r * SQUARE:(r + 1) * SQUARE, c * SQUARE:(c + 1) * SQUARE] = (
                square * steps + level.astype(np.int32))
    write_gif(OUT / "chart.gif", 300, 300, palette, indices.flatten().tolist())


# ---------------------------------------------------------------------------
# Letter images: glossy, bulging capitals shaded from orange to yellow-green.

LETTER_WIDTHS = {"I": 29, "E": 68, "S": 59, "N": 61, "T": 72, "F": 68, "J": 56, "P": 73}
LETTER_HEIGHT = 120
LETTER_TOP, LETTER_BOTTOM = 5, 90  # first and last row the letter may use
SUPER = 4  # drawn at four times the size, then averaged down

LOOK = {
    "margin": 2,  # transparent columns at each side
    "outline": 2.2,  # dark outline width, pixels
    "swell": 2.2,  # how far the glyph is fattened before shading, pixels
    "radius": 11.0,  # radius of the rounded stroke profile, pixels
    "light": (-0.45, -0.75, 0.9),  # from the upper left, towards the viewer
    "shine": 18,  # specular exponent
    "gloss": 1.0,  # strength of the specular highlight
    "ambient": 0.62,
    "outline_rgb": (70, 30, 10),
    "gradient": [(0.0, (250, 118, 0)), (0.5, (255, 195, 25)), (1.0, (175, 225, 40))],
}


def distance_inside(inside):
    """Exact Euclidean distance from each True pixel to the nearest False pixel."""
    h, w = inside.shape
    far = float(h + w)
    vertical = np.empty((h, w))
    run = np.full(w, far)
    for y in range(h):
        run = np.where(inside[y], run + 1, 0)
        vertical[y] = run
    run = np.full(w, far)
    for y in range(h - 1, -1, -1):
        run = np.where(inside[y], run + 1, 0)
        vertical[y] = np.minimum(vertical[y], run)
    xs = np.arange(w, dtype=np.float64)
    dx2 = (xs[:, None] - xs[None, :]) ** 2
    out = np.empty((h, w))
    for y in range(h):
        out[y] = np.sqrt(np.min(dx2 + (vertical[y] ** 2)[None, :], axis=1))
    return out


def gaussian_blur(a, sigma):
    r = int(3 * sigma + 0.5)
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2)
    k /= k.sum()
    p = np.pad(a, r, mode="edge")
    p = np.apply_along_axis(lambda v: np.convolve(v, k, mode="valid"), 0, p)
    return np.apply_along_axis(lambda v: np.convolve(v, k, mode="valid"), 1, p)


def glyph_coverage(ch, w, h):
    """The glyph's ink, cropped to its bounds and stretched to w x h, as 0..1 coverage."""
    font = ImageFont.truetype(font_file(BAEKMUK_HEADLINE), 400)
    im = Image.new("L", (600, 600), 0)
    ImageDraw.Draw(im).text((100, 50), ch, font=font, fill=255)
    im = im.crop(im.getbbox())
    return np.asarray(im.resize((w, h), Image.LANCZOS), dtype=np.float64) / 255.0


def render_letter(ch, width):
    """Returns (rgb, opaque): the letter seen against the window face, and its opaque pixels."""
    look = LOOK
    big_w, big_h = width * SUPER, LETTER_HEIGHT * SUPER
    x0, x1 = look["margin"] * SUPER, (width - look["margin"]) * SUPER
    y0, y1 = LETTER_TOP * SUPER, (LETTER_BOTTOM + 1) * SUPER
    pad = round((look["outline"] + look["swell"]) * SUPER)

    canvas = np.zeros((big_h, big_w))
    canvas[y0 + pad:y1 - pad, x0 + pad:x1 - pad] = glyph_coverage(
        ch, x1 - x0 - 2 * pad, y1 - y0 - 2 * pad)
    outside = distance_inside(canvas < 0.5)
    body = outside <= look["swell"] * SUPER
    ring = outside <= (look["swell"] + look["outline"]) * SUPER

    # Height field: a quarter-circle profile rising from the stroke edge, so
    # every stroke bulges like a tube; lit from the upper left.
    radius = look["radius"] * SUPER
    t = np.clip(distance_inside(body) / radius, 0, 1)
    height = gaussian_blur(radius * np.sqrt(1 - (1 - t) ** 2), SUPER * 0.8)
    gy, gx = np.gradient(height)
    normal = np.dstack([-gx, -gy, np.ones_like(gx)])
    normal /= np.linalg.norm(normal, axis=2, keepdims=True)
    light = np.array(look["light"])
    light /= np.linalg.norm(light)
    half = light + np.array([0.0, 0.0, 1.0])
    half /= np.linalg.norm(half)
    diffuse = np.clip(normal @ light, 0, 1)
    specular = np.clip(normal @ half, 0, 1) ** look["shine"]

    along = np.clip((np.arange(big_h) - y0) / (y1 - y0), 0, 1)
    stops = look["gradient"]
    base = np.stack([np.interp(along, [s for s, _ in stops], [c[i] for _, c in stops])
                     for i in range(3)], axis=1)[:, None, :]
    colour = base * (look["ambient"] + (1 - look["ambient"]) * diffuse[..., None])
    colour += (255 - colour) * (specular[..., None] * look["gloss"])
    rgb = np.where(body[..., None], colour, np.array(look["outline_rgb"], dtype=np.float64))
    alpha = ring.astype(np.float64)

    def shrink(a):
        return a.reshape(LETTER_HEIGHT, SUPER, width, SUPER, *a.shape[2:]).mean(axis=(1, 3))

    cover = shrink(alpha)
    premultiplied = shrink(rgb * alpha[..., None])
    # Edge pixels are blended with the face colour, so no foreign fringe shows;
    # what is less than half covered becomes transparent.
    seen = premultiplied + (1 - cover[..., None]) * np.array(FACE, dtype=np.float64)
    opaque = cover >= 0.5
    opaque[:LETTER_TOP] = False
    opaque[LETTER_BOTTOM + 1:] = False
    return np.clip(np.rint(seen), 0, 255).astype(np.uint8), opaque


def quantise_letter(rgb, opaque, colours=63):
    """Palette of `colours` entries for the opaque pixels plus the face grey as index 63."""
    pixels = rgb[opaque]
    strip = Image.fromarray(pixels.reshape(1, -1, 3))
    reduced = strip.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, kmeans=2,
                             dither=Image.Dither.NONE)
    flat = reduced.getpalette()[:colours * 3]
    palette = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    palette += [palette[-1]] * (colours - len(palette))
    table = np.array(palette, dtype=np.int64)
    distance = ((pixels[:, None, :].astype(np.int64) - table[None, :, :]) ** 2).sum(axis=2)
    nearest = np.argmin(distance, axis=1)
    indices = np.full(opaque.shape, colours, dtype=np.int64)
    indices[opaque] = nearest
    return palette + [FACE], indices


def draw_letters():
    shown = {}
    for ch, width in LETTER_WIDTHS.items():
        rgb, opaque = render_letter(ch, width)
        palette, indices = quantise_letter(rgb, opaque)
        write_gif(OUT / f"letter_{ch}.gif", width, LETTER_HEIGHT, palette,
                  indices.flatten().tolist(), transparent=63, background=63)
        shown[ch] = OUT / f"letter_{ch}.gif"
    return shown


def contact_sheet(path):
    """All pictures on the face colour at 1x and 2x, for a look by eye."""
    names = ["sunflower", "tree", "chart"] + [f"letter_{c}" for c in LETTER_WIDTHS]
    pics = [Image.open(OUT / f"{n}.gif").convert("RGBA") for n in names]
    letters = pics[3:]
    width = max(300 + 2 * 300 + 40, sum(2 * p.width + 10 for p in letters) + 20)
    sheet = Image.new("RGBA", (width, 640 + 260 + 130), FACE + (255,))
    x = 10
    for p in pics[:2]:
        for scale in (1, 2, 4):
            big = p.resize((p.width * scale, p.height * scale), Image.NEAREST)
            sheet.alpha_composite(big, (x, 10))
            x += big.width + 10
    sheet.alpha_composite(pics[2], (x, 10))
    x, y = 10, 640
    for p in letters:
        sheet.alpha_composite(p, (x, y))
        x += p.width + 6
    x, y = 10, 770
    for p in letters:
        big = p.resize((p.width * 2, p.height * 2), Image.NEAREST)
        sheet.alpha_composite(big, (x, y))
        x += big.width + 10
    sheet.convert("RGB").save(path)


def main():
    OUT.mkdir(exist_ok=True)
    draw_sunflower()
    draw_tree()
    draw_chart()
    draw_letters()
    if "--sheet" in sys.argv[1:]:
        contact_sheet("/tmp/velkor_pictures.png")


if __name__ == "__main__":
    main()
