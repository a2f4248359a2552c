#!/usr/bin/env python3
"""Build the Windows icon file from the 32 px and 16 px renders.

Usage: make-ico.py OUT.ico PNG32 PNG16

The file holds three images, in this order: 32x32 at 1 bit per pixel,
32x32 at 4 bits per pixel and 16x16 at 4 bits per pixel. Each image is a
BITMAPINFOHEADER DIB followed by its colour table, the colour (XOR) bitmap
and the 1-bit transparency (AND) mask; the header's height counts both
bitmaps, rows run bottom-up and each row is padded to 4 bytes. Pixels are
read as raw RGBA through ImageMagick; only the standard library is used here.
"""

import struct
import subprocess
import sys

# The standard 16-colour Windows palette, in index order.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
PALETTE_2 = [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF)]

# Below this alpha a pixel is transparent: mask bit set, colour index 0, so
# the screen shows through unchanged.
ALPHA_CUT = 128

# Luma at or above which a pixel turns white in the 2-colour image. Cyan
# (about 179) has to come out white and the mid grey shadow (128) black, so
# the cut sits between them rather than at the half-way mark.
LUMA_CUT = 160


def read_rgba(path, size):
    raw = subprocess.run(
        ["convert", path, "-depth", "8", "rgba:-"], check=True, stdout=subprocess.PIPE
    ).stdout
    if len(raw) != size * size * 4:
        sys.exit(f"{path}: expected {size}x{size} RGBA, got {len(raw)} bytes")
    return [tuple(raw[i : i + 4]) for i in range(0, len(raw), 4)]


def nearest(palette, rgb):
    return min(
        range(len(palette)),
        key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], rgb)),
    )


def index_2(rgb):
    r, g, b = rgb
    return 1 if 0.299 * r + 0.587 * g + 0.114 * b >= LUMA_CUT else 0


def index_16(rgb):
    return nearest(PALETTE_16, rgb)


def pack_row(values, bpp):
    """Pack one row of indices (MSB first) and pad it to a 4-byte boundary."""
    per_byte = 8 // bpp
    out = bytearray()
    for start in range(0, len(values), per_byte):
        byte = 0
        for k, v in enumerate(values[start : start + per_byte]):
            byte |= v << (8 - bpp * (k + 1))
        out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def dib(pixels, size, bpp, palette, to_index):
    colour_rows, mask_rows = [], []
    for y in range(size):
        row = pixels[y * size : (y + 1) * size]
        colour_rows.append(
            pack_row([0 if a < ALPHA_CUT else to_index((r, g, b)) for r, g, b, a in row], bpp)
        )
        mask_rows.append(pack_row([1 if a < ALPHA_CUT else 0 for _, _, _, a in row], 1))
    xor = b"".join(reversed(colour_rows))
    and_mask = b"".join(reversed(mask_rows))
    header = struct.pack(
        "<IiiHHIIiiII",
        40,  # biSize
        size,  # biWidth
        2 * size,  # biHeight: colour bitmap and mask together
        1,  # biPlanes
        bpp,  # biBitCount
        0,  # biCompression: BI_RGB
        len(xor) + len(and_mask),  # biSizeImage
        0,
        0,  # no preferred resolution
        0,  # biClrUsed: the full 2^bpp table follows
        0,  # biClrImportant
    )
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + xor + and_mask


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    out, png32, png16 = sys.argv[1:]
    px32 = read_rgba(png32, 32)
    px16 = read_rgba(png16, 16)
    images = [
        (32, 2, 1, dib(px32, 32, 1, PALETTE_2, index_2)),
        (32, 16, 4, dib(px32, 32, 4, PALETTE_16, index_16)),
        (16, 16, 4, dib(px16, 16, 4, PALETTE_16, index_16)),
    ]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, colours, bpp, data in images:
        directory += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(directory + b"".join(data for *_, data in images))


if __name__ == "__main__":
    main()
