#!/usr/bin/env python3
"""Turns an .ico file into the raw resources of an icon group whose images carry chosen
identifiers. A resource script's ICON statement would number the images 1, 2, 3; the
program's icon images must be 30001, 30002, 30003, so the group is written by hand.

Usage: split-icon.py FILE.ico OUTDIR FIRST_ID
Writes OUTDIR/icon-<id>.bin for each image (its DIB as stored in the .ico) and
OUTDIR/icon-group.bin (the GRPICONDIR that lists them).
"""

import os
import struct
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, outdir, first_id = sys.argv[1], sys.argv[2], int(sys.argv[3])
    data = open(source, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        sys.exit(f"{source}: not an icon file")
    os.makedirs(outdir, exist_ok=True)
    group = struct.pack("<HHH", 0, 1, count)
    for n in range(count):
        width, height, colours, res, planes, bpp, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * n)
        if offset + size > len(data):
            sys.exit(f"{source}: image {n} runs past the end of the file")
        image_id = first_id + n
        write(os.path.join(outdir, f"icon-{image_id}.bin"), data[offset:offset + size])
        group += struct.pack("<BBBBHHIH", width, height, colours, res, planes, bpp, size,
                             image_id)
    write(os.path.join(outdir, "icon-group.bin"), group)


def write(path, content):
    # Rewrite only on change, so the resource script is not rebuilt for nothing.
    if os.path.exists(path) and open(path, "rb").read() == content:
        return
    with open(path, "wb") as out:
        out.write(content)


if __name__ == "__main__":
    main()
