#!/usr/bin/python3
"""xshot's stand-in for the end-to-end tests where the X server cannot show
the game's picture as drawn (s390x's Mesa under qemu on a little-endian X
server swaps every program's colours: cross.same_picture shows it): the
game's last frame as OpenGL held it, which frame_dump.c (preloaded into the
game) writes to the file TELLWICK_FRAME names.

    frame_shot.py WINDOW FILE.png          the frame as a PNG
    frame_shot.py WINDOW --pixel X Y ...   "R G B" for each pixel given

WINDOW is taken as xshot takes it and not used: the frame is the game's.
Before the game's first frame every pixel reads black, as an unpainted
window does."""

import os
import sys

from PIL import Image


def frame():
    try:
        with open(os.environ["TELLWICK_FRAME"], "rb") as data:
            kind, width, height = data.readline().split()
            if kind != b"RGBA":
                return None
            return Image.frombytes("RGBA", (int(width), int(height)),
                                   data.read()).convert("RGB")
    except (OSError, ValueError):
        return None


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: frame_shot.py WINDOW FILE.png | frame_shot.py WINDOW --pixel X Y ...")
    picture = frame()
    if sys.argv[2] != "--pixel":
        if picture is None:
            sys.exit("frame_shot: no frame in %s yet" % os.environ.get("TELLWICK_FRAME"))
        picture.save(sys.argv[2])
        return
    coordinates = [int(c) for c in sys.argv[3:]]
    for x, y in zip(coordinates[0::2], coordinates[1::2]):
        if picture is None:
            print("0 0 0")
        elif 0 <= x < picture.size[0] and 0 <= y < picture.size[1]:
            print("%d %d %d" % picture.getpixel((x, y)))
        else:
            print("out-of-window")


if __name__ == "__main__":
    main()
