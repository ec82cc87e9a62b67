#!/usr/bin/python3
"""Zips a folder so that the zip depends on the files' names and bytes alone.

    tools/lib/zipfolder.py FOLDER ZIP EPOCH [PREFIX]

Every file under FOLDER, by its path below FOLDER (with PREFIX in front,
e.g. "tellwick-1.0.0-web/"), in name order; each dated EPOCH (seconds, read
as UTC, as a zip's times have no zone; no earlier than 1980, where a zip's
times begin), with the permissions of a plain file, rw-r--r--, whatever it
has on disk; compressed at zlib's level 9. No entries for the folders.
"""
import os
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: tools/lib/zipfolder.py FOLDER ZIP EPOCH [PREFIX]")
    folder, target, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    prefix = sys.argv[4] if len(sys.argv) == 5 else ""
    stamp = time.gmtime(max(epoch, ZIP_EPOCH))[:6]
    names = sorted(
        os.path.relpath(os.path.join(root, name), folder)
        for root, _, files in os.walk(folder)
        for name in files)
    if not names:
        sys.exit("tools/lib/zipfolder.py: %s holds no files" % folder)
    with zipfile.ZipFile(target, "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(prefix + name, stamp)
            entry.create_system = 3  # the permissions below are Unix's
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)


if __name__ == "__main__":
    main()
