#!/usr/bin/python3
"""Draws the program's GIF pictures into resources/.

    /usr/bin/python3 tools/draw_pictures.py          # writes every picture
    /usr/bin/python3 tools/draw_pictures.py --sheet  # and /tmp/velkor_pictures.png to look at

Writes resources/sunflower.gif (start window), resources/chart.gif (result
window), resources/letter_?.gif (type windows) and resources/tree.gif (help
dialog), each also drawn at twice the size as NAME@2x.gif for screens scaled
by 1.5 or 2. The output is committed; run this again only after changing a
drawing. The same input gives byte-identical files.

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

# The usual light window face, kept in the unused palette entries. Nothing is blended with it:
# the transparent pictures stand on whatever background the window has, light or dark.
FACE = (0xEF, 0xEF, 0xEF)

# Every picture is drawn once per scale: at 1x, and at 2x for high-density screens.
SCALES = (1, 2)


def out_path(name, scale):
    """resources/NAME.gif at 1x, resources/NAME@2x.gif at 2x (Qt's name for the variants)."""
    return OUT / (f"{name}.gif" if scale == 1 else f"{name}@{scale}x.gif")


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


def sunflower_labels(scale=1):
    """The sunflower's colour names, drawn on a grid of `scale` pixels per picture pixel.

    The shapes are measured in 1x pixels; each pixel is sampled at its centre, so a finer grid
    draws the same flower with smoother curves. The outline stays one 1x pixel wide.
    """
    w, h = 40 * scale, 59 * scale
    lab = np.full((h, w), "bg", dtype=object)
    cx, cy = 19.5, 15.6
    leaves = ((12.5, 35.0, 7.5, 3.0, -0.55), (27.0, 38.5, 7.0, 2.8, 0.5))
    for y in range(h):
        for x in range(w):
            px, py = (x + 0.5) / scale, (y + 0.5) / scale
            row, col = math.floor(py), math.floor(px)  # the 1x pixel this one lies in
            yr = py - 0.5  # the 1x row, continuous
            # Stem and leaves come first so that the head and the pot cover their ends.
            if 28 <= py < 46 and 18.5 <= px - 0.6 * math.sin((yr - 28) / 6) <= 21.0:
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
                if r < 5.4 and row % 2 == 0 and (col + row // 2) % 2 == 0:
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
            if 44 <= py < 48 and 6 <= px < 34:
                rim_lo = row == 47 or col >= 30
                lab[y, x] = "pot_hi" if row == 44 else ("pot_lo" if rim_lo else "pot")
            if 48 <= py < 58:
                t = (yr - 48) / 9
                left, right = 8 + 3 * t, 31 - 3 * t
                if left <= px <= right:
                    if px < left + 3:
                        lab[y, x] = "pot_hi"
                    elif px > right - 4:
                        lab[y, x] = "pot_lo"
                    else:
                        lab[y, x] = "pot"
            if row == 43 and 12 <= px < 28 and lab[y, x] == "bg":
                lab[y, x] = "soil"
    # A dark outline around everything, one 1x pixel wide.
    for _ in range(scale):
        out = lab.copy()
        for y in range(h):
            for x in range(w):
                if lab[y, x] != "bg":
                    continue
                for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                    if 0 <= ny < h and 0 <= nx < w and lab[ny, nx] != "bg":
                        out[y, x] = "line"
        lab = out
    return lab


def draw_sunflower(scale):
    names = list(SUNFLOWER_COLOURS)
    palette = [SUNFLOWER_COLOURS[n] for n in names]
    palette += [FACE] * (16 - len(palette))
    lab = sunflower_labels(scale)
    write_gif(out_path("sunflower", scale), 40 * scale, 59 * scale, palette,
              indexed_rows(lab, names), transparent=0, background=0)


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


def scale2x(rows):
    """Doubles pixel art with the Scale2x rule: each pixel becomes four, and a corner takes the
    colour of its two neighbours where they agree, so diagonal edges stay sharp and smooth."""
    h, w = len(rows), len(rows[0])

    def at(y, x):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = [[""] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = rows[y][x]
            up, down, left, right = at(y - 1, x), at(y + 1, x), at(y, x - 1), at(y, x + 1)
            corners = [p, p, p, p]
            if up != down and left != right:
                if left == up:
                    corners[0] = up
                if up == right:
                    corners[1] = right
                if left == down:
                    corners[2] = left
                if down == right:
                    corners[3] = down
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = corners[0], corners[1]
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = corners[2], corners[3]
    return ["".join(row) for row in out]


def draw_tree(scale):
    rows = TREE.split()
    assert len(rows) == 14 and all(len(r) == 14 for r in rows)
    for _ in range(scale.bit_length() - 1):
        rows = scale2x(rows)
    size = 14 * scale
    assert len(rows) == size and all(len(r) == size for r in rows)
    lookup = {key: i for i, (key, _) in enumerate(TREE_PALETTE)}
    indices = [lookup[c] for row in rows for c in row]
    write_gif(out_path("tree", scale), size, size, [rgb for _, rgb in TREE_PALETTE], indices,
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


def draw_chart(scale):
    code_font = ImageFont.truetype(font_file(DEJAVU_BOLD), 18 * scale)
    name_font = ImageFont.truetype(font_file("NanumSquareB.ttf"), 12 * scale)
    side = SQUARE * scale
    colours = chart_colours()

    # Every square is its colour blended towards white in 16 steps (text
    # coverage, a lighter frame): 16 squares x 16 steps fill the 256 colours.
    steps = 16
    palette = []
    for row in colours:
        for base in row:
            palette += [tuple(round(v + (255 - v) * k / (steps - 1)) for v in base)
                        for k in range(steps)]

    indices = np.zeros((4 * side, 4 * side), dtype=np.int32)
    for r in range(4):
        for c in range(4):
            code, name = CHART[r][c]
            cover = Image.new("L", (side, side), 0)
            d = ImageDraw.Draw(cover)
            d.rectangle([0, 0, side - 1, side - 1], outline=64, width=scale)
            mid = side / 2
            d.text((mid, 24 * scale), code, font=code_font, fill=255, anchor="mm")
            lines = nickname_lines(name)
            tops = [50] if len(lines) == 1 else [43, 58]
            for line, y in zip(lines, tops):
                at = (mid, y * scale)
                box = d.textbbox(at, line, font=name_font, anchor="mm")
                clear = 3 * scale
                assert box[0] >= clear and box[2] <= side - clear, f"{line} is too wide"
                assert box[1] >= clear and box[3] <= side - clear, f"{line} is too low"
                d.text(at, line, font=name_font, fill=255, anchor="mm")
            level = np.rint(np.asarray(cover, dtype=np.float64) / 255 * (steps - 1))
            square = r * 4 + c
            indices[r * side:(r + 1) * side, c * side:(c + 1) * side] = (
                square * steps + level.astype(np.int32))
    write_gif(out_path("chart", scale), 4 * side, 4 * side, palette, indices.flatten().tolist())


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


def glyph_coverage(ch, w, h, scale):
    """The glyph's ink, cropped to its bounds and stretched to w x h, as 0..1 coverage."""
    font = ImageFont.truetype(font_file(BAEKMUK_HEADLINE), 400 * scale)
    im = Image.new("L", (600 * scale, 600 * scale), 0)
    ImageDraw.Draw(im).text((100 * scale, 50 * scale), ch, font=font, fill=255)
    im = im.crop(im.getbbox())
    return np.asarray(im.resize((w, h), Image.LANCZOS), dtype=np.float64) / 255.0


def render_letter(ch, width, scale=1):
    """Returns (rgb, opaque): the letter's colours and its opaque pixels, `scale` pixels to the
    1x pixel (the look's lengths are in 1x pixels)."""
    look = LOOK
    width, height = width * scale, LETTER_HEIGHT * scale
    sub = SUPER * scale  # samples per 1x pixel
    big_w, big_h = width * SUPER, height * SUPER
    x0, x1 = look["margin"] * sub, big_w - look["margin"] * sub
    y0, y1 = LETTER_TOP * sub, (LETTER_BOTTOM + 1) * sub
    pad = round((look["outline"] + look["swell"]) * sub)

    canvas = np.zeros((big_h, big_w))
    canvas[y0 + pad:y1 - pad, x0 + pad:x1 - pad] = glyph_coverage(
        ch, x1 - x0 - 2 * pad, y1 - y0 - 2 * pad, scale)
    outside = distance_inside(canvas < 0.5)
    body = outside <= look["swell"] * sub
    ring = outside <= (look["swell"] + look["outline"]) * sub

    # Height field: a quarter-circle profile rising from the stroke edge, so
    # every stroke bulges like a tube; lit from the upper left.
    radius = look["radius"] * sub
    t = np.clip(distance_inside(body) / radius, 0, 1)
    height_field = gaussian_blur(radius * np.sqrt(1 - (1 - t) ** 2), sub * 0.8)
    gy, gx = np.gradient(height_field)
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
        return a.reshape(height, SUPER, width, SUPER, *a.shape[2:]).mean(axis=(1, 3))

    cover = shrink(alpha)
    premultiplied = shrink(rgb * alpha[..., None])
    # GIF transparency is all or nothing, so a pixel at the edge takes the colour of the letter
    # part that covers it, never a blend with some background: the letter then stands clean on
    # light and dark windows alike. What is less than half covered becomes transparent.
    own = premultiplied / np.maximum(cover, 1e-9)[..., None]
    opaque = cover >= 0.5
    opaque[:LETTER_TOP * scale] = False
    opaque[(LETTER_BOTTOM + 1) * scale:] = False
    return np.clip(np.rint(own), 0, 255).astype(np.uint8), opaque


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


def draw_letters(scale):
    for ch, width in LETTER_WIDTHS.items():
        rgb, opaque = render_letter(ch, width, scale)
        palette, indices = quantise_letter(rgb, opaque)
        write_gif(out_path(f"letter_{ch}", scale), width * scale, LETTER_HEIGHT * scale, palette,
                  indices.flatten().tolist(), transparent=63, background=63)


def contact_sheet(path):
    """Every picture at 1x and 2x on a light and on a dark window face, for a look by eye."""
    dark = (0x2B, 0x2B, 0x2B)
    names = ["sunflower", "tree"] + [f"letter_{c}" for c in LETTER_WIDTHS] + ["chart"]
    rows = []
    for scale in SCALES:
        pics = [Image.open(out_path(n, scale)).convert("RGBA") for n in names]
        rows.append((pics[:-1], pics[-1]))
    width = sum(p.width + 8 for p in rows[-1][0]) + rows[-1][1].width + 24
    height = sum(max(p.height for p in small + [chart]) + 16 for small, chart in rows)
    sheet = Image.new("RGBA", (width, 2 * height), FACE + (255,))
    sheet.paste(dark + (255,), (0, height, width, 2 * height))
    for top in (0, height):
        y = top + 8
        for small, chart in rows:
            x = 8
            for p in small + [chart]:
                sheet.alpha_composite(p, (x, y))
                x += p.width + 8
            y += max(p.height for p in small + [chart]) + 16
    sheet.convert("RGB").save(path)


def main():
    OUT.mkdir(exist_ok=True)
    for scale in SCALES:
        draw_sunflower(scale)
        draw_tree(scale)
        draw_chart(scale)
        draw_letters(scale)
    if "--sheet" in sys.argv[1:]:
        contact_sheet("/tmp/velkor_pictures.png")


if __name__ == "__main__":
    main()
