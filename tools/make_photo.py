#!/usr/bin/python3
"""Makes resources/form7.jpg, the photograph of the developer dialog's picture window.

    apt-get install python3-scipy python3-pil   # only the package's data file is read
    /usr/bin/python3 tools/make_photo.py [path/to/face.dat]

The source is the raccoon photograph that Debian's python3-scipy ships as
scipy/misc/face.dat (1024 x 768 RGB, bzip2-compressed raw bytes); see
resources/CREDITS.md for its origin and licence. Without an argument the file is
taken from where the package installs it; a copy unpacked with
`apt-get download python3-scipy && dpkg-deb -x python3-scipy_*.deb DIR` works too.

The picture is cropped to the raccoon's face at the window's 575:600 aspect,
scaled down and stored as a baseline JPEG whose quality is chosen so the file
comes closest to 100575 bytes, the size the window was laid out for. For
screens scaled by 1.5 or 2 the same crop is scaled to twice that size
(1150 x 1200) straight from the source and stored beside it as form7@2x.jpg,
at the same quality.
"""

import bz2
import io
import sys
from pathlib import Path

from PIL import Image

DEFAULT_SOURCE = "/usr/lib/python3/dist-packages/scipy/misc/face.dat"
OUT = Path(__file__).resolve().parent.parent / "resources" / "form7.jpg"
OUT_2X = OUT.with_name("form7@2x.jpg")

SOURCE_SIZE = (1024, 768)
# 736 x 768 at the right of the frame keeps the face and a paw; 736 x 768
# scales by exactly 0.78125 to 575 x 600.
CROP = (288, 0, 1024, 768)
TARGET_SIZE = (575, 600)
TARGET_BYTES = 100575


def encode(image, quality):
    buffer = io.BytesIO()
    image.save(buffer, "JPEG", quality=quality, progressive=False, optimize=False,
               subsampling="4:2:0")
    return buffer.getvalue()


def main():
    source = Path(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE)
    if not source.exists():
        sys.exit(f"{source} not found: install python3-scipy, or unpack its .deb and pass the "
                 "path of scipy/misc/face.dat")
    raw = bz2.decompress(source.read_bytes())
    face = Image.frombytes("RGB", SOURCE_SIZE, raw).crop(CROP)
    photo = face.resize(TARGET_SIZE, Image.LANCZOS)
    quality = min(range(50, 100), key=lambda q: abs(len(encode(photo, q)) - TARGET_BYTES))
    best = encode(photo, quality)
    OUT.write_bytes(best)
    print(f"{OUT}: {len(best)} bytes, quality {quality}")

    double = face.resize((2 * TARGET_SIZE[0], 2 * TARGET_SIZE[1]), Image.LANCZOS)
    data = encode(double, quality)
    OUT_2X.write_bytes(data)
    print(f"{OUT_2X}: {len(data)} bytes")


if __name__ == "__main__":
    main()
