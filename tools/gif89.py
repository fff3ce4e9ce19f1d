"""Minimal GIF89a writer for the program's pictures.

Pillow's GIF encoder chooses interlacing, palette size and palette order on its
own; the pictures need each of those fixed (a 64-entry table with the
transparent colour at index 63, no interlacing), so they are written here byte
by byte: one global colour table, an optional graphic control extension for the
transparent index, one full-size frame at 0,0 and LZW-compressed pixel data.
"""

import struct


def _lzw(indices, min_code_size):
    """LZW-compress palette indices into the GIF code stream (LSB-first bits)."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        return {}, end + 1, min_code_size + 1

    table, next_code, code_size = reset()
    emit(clear, code_size)
    prefix = None
    for index in indices:
        if prefix is None:
            prefix = index
            continue
        key = (prefix, index)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, code_size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # The decoder adds its entries one code later, so the width grows
            # once the code just added no longer fits.
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear, code_size)
            table, next_code, code_size = reset()
        prefix = index
    if prefix is not None:
        emit(prefix, code_size)
    emit(end, code_size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def write_gif(path, width, height, palette, indices, transparent=None, background=0):
    """Write a single-frame, non-interlaced GIF89a.

    palette: list of (r, g, b); its length must be a power of two from 2 to 256.
    indices: width * height palette indices, row by row.
    transparent: palette index shown as transparent, or None for an opaque picture.
    """
    size = len(palette)
    bits = size.bit_length() - 1
    if size < 2 or size > 256 or size != 1 << bits:
        raise ValueError(f"palette size {size} is not a power of two from 2 to 256")
    if len(indices) != width * height:
        raise ValueError("pixel count does not match the picture size")
    if max(indices) >= size:
        raise ValueError("pixel index outside the palette")

    data = bytearray(b"GIF89a")
    # Logical screen: global table present, 8-bit colour resolution, table size.
    data += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (bits - 1), background, 0)
    for r, g, b in palette:
        data += bytes((r, g, b))
    if transparent is not None:
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparent, 0)
    # Image descriptor: whole screen, no local table, not interlaced.
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
    min_code_size = max(2, bits)
    data.append(min_code_size)
    stream = _lzw(indices, min_code_size)
    for start in range(0, len(stream), 255):
        chunk = stream[start:start + 255]
        data.append(len(chunk))
        data += chunk
    data.append(0)
    data.append(0x3B)
    with open(path, "wb") as f:
        f.write(data)
