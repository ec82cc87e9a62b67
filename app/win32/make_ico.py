#!/usr/bin/python3
"""Writes a Windows icon file holding the given PNG images as they are (each
entry of an icon file may be a whole PNG, since Windows Vista).

Usage: make_ico.py OUTPUT.ico IMAGE.png..."""

import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("make_ico.py: not a PNG: %s" % name)
    return struct.unpack(">II", data[16:24])


def main():
    output, images = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in images:
        with open(name, "rb") as f:
            data = f.read()
        width, height = png_size(data, name)
        if not 1 <= width <= 256 or not 1 <= height <= 256:
            raise SystemExit("make_ico.py: an icon is at most 256 pixels a side: %s" % name)
        pictures.append((width, height, data))
    # Header, then one 16-byte entry per image (0 stands for 256), then the images.
    out = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    for width, height, data in pictures:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in pictures:
        out += data
    with open(output, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
