#!/usr/bin/python3
"""Assembles the browser edition's static site from the linked program and
the portraits: the portraits packed one after another in portraits.data,
index.html told each file's size, where each portrait lies in the pack and
the build's version (a hash of everything else), and the service worker told
the version and the files it keeps. The same inputs always give the same
bytes.

Usage: site.py PROGRAM_FOLDER PORTRAIT_FOLDER OUTPUT_FOLDER"""

import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The files the page downloads itself, checked against these sizes and named
# by the build's version.
DOWNLOADS = ("tellwick.js", "tellwick.wasm", "portraits.data")
# The rest, as they are in web/ (the icons made by tools/drawportraits --icon;
# the smaller is the page's icon too, so that a visit fetches no third).
STATIC = ("manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png")


def fill(text, marker, value, where):
    if text.count(marker) != 1:
        sys.exit("site.py: %s must hold %s once" % (where, marker))
    return text.replace(marker, value)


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
    for name in STATIC:
        os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))
    table = pack_portraits(portraits, os.path.join(out, "portraits.data"))
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()

    # The version: every file of the site but the two that carry it, and
    # those two as written before it goes in.
    digest = hashlib.sha256()
    for name in sorted(DOWNLOADS + STATIC):
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    digest.update(json.dumps(table).encode() + page.encode() + worker.encode())
    version = digest.hexdigest()[:16]

    site = {
        "sizes": {name: os.path.getsize(os.path.join(out, name)) for name in DOWNLOADS},
        "portraits": table,
        "version": version,
    }
    page = fill(page, "/*SITE*/null", json.dumps(site, sort_keys=True, separators=(",", ":")),
                "web/index.html")
    kept = ["./"] + list(STATIC) + ["%s?v=%s" % (name, version) for name in DOWNLOADS]
    worker = fill(worker, "/*VERSION*/''", json.dumps(version), "web/sw.js")
    worker = fill(worker, "/*FILES*/[]", json.dumps(kept), "web/sw.js")
    for name, text in (("index.html", page), ("sw.js", worker)):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
