#!/usr/bin/python3
"""Assembles the browser edition's static site from the linked program and
the portraits: the portraits packed one after another in portraits.data, and
index.html told each file's size and where each portrait lies in the pack.
The same inputs always give the same bytes.

Usage: site.py PROGRAM_FOLDER PORTRAIT_FOLDER OUTPUT_FOLDER"""

import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
# The files the page downloads itself, checked against these sizes.
DOWNLOADS = ("tellwick.js", "tellwick.wasm", "portraits.data")


def pack_portraits(folder, output):
    """Writes the portraits, in name order, into one file; returns
    [[name, offset, size], ...]."""
    table = []
    offset = 0
    with open(output, "wb") as pack:
        for name in sorted(n for n in os.listdir(folder) if n.endswith(".png")):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            pack.write(data)
            table.append([name, offset, len(data)])
            offset += len(data)
    return table


def main():
    program, portraits, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    for name in ("tellwick.js", "tellwick.wasm"):
        shutil.copyfile(os.path.join(program, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(TOP, "data", "desktop", "icon.png"), os.path.join(out, "icon.png"))
    table = pack_portraits(portraits, os.path.join(out, "portraits.data"))
    site = {
        "sizes": {name: os.path.getsize(os.path.join(out, name)) for name in DOWNLOADS},
        "portraits": table,
    }
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    marker = "/*SITE*/null"
    if page.count(marker) != 1:
        sys.exit("site.py: web/index.html must hold %s once" % marker)
    page = page.replace(marker, json.dumps(site, sort_keys=True, separators=(",", ":")))
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
