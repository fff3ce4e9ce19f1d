#!/usr/bin/python3
"""Draws the application icon into packaging/icons/.

    /usr/bin/python3 tools/draw_icon.py          # writes every size
    /usr/bin/python3 tools/draw_icon.py --sheet  # and /tmp/velkor_icon.png to look at

The icon is the start window's sunflower in its pink flowerpot, drawn again as a
smooth picture in the same colours (taken from tools/draw_pictures.py), with a
dark outline. From 32 px up it shows the whole plant; at 16 to 24 px, where the
pot and the leaves would be a few pixels of mud, it shows the flower head alone.

Writes packaging/icons/<N>x<N>/org.velkor.Velkor1.png for the sizes of the
freedesktop icon theme (hicolor). The output is committed; run this again only
after changing the drawing. The same input gives byte-identical files.

Runs under Debian's /usr/bin/python3 with python3-pil and python3-numpy.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parent))
from draw_pictures import SUNFLOWER_COLOURS as C  # noqa: E402

APP_ID = "org.velkor.Velkor1"
OUT = Path(__file__).resolve().parent.parent / "packaging" / "icons"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SCALE = 8  # drawn this many times larger, then scaled down for smooth edges


def ellipse_points(cx, cy, a, b, angle, steps=48):
    """Points of an ellipse with half-axes a and b, turned by angle (radians)."""
    points = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = a * math.cos(t), b * math.sin(t)
        points.append((cx + x * math.cos(angle) - y * math.sin(angle),
                       cy + x * math.sin(angle) + y * math.cos(angle)))
    return points


def grown(points, cx, cy, by):
    """The polygon pushed outwards from (cx, cy) by `by`, for the outline behind a shape."""
    out = []
    for x, y in points:
        d = math.hypot(x - cx, y - cy) or 1
        out.append((x + (x - cx) / d * by, y + (y - cy) / d * by))
    return out


def draw_head(d, cx, cy, r, line):
    """Twelve petals around a seed disk; r is the petals' outer radius."""
    petals = []
    for i in range(12):
        ang = 2 * math.pi * i / 12 + 0.26
        px, py = cx + math.cos(ang) * r * 0.62, cy + math.sin(ang) * r * 0.62
        petals.append((ellipse_points(px, py, r * 0.40, r * 0.17, ang), px, py, ang))
    for pts, px, py, _ang in petals:
        d.polygon(grown(pts, px, py, line), fill=C["line"])
    for i, (pts, px, py, ang) in enumerate(petals):
        d.polygon(pts, fill=C["petal_lo"] if i % 2 else C["petal"])
        # A light streak along the middle of each petal.
        d.polygon(ellipse_points(px + math.cos(ang) * r * 0.05, py + math.sin(ang) * r * 0.05,
                                 r * 0.22, r * 0.05, ang), fill=C["petal_hi"])
    disk = r * 0.42
    d.ellipse((cx - disk - line, cy - disk - line, cx + disk + line, cy + disk + line),
              fill=C["line"])
    d.ellipse((cx - disk, cy - disk, cx + disk, cy + disk), fill=C["disk"])
    d.ellipse((cx - disk * 0.95, cy - disk * 0.95, cx + disk * 0.3, cy + disk * 0.3),
              fill=C["disk_hi"])
    d.ellipse((cx - disk * 0.75, cy - disk * 0.75, cx + disk * 0.95, cy + disk * 0.95),
              fill=C["disk"])
    # Seeds on a spiral, as sunflowers grow them.
    seed = disk * 0.09
    for k in range(1, 60):
        rr = disk * 0.82 * math.sqrt(k / 60)
        t = k * 2.39996
        sx, sy = cx + rr * math.cos(t), cy + rr * math.sin(t)
        d.ellipse((sx - seed, sy - seed, sx + seed, sy + seed), fill=C["seed"])


def draw_plant(d, s, line):
    """The whole plant in a square of side s: head, stem, two leaves and the pot."""
    cx = s * 0.5
    # Stem, then the leaves, then the pot and the head over their ends.
    stem_w = s * 0.05
    d.rectangle((cx - stem_w - line, s * 0.40, cx + stem_w + line, s * 0.74), fill=C["line"])
    d.rectangle((cx - stem_w, s * 0.40, cx + stem_w, s * 0.74), fill=C["stem"])
    d.rectangle((cx + stem_w * 0.2, s * 0.40, cx + stem_w, s * 0.74), fill=C["stem_lo"])
    for lx, ly, ang in ((cx - s * 0.15, s * 0.60, -0.55), (cx + s * 0.15, s * 0.63, 0.5)):
        pts = ellipse_points(lx, ly, s * 0.15, s * 0.06, ang)
        d.polygon(grown(pts, lx, ly, line), fill=C["line"])
        d.polygon(pts, fill=C["leaf"])
        d.polygon(ellipse_points(lx, ly - s * 0.012, s * 0.10, s * 0.02, ang), fill=C["leaf_hi"])
    # Pot: a rim over a body that narrows towards the bottom.
    top, rim, bottom = s * 0.72, s * 0.79, s * 0.98
    left, right = s * 0.20, s * 0.80
    body = [(left + s * 0.03, rim), (right - s * 0.03, rim), (right - s * 0.09, bottom),
            (left + s * 0.09, bottom)]
    d.polygon(grown(body, cx, (rim + bottom) / 2, line), fill=C["line"])
    d.polygon(body, fill=C["pot"])
    d.polygon([(right - s * 0.13, rim), (right - s * 0.03, rim), (right - s * 0.09, bottom),
               (right - s * 0.17, bottom)], fill=C["pot_lo"])
    d.polygon([(left + s * 0.03, rim), (left + s * 0.11, rim), (left + s * 0.16, bottom),
               (left + s * 0.09, bottom)], fill=C["pot_hi"])
    d.rectangle((left - line, top - line, right + line, rim + line), fill=C["line"])
    d.rectangle((left, top, right, rim), fill=C["pot"])
    d.rectangle((left, top, right, top + (rim - top) * 0.3), fill=C["pot_hi"])
    d.rectangle((cx - s * 0.2, top - line * 2.5, cx + s * 0.2, top - line), fill=C["soil"])
    draw_head(d, cx, s * 0.27, s * 0.26, line)


def icon(size):
    s = size * SCALE
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    # The outline stays about one pixel wide at every size.
    line = SCALE * (1.0 if size < 64 else size / 64)
    if size <= 24:
        draw_head(d, s / 2, s / 2, s * 0.47, line)
    else:
        draw_plant(d, s, line)
    return image.resize((size, size), Image.LANCZOS)


def main():
    written = []
    for size in SIZES:
        folder = OUT / f"{size}x{size}"
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / f"{APP_ID}.png"
        icon(size).save(path, optimize=True)
        written.append(path)
    if "--sheet" in sys.argv[1:]:
        sheet = Image.new("RGBA", (sum(SIZES) + 10 * len(SIZES) + 10, 276), (239, 239, 239, 255))
        x = 10
        for path in written:
            picture = Image.open(path)
            sheet.alpha_composite(picture, (x, 10))
            x += picture.width + 10
        sheet.convert("RGB").save("/tmp/velkor_icon.png")


if __name__ == "__main__":
    main()
