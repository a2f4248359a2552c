#!/usr/bin/env python3
"""Writes each symbol picture decoded and scaled by ImageMagick straight to every size that a
reel box has in device pixels at the given scales, apart from the decoders that the program
uses, so the behaviour tests can tell whether a box is as sharp as its artwork at that size.
Beside each, the same picture as a box would show it if it had been made for 100 % and stretched
up: scaled to the box's size at 100 % first (symbolN-SIZE-stretched.rgb). Each file is
SIZE x SIZE pixels of 8-bit RGB, row by row.

usage: make-reference-pictures.py CONVERT OUTPUT_DIR "BOX_TWIPS..." "SCALES..." SYMBOL1.jpg ...
"""
import math
import os
import subprocess
import sys

TWIPS_PER_PIXEL = 15


def sizes(box_twips, scales):
    """Every whole number of device pixels that a box can come out at: the backends round a
    fractional size up or down."""
    found = set()
    for twips in box_twips:
        for scale in scales:
            exact = twips / TWIPS_PER_PIXEL * scale
            found.update({math.floor(exact), math.ceil(exact)})
            # Laid out in whole pixels first and then scaled.
            found.update({math.floor(round(twips / TWIPS_PER_PIXEL) * scale),
                          math.ceil(round(twips / TWIPS_PER_PIXEL) * scale)})
    return sorted(found)


def rgb(convert, path, steps, side):
    pixels = subprocess.run([convert, path, *steps, "-depth", "8", "rgb:-"],
                            check=True, capture_output=True).stdout
    if len(pixels) != side * side * 3:
        sys.exit(f"make-reference-pictures: {path} at {side}: got {len(pixels)} bytes")
    return pixels


def main():
    convert, output = sys.argv[1], sys.argv[2]
    box_twips = [int(t) for t in sys.argv[3].split()]
    scales = [float(s) for s in sys.argv[4].split()]
    pictures = sys.argv[5:]
    os.makedirs(output, exist_ok=True)
    at_hundred = round(max(box_twips) / TWIPS_PER_PIXEL)
    for number, path in enumerate(pictures, start=1):
        for side in sizes(box_twips, scales):
            made = {
                "": ["-scale", f"{side}x{side}!"],
                "-stretched": ["-scale", f"{at_hundred}x{at_hundred}!",
                               "-resize", f"{side}x{side}!"],
            }
            for suffix, steps in made.items():
                with open(os.path.join(output, f"symbol{number}-{side}{suffix}.rgb"), "wb") as out:
                    out.write(rgb(convert, path, steps, side))


if __name__ == "__main__":
    main()
