#!/usr/bin/python3
"""Assembles the browser edition's static site from the linked program and
the portraits. The big files and the page's scripts and style are named
by a hash of their bytes (tellwick.3f2a9c1e5d7b.wasm), so that a page and a
file of two builds never pair up: a half-uploaded site answers 404 instead
of another build's bytes. The portraits are packed one after another in
portraits.data; the page's loader is told each download's name and size,
the game script's integrity, where each portrait lies in the pack and the
names of the page's parts; index.html names the page's scripts and style
(no integrity on those: a page opened as a file could run no script to say
where to play it); the service worker is told the build's version and the
size and SHA-256 of every file it keeps; licences.txt gathers the notices
of what the site ships, README.txt (web/README.txt) says how to serve it;
the worker checks the page it keeps only for the
names of this build's own files, so that a host that rewrites HTML (an
appended tag, a minifier) still gets offline play. index.html, sw.js, the
manifest, the icons,
licences.txt and README.txt keep their names. The large files have a gzip
(.gz) and a brotli (.br) copy beside them, for hosts that serve a file's
precompressed copy to a browser that takes that encoding; the worker asks
for the plain names and never keeps the copies. The same inputs always give
the same bytes.

The portraits that are plain 8-bit RGB PNGs (all of data/'s) are also pasted
into one sheet, saved as lossless WebP (portraits.<hash>.webp): the three
moods of a character share most of their pixels, which no compressor sees
in separate PNG files. The page cuts each portrait out of it and makes its
PNG file again before the game opens it; the build checks that every
portrait on the sheet is the file's pixels. The page checks what it cut
against each portrait's recorded SHA-256 and takes the pack, which holds
every portrait as its file, where they differ (browsers that blur canvas
read-backs against fingerprinting) or where it cannot decode the sheet. A
portrait that is no plain RGB PNG (damaged, of another kind) is only in the
pack, unchanged, which the page then fetches from the start, so that the
game's own loadPNG says what is wrong with it.

Usage: site.py PROGRAM_FOLDER PORTRAIT_FOLDER OUTPUT_FOLDER
(PROGRAM_FOLDER is the browser edition's CMake build: its CMakeCache.txt
says where zlib's and libpng's sources are, for their licences.)"""

import base64
import gzip
import hashlib
import io
import json
import os
import re
import struct
import sys
import zlib

import brotli
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
# The page's own files (web/site/).
SITE = os.path.join(HERE, "site")
# The rest, as they are there: the manifest's icons, the one drawn by
# tools/drawportraits --icon 192 (the page's icon too) and the same drawing
# as shapes for every larger size (icons/icon-512.png, the drawing at 512,
# stays in the tree only for the test that checks the shapes against it).
STATIC = ("manifest.webmanifest", "icons/icon-192.png", "icons/icon.svg")
EMSCRIPTEN_COPYRIGHT = "/usr/share/doc/emscripten/copyright"
# Files from this size up get their .gz and .br copies (the pictures are
# compressed already).
PRECOMPRESS_FROM = 10000
PICTURES = (".png", ".webp")
# The sheet's width: a character's three moods side by side on a row.
SHEET_WIDTH = 3 * 128
# A portrait larger than this a side stays a file (the game's own limits
# then speak for it).
SHEET_LARGEST = 1024
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(message):
    sys.exit("site.py: " + message)


def fill(text, marker, value, where):
    if text.count(marker) != 1:
        fail("%s must hold %s once" % (where, marker))
    return text.replace(marker, value)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def precompressed(data):
    """The file's gzip and brotli copies, at their strongest settings; the
    gzip header with no name and time 0, so that the bytes are the same on
    every build."""
    zipped = gzip.compress(data, compresslevel=9, mtime=0)
    squeezed = brotli.compress(data, mode=brotli.MODE_GENERIC, quality=11)
    # A copy that does not give the file back would be served as the file.
    if gzip.decompress(zipped) != data or brotli.decompress(squeezed) != data:
        fail("a compressed copy does not decompress to its file")
    return zipped, squeezed


def hashed_name(name, data):
    stem, dot, extension = name.rpartition(".")
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:12], extension)


def integrity(data):
    return "sha384-" + base64.b64encode(hashlib.sha384(data).digest()).decode()


def pack_portraits(folder):
    """The portraits, in name order, in one file; and [[name, offset, size],
    ...]."""
    table = []
    pack = bytearray()
    for name in sorted(n for n in os.listdir(folder) if n.endswith(".png")):
        data = read(os.path.join(folder, name))
        table.append([name, len(pack), len(data)])
        pack += data
    return bytes(pack), table


def plain_rgb(data):
    """The PNG's (width, height, RGB rows) where it is a sound 8-bit RGB
    image without interlacing, made of its header, its data and its end
    alone, every chunk's CRC right and the data inflating to exactly the
    image (what the game's loadPNG reads as the page's own PNG gives it);
    else None."""
    if not data.startswith(PNG_SIGNATURE):
        return None
    at, chunks, idat = len(PNG_SIGNATURE), [], b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or data[at + 8 + length:at + 12 + length] != \
                struct.pack(">I", zlib.crc32(kind + body)):
            return None
        chunks.append(kind)
        if kind == b"IDAT":
            idat += body
        elif kind == b"IHDR":
            header = body
        at += 12 + length
    if at != len(data) or not chunks or chunks[0] != b"IHDR" or chunks[-1] != b"IEND" or \
            set(chunks[1:-1]) != {b"IDAT"} or len(header) != 13:
        return None
    width, height, depth, colour, compression, filtering, interlace = \
        struct.unpack(">IIBBBBB", header)
    if (depth, colour, compression, filtering, interlace) != (8, 2, 0, 0, 0) or \
            not 0 < width <= SHEET_LARGEST or not 0 < height <= SHEET_LARGEST:
        return None
    inflater = zlib.decompressobj()
    try:
        raw = inflater.decompress(idat)
    except zlib.error:
        return None
    if not inflater.eof or inflater.unused_data or len(raw) != height * (1 + 3 * width):
        return None
    try:
        image = Image.open(io.BytesIO(data))
        image.load()
    except Exception:  # PIL raises what its decoders raise
        return None
    if image.mode != "RGB" or image.size != (width, height):
        return None
    return image


def sheet_of(folder):
    """The plain RGB portraits pasted into one lossless WebP, in name order,
    left to right on rows SHEET_WIDTH wide (wider where a portrait is); its
    [width, height]; and [[name, x, y, width, height, SHA-256 of its RGB
    bytes], ...]. None, None, [] where no portrait is plain RGB. Checked:
    each portrait cut from the decoded sheet is its file's pixels."""
    images = {}
    for name in sorted(n for n in os.listdir(folder) if n.endswith(".png")):
        image = plain_rgb(read(os.path.join(folder, name)))
        if image is not None:
            images[name] = image
    if not images:
        return None, None, []
    width = max([SHEET_WIDTH] + [image.width for image in images.values()])
    x = y = row = 0
    places = []
    for name, image in images.items():
        if x + image.width > width:
            x, y, row = 0, y + row, 0
        places.append((name, x, y))
        x += image.width
        row = max(row, image.height)
    sheet = Image.new("RGB", (width, y + row))
    for name, x, y in places:
        sheet.paste(images[name], (x, y))
    buffer = io.BytesIO()
    # exact: keep every pixel's value as it is; method 6 and quality 100 are
    # lossless WebP's strongest search.
    sheet.save(buffer, "WEBP", lossless=True, quality=100, method=6, exact=True)
    data = buffer.getvalue()
    decoded = Image.open(io.BytesIO(data))
    decoded.load()
    if decoded.size != sheet.size:
        fail("the portraits' sheet decodes at %s, not %s" % (decoded.size, sheet.size))
    decoded = decoded.convert("RGB")
    table = []
    for name, x, y in places:
        image = images[name]
        cut = decoded.crop((x, y, x + image.width, y + image.height)).tobytes()
        if cut != image.tobytes():
            fail("%s cut from the portraits' sheet is not the file's pixels" % name)
        table.append([name, x, y, image.width, image.height, hashlib.sha256(cut).hexdigest()])
    return data, list(sheet.size), table


def source_folders(program):
    """zlib's and libpng's source folders, as the build was configured."""
    try:
        with open(os.path.join(program, "CMakeCache.txt"), encoding="utf-8") as f:
            cache = f.read()
    except OSError as e:
        fail("no CMake cache in %s: %s" % (program, e))
    folders = []
    for variable in ("ZLIB_SOURCE", "PNG_SOURCE"):
        found = re.search(r"^%s:\w+=(.*)$" % variable, cache, re.M)
        if not found or not os.path.isdir(found.group(1)):
            fail("%s's CMake cache gives no %s" % (program, variable))
        folders.append(found.group(1))
    return folders


def zlib_notice(folder):
    """zlib's licence: its LICENSE, or its README's copyright notice in
    versions without one."""
    path = os.path.join(folder, "LICENSE")
    if os.path.isfile(path):
        return read(path).decode("utf-8", "replace")
    readme = read(os.path.join(folder, "README")).decode("utf-8", "replace")
    at = readme.find("Copyright notice:")
    if at < 0:
        fail("zlib's README in %s has no copyright notice" % folder)
    return readme[at:]


def debian_licence(name):
    """The game's own licence, from debian/copyright."""
    text = read(os.path.join(TOP, "debian", "copyright")).decode("utf-8")
    holder = re.search(r"^Files: \*\nCopyright: (.*)$", text, re.M).group(1)
    body = re.search(r"^License: %s\n((?: .*\n)+)" % re.escape(name), text, re.M).group(1)
    lines = [line[1:] if line != " ." else "" for line in body.splitlines()]
    return "Copyright %s\n\n%s\n" % (holder, "\n".join(lines))


def licences(program):
    zlib, png = source_folders(program)
    parts = [
        ("Tellwick (the game: tellwick.*.js, tellwick.*.wasm, portraits.*, the page)",
         debian_licence("Expat")),
        ("zlib (in tellwick.*.wasm)", zlib_notice(zlib)),
        ("libpng (in tellwick.*.wasm)", read(os.path.join(png, "LICENSE")).decode("utf-8")),
        ("freeglut's Roman stroke font table (in tellwick.*.wasm)",
         read(os.path.join(TOP, "third_party", "freeglut", "COPYING")).decode("utf-8")),
        ("Emscripten's runtime and system libraries (in tellwick.*.js and tellwick.*.wasm), "
         "as Debian's emscripten package gives their notices",
         read(EMSCRIPTEN_COPYRIGHT).decode("utf-8")),
    ]
    text = "The browser edition of Tellwick ships the following, under these licences.\n"
    for title, notice in parts:
        text += "\n%s\n%s\n\n%s\n" % ("=" * 78, title, notice.strip("\n"))
    return text.encode("utf-8")


def main():
    if len(sys.argv) != 4:
        fail("usage: site.py PROGRAM_FOLDER PORTRAIT_FOLDER OUTPUT_FOLDER")
    program, portraits, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    pack, table = pack_portraits(portraits)
    sheet, sheet_size, on_sheet = sheet_of(portraits)
    files = {}  # name on the site -> bytes
    downloads = {}  # the loader's name -> name on the site
    for name, data in (("tellwick.js", read(os.path.join(program, "tellwick.js"))),
                       ("tellwick.wasm", read(os.path.join(program, "tellwick.wasm"))),
                       ("portraits.webp", sheet),
                       ("portraits.data", pack)):
        if data is None:
            continue
        downloads[name] = hashed_name(name, data)
        files[downloads[name]] = data
    for name in STATIC:
        files[name] = read(os.path.join(SITE, name))
    files["licences.txt"] = licences(program)
    page = read(os.path.join(SITE, "index.html")).decode("utf-8")
    # The page's parts: its scripts but the loader, in the order it names
    # them, which is the order the loader starts them in.
    parts = [name for name in re.findall(r'<script src="/\*([\w.]+)\*/">', page)
             if name != "loader.js"]
    worker = read(os.path.join(SITE, "sw.js")).decode("utf-8")

    # The version: every file of the site, and the page and the worker as
    # written before it goes in.
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + files[name] + b"\0")
    for name in ["loader.js"] + parts + ["page.css"]:
        digest.update(read(os.path.join(SITE, name)))
    digest.update(page.encode() + worker.encode())
    version = digest.hexdigest()[:16]

    own = {name: read(os.path.join(SITE, name)) for name in parts + ["page.css"]}
    site = {
        "files": downloads,
        "sizes": {downloads[name]: len(files[downloads[name]]) for name in downloads},
        "integrity": {"tellwick.js": integrity(files[downloads["tellwick.js"]])},
        "sha256": {downloads[name]: hashlib.sha256(files[downloads[name]]).hexdigest()
                   for name in ("portraits.webp", "portraits.data") if name in downloads},
        "portraits": table,
        "sheet": sheet_size and {"size": sheet_size, "portraits": on_sheet},
        "parts": [hashed_name(name, own[name]) for name in parts],
        "version": version,
    }
    loader = read(os.path.join(SITE, "loader.js")).decode("utf-8")
    own["loader.js"] = fill(loader, "/*SITE*/null",
                            json.dumps(site, sort_keys=True, separators=(",", ":")),
                            "web/site/loader.js").encode("utf-8")
    for name in sorted(own):
        named = hashed_name(name, own[name])
        files[named] = own[name]
        page = fill(page, "/*%s*/" % name, named, "web/site/index.html")
    files["index.html"] = page.encode("utf-8")

    # What the worker keeps: every file but the worker itself, each with its
    # size and SHA-256; and the page, with the names of the files it must
    # hold (hosts rewrite pages: its bytes are not checked). Not the pack
    # while the sheet holds every portrait: the page asks for it only where
    # the sheet cannot be read back exactly.
    spare = downloads["portraits.data"] if len(on_sheet) == len(table) else None
    kept = []
    for name in sorted(files):
        if name == spare:
            continue
        if name == "index.html":
            kept.append({"url": name, "names": sorted(
                hashed_name(own_name, own[own_name]) for own_name in own)})
        else:
            kept.append({"url": name, "size": len(files[name]),
                         "sha256": hashlib.sha256(files[name]).hexdigest()})
    worker = fill(worker, "/*VERSION*/''", json.dumps(version), "web/site/sw.js")
    worker = fill(worker, "/*FILES*/[]", json.dumps(kept, sort_keys=True, separators=(",", ":")),
                  "web/site/sw.js")
    files["sw.js"] = worker.encode("utf-8")
    # For whoever unzips the site: not the page's, so the worker keeps it
    # not and the version stays the build's.
    files["README.txt"] = read(os.path.join(HERE, "README.txt"))
    for name in sorted(files):
        if len(files[name]) >= PRECOMPRESS_FROM and not name.endswith(PICTURES):
            files[name + ".gz"], files[name + ".br"] = precompressed(files[name])
    for name, data in files.items():
        write(out, name, data)


if __name__ == "__main__":
    main()
