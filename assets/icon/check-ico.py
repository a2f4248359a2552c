#!/usr/bin/env python3
"""Parse an .ico file, print every header field and check the layout the
program's icon group needs: 32x32 at 1 bpp, 32x32 at 4 bpp and 16x16 at 4 bpp,
each a BITMAPINFOHEADER DIB with the expected colour table and a mask.
With --art, also draw each image as text (palette index in hex, '.' for a
transparent pixel). Exits non-zero on the first mismatch.

Usage: check-ico.py FILE.ico [--art]
"""

import struct
import sys

WANT = [(32, 2, 1), (32, 16, 4), (16, 16, 4)]  # size, colour count, bits per pixel
BW = [(0, 0, 0), (255, 255, 255)]
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def stride(width, bpp):
    return (width * bpp + 31) // 32 * 4


def bit_field(row, x, bpp):
    bit = x * bpp
    return (row[bit // 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    art = sys.argv[2:] == ["--art"]
    data = open(sys.argv[1], "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    print(f"ICONDIR reserved={reserved} type={kind} count={count} file_bytes={len(data)}")
    expect("ICONDIR reserved", reserved, 0)
    expect("ICONDIR type", kind, 1)
    expect("ICONDIR count", count, len(WANT))
    end = 6 + 16 * count
    for n in range(count):
        w, h, colours, res, planes, bpp, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * n
        )
        print(
            f"entry {n}: width={w} height={h} colours={colours} reserved={res} "
            f"planes={planes} bitcount={bpp} bytes={size} offset={offset}"
        )
        if n < len(WANT):
            ws, wc, wb = WANT[n]
            expect(f"entry {n} size", (w, h), (ws, ws))
            expect(f"entry {n} colours", colours, wc)
            expect(f"entry {n} bitcount", bpp, wb)
        expect(f"entry {n} reserved", res, 0)
        expect(f"entry {n} planes", planes, 1)
        expect(f"entry {n} offset", offset, end)
        end = offset + size

        hdr = struct.unpack_from("<IiiHHIIiiII", data, offset)
        names = ("biSize biWidth biHeight biPlanes biBitCount biCompression biSizeImage "
                 "biXPelsPerMeter biYPelsPerMeter biClrUsed biClrImportant").split()
        print("  " + " ".join(f"{k}={v}" for k, v in zip(names, hdr)))
        bi_size, bw, bh, bplanes, bbpp, comp, _, _, _, clr_used, _ = hdr
        expect(f"image {n} biSize", bi_size, 40)
        expect(f"image {n} biWidth", bw, w)
        expect(f"image {n} biHeight", bh, 2 * h)
        expect(f"image {n} biPlanes", bplanes, 1)
        expect(f"image {n} biBitCount", bbpp, bpp)
        expect(f"image {n} biCompression", comp, 0)
        entries = clr_used or (1 << bbpp)
        table_at = offset + bi_size
        table = [
            tuple(reversed(data[table_at + 4 * i : table_at + 4 * i + 3])) for i in range(entries)
        ]
        expect(f"image {n} colour table", table, BW if bbpp == 1 else VGA)
        xor_at = table_at + 4 * entries
        xor_stride, and_stride = stride(w, bbpp), stride(w, 1)
        and_at = xor_at + xor_stride * h
        expect(f"image {n} bytes in resource", size, and_at + and_stride * h - offset)

        rows = []
        for y in range(h):  # top row first; stored bottom-up
            src = h - 1 - y
            xor_row = data[xor_at + src * xor_stride : xor_at + (src + 1) * xor_stride]
            and_row = data[and_at + src * and_stride : and_at + (src + 1) * and_stride]
            line = ""
            for x in range(w):
                index = bit_field(xor_row, x, bbpp)
                if bit_field(and_row, x, 1):
                    expect(f"image {n} transparent pixel ({x},{y}) index", index, 0)
                    line += "."
                else:
                    line += f"{index:x}"
            rows.append(line)
        counts = {}
        for ch in "".join(rows):
            counts[ch] = counts.get(ch, 0) + 1
        print("  pixels by index ('.' transparent): "
              + " ".join(f"{k}:{counts[k]}" for k in sorted(counts)))
        if art:
            print("\n".join("    " + r for r in rows))
    expect("file size", len(data), end)
    if failures:
        print("\n".join("FAIL " + f for f in failures))
        sys.exit(1)
    print("OK")


if __name__ == "__main__":
    main()
