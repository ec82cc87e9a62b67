#!/usr/bin/python3
"""The Windows game draws the Linux game's picture: the title, avatar and
game screens and a solved round at 800 x 600, drawn by the Linux game under
X (Mesa) and by the Windows exe under Wine (Wine's OpenGL over the same
Mesa), both with the fixed clock and dice of the browser's picture test
(tests/web/same_picture.py, whose steps and comparison this takes), so they
show the same secret, moves and verdicts. The Windows side is a test build
of the exe linking those three functions (tests/lib/fixed_chance.c), put in
the unpacked zip's folder in the exe's place.

Prints, per screen, the share of pixels with a channel more than 10 %
apart, and fails above the threshold. Keeps both pictures and a map of the
differing pixels in the artifacts folder.

Environment: as the other Windows tests (tests/windows/CMakeLists.txt)."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
from same_picture import Desktop, differing, play  # noqa: E402

# Measured shares (percent): 0.00, 0.00, 0.01 and 0.01. Both draw with
# Mesa's llvmpipe, so the pictures are the same but for the odd stroke pixel.
THRESHOLDS = {"title": 0.1, "avatars": 0.1, "game": 0.1, "solved": 0.1}


def skip(reason):
    print("SKIPPED: %s" % reason)
    sys.exit(77)


class WindowsGame(Desktop):
    """The Windows exe under Wine in an 800 x 600 window, driven with xdotool
    as the Linux game is. Each picture is taken once it shows what the
    Linux game showed, or after 20 seconds (Wine answers input at its own
    pace), so a difference that stays fails."""

    def __init__(self, exe, xshot, references, work):
        self.xshot = xshot
        self.references = references
        self.work = work
        self.grabbed = os.path.join(work, "grab-windows.png")
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        self.process = subprocess.Popen([os.environ["WINE"], exe, "0", "window"], cwd=elsewhere,
                                        stderr=subprocess.DEVNULL)
        # A game left running would hold the test's output open until its
        # time runs out: on any failure here, it ends first.
        try:
            deadline = time.time() + 60
            self.window = ""
            while not self.window:
                if time.time() > deadline or self.process.poll() is not None:
                    raise SystemExit("FAIL same_picture: the Windows game opened no window")
                found = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--name", "^Tellwick$"],
                    capture_output=True, text=True)
                self.window = found.stdout.split("\n")[0].strip()
                time.sleep(0.1)
            self.settle(ready=lambda picture: picture.getbbox() is not None,
                        what="the title screen")
            # Wine gives keys to the active window: a click where there is no
            # button makes it so, and changes nothing on the screen.
            self.move(790, 8)
            subprocess.run(["xdotool", "click", "1"], check=True)
        except BaseException:
            self.close()
            raise

    def shot(self, path):
        name = os.path.basename(path).rsplit("-", 1)[1][:-len(".png")]
        reference = self.references[name]
        deadline = time.time() + 20
        scratch = os.path.join(self.work, "map.png")
        while True:
            image = Desktop.shot(self, path)
            if differing(reference, image, scratch) <= THRESHOLDS[name] or time.time() > deadline:
                return image
            time.sleep(0.2)


def main():
    env = os.environ
    if not env.get("DISPLAY"):
        skip("no X display (tools/test starts one)")
    for program in (env["XSHOT_BIN"], env["TELLWICK_LINUX_BIN"]):
        if not os.access(program, os.X_OK):
            skip("no %s (build the Linux tests first: tools/test does)" % program)
    zips = glob.glob(os.path.join(env["TELLWICK_WINDOWS_OUT"], "tellwick-*-windows-x86_64.zip"))
    if not zips:
        skip("no zip in %s: run tools/windows first" % env["TELLWICK_WINDOWS_OUT"])
    artifacts = env.get("TELLWICK_ARTIFACTS", "/tmp/tellwick-test-artifacts")
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tellwick-windows-same-")
    failed = False
    try:
        with zipfile.ZipFile(zips[0]) as archive:
            archive.extractall(work)
        exe = os.path.join(work, "Tellwick", "tellwick.exe")
        shutil.copyfile(env["TELLWICK_FIXED_CHANCE_EXE"], exe)
        linux = Desktop(env["TELLWICK_LINUX_BIN"], env["XSHOT_BIN"], env["TELLWICK_DATA_DIR"], work)
        try:
            desk = play(linux, artifacts, "windows-same-linux")
        finally:
            linux.close()
        windows = WindowsGame(exe, env["XSHOT_BIN"], desk, work)
        try:
            win = play(windows, artifacts, "windows-same-windows")
        finally:
            windows.close()
        for name, limit in THRESHOLDS.items():
            share = differing(desk[name], win[name],
                              os.path.join(artifacts, "windows-same-diff-%s.png" % name))
            verdict = "ok  " if share <= limit else "FAIL"
            failed = failed or share > limit
            print("%s %-8s %5.2f %% of pixels differ by more than 10 %% (at most %.1f %%)"
                  % (verdict, name, share, limit))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("same_picture: %s" % ("FAILED" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
