#!/usr/bin/python3
"""The game built for another architecture draws the amd64 game's picture.

The title, avatar and game screens and a solved round at 800 x 600, drawn
by the architecture's game under its emulator (with that architecture's
Mesa) and by the amd64 game, both with the fixed clock and dice of the
browser's picture test (tests/web/same_picture.py, whose steps and
comparison this takes). Each picture is read two ways: as OpenGL holds the
frame (glReadPixels, by frame_dump.c preloaded into both games) and as the X
server shows the window (xshot, built here for this machine). The window
icons (_NET_WM_ICON) must be equal, value for value.

What the X server shows depends on more than the game: on a little-endian
X server, big-endian s390x's Mesa under qemu shows every program with red
and green swapped and the pixel's fourth byte (0) for blue. A plain GLUT program clearing its
window to one colour (clear_colour.c, built for the architecture) tells
which: where it shows its colour, the architecture's window must match the
amd64 window; where it shows the swap, the window must show the
architecture's own frame with that same swap, and the test says so.

Usage: same_picture.py REFERENCE_BIN BIN FRAME_DUMP FIXED_CHANCE CLEAR_COLOUR
       DATA_DIR EMULATOR...
(BIN, FRAME_DUMP, FIXED_CHANCE and CLEAR_COLOUR built for the architecture
and run by EMULATOR; DISPLAY must name an X server; the pictures are kept in
TELLWICK_ARTIFACTS)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TESTS, "web"))
from PIL import Image, ImageChops  # noqa: E402
from same_picture import (FIXED_TIME, LIMIT, THRESHOLDS, Desktop, differing,  # noqa: E402
                          play, same, won)

CLEAR = (51, 102, 153)  # clear_colour.c's colour
# How the X server shows it where the architecture's pixels reach it with
# their bytes reversed: red and green swapped, and for blue the pixel's
# fourth byte, whatever Mesa leaves there (any value).
SWAPPED = (102, 51)
# The emulated game takes several seconds to its first frame and answers
# each input more slowly than the amd64 game: seconds it may take, as the
# end-to-end scripts' waits grow with TELLWICK_WAIT_SCALE.
PATIENCE = 20 * int(os.environ.get("TELLWICK_WAIT_SCALE", "6"))


def skip(reason):
    print("SKIPPED: %s" % reason)
    sys.exit(77)


def fail(message):
    raise SystemExit("FAIL same_picture: %s" % message)


def read_frame(path):
    with open(path, "rb") as frame:
        kind, width, height = frame.readline().split()
        if kind != b"RGBA":
            fail("%s is no frame" % path)
        return Image.frombytes("RGBA", (int(width), int(height)), frame.read())


def red_green(picture, swap=False):
    """Red and green alone (blue black), swapped if asked: all that such an
    X server shows of a frame, whose blue it takes from the pixel's fourth
    byte, which OpenGL does not read back."""
    red, green = picture.convert("RGB").split()[:2]
    if swap:
        red, green = green, red
    return Image.merge("RGB", (red, green, Image.new("L", picture.size, 0)))


def apart(a, b):
    """The share (percent) of pixels with a channel more than LIMIT apart."""
    if a.size != b.size:
        return 100.0
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    mask = diff.point(lambda v: 255 if v > LIMIT else 0).convert("L")
    mask = mask.point(lambda v: 255 if v else 0)
    return 100.0 * sum(1 for v in mask.getdata() if v) / (a.size[0] * a.size[1])


def find_window(process, name, limit):
    deadline = time.time() + limit
    while time.time() < deadline and process.poll() is None:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True, text=True)
        window = found.stdout.split("\n")[0].strip()
        if window:
            return window
        time.sleep(0.2)
    fail("no window '%s' showed (the program %s)" % (
        name, "ended" if process.poll() is not None else "is still running"))


def rasterizer(emulator):
    """The emulator's -E settings that choose Mesa's rasterizer."""
    return [value for option, value in zip(emulator, emulator[1:])
            if option == "-E" and value.startswith("GALLIUM_DRIVER=")]


class Game(Desktop):
    """A game in an 800 x 600 window, the fixed dice and frame_dump.c
    preloaded: started as COMMAND, with ENV for the game alone."""

    def __init__(self, command, env, xshot, data, work, name, references=None):
        self.references = references
        self.xshot = xshot
        self.grabbed = os.path.join(work, "grab-%s.png" % name)
        self.frame = os.path.join(work, "frame-%s" % name)
        self.process = subprocess.Popen(command + ["0", "window"], cwd=data, env=env,
                                        stderr=subprocess.DEVNULL)
        try:
            self.window = find_window(self.process, "^Tellwick$", PATIENCE)
            self.settle(ready=lambda picture: picture.getbbox() is not None,
                        what="the title screen")
        except BaseException:
            self.close()
            raise
        self.frames = {}

    def settle(self, before=None, ready=None, what="a steady picture"):
        """As the desktop's, with the emulator's patience."""
        deadline = time.time() + PATIENCE
        last, held = None, 0
        while time.time() < deadline:
            picture = self.grab()
            if (before is not None and same(picture, before)) or (ready and not ready(picture)):
                last, held = None, 0
                continue
            held = held + 1 if last is not None and same(picture, last) else 0
            if held == 2:
                return picture
            last = picture
        fail("the window never showed %s" % what)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        # Judged on the frame: the window's colours may be swapped.
        self.settle(ready=lambda _: won(read_frame(self.frame).convert("RGB")),
                    what="the round solved and won (the player's name cyan)")

    def shot(self, path):
        name = os.path.basename(path).rsplit("-", 1)[1][:-len(".png")]
        # The emulated game may take seconds to load and paint a screen,
        # and shows what it did meanwhile: each picture is taken once its
        # frame shows what the amd64 game showed, or after PATIENCE seconds,
        # so a difference that stays fails.
        if self.references is not None:
            deadline = time.time() + PATIENCE
            while time.time() < deadline:
                try:
                    if apart(read_frame(self.frame), self.references[name]) <= THRESHOLDS[name]:
                        break
                except (OSError, ValueError):
                    pass
                time.sleep(1)
        picture = self.settle()
        picture.save(path)
        # The frame the window shows is the last one swapped.
        frame = read_frame(self.frame)
        frame.save(path[:-len(".png")] + "-gl.png")
        self.frames[name] = frame
        return picture

    def icon(self):
        shown = subprocess.run(["xprop", "-id", self.window, "-notype", "-f", "_NET_WM_ICON",
                                "32c", "_NET_WM_ICON"], capture_output=True, text=True)
        return shown.stdout.split("=", 1)[-1].replace(" ", "").strip()


def main():
    if len(sys.argv) < 8:
        sys.exit(__doc__)
    reference, binary, frame_dump, fixed_chance, clear_colour, data = sys.argv[1:7]
    emulator = sys.argv[7:]
    artifacts = os.environ.get("TELLWICK_ARTIFACTS", "/tmp/tellwick-test-artifacts")
    if not os.environ.get("DISPLAY"):
        skip("no X display")
    if not os.access(reference, os.X_OK):
        skip("no amd64 game at %s to compare with (tools/cross builds it)" % reference)
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        # This machine's xshot and shims, for the amd64 game and the X server.
        xshot = os.path.join(work, "xshot")
        subprocess.run(["c++", "-O2", os.path.join(TESTS, "support", "xshot.cpp"), "-o", xshot,
                        "-lX11", "-lpng"], check=True)
        shims = []
        for source, flags in (("lib/fixed_chance.c", ["-DFIXED_TIME=%d" % FIXED_TIME]),
                              ("cross/frame_dump.c", [])):
            shim = os.path.join(work, os.path.basename(source)[:-2] + ".so")
            subprocess.run(["cc", "-shared", "-fPIC", "-O2"] + flags +
                           [os.path.join(TESTS, source), "-o", shim], check=True)
            shims.append(shim)

        # What the X server makes of the architecture's plain GLUT window.
        clear = subprocess.Popen(emulator + [clear_colour], stderr=subprocess.DEVNULL)
        try:
            window = find_window(clear, "^Clear colour$", PATIENCE)
            shown = None
            deadline = time.time() + PATIENCE
            while time.time() < deadline:
                pixel = subprocess.run([xshot, window, "--pixel", "100", "50"],
                                       capture_output=True, text=True).stdout.split()
                if len(pixel) == 3 and pixel != ["0", "0", "0"]:
                    shown = tuple(int(c) for c in pixel)
                    break
                time.sleep(0.5)
        finally:
            clear.kill()
            clear.wait()
        near = lambda a, b: a is not None and all(abs(x - y) <= 3 for x, y in zip(a, b))
        if near(shown, CLEAR):
            swap = None
        elif near(shown, SWAPPED):
            swap = True
            print("A plain GLUT program cleared to %s shows as %s on this X server: red and "
                  "green swapped, the pixel's fourth byte for blue, for every program of this "
                  "architecture (its Mesa under the emulator), not the game's doing" %
                  (CLEAR, shown))
        else:
            fail("the plain GLUT program cleared to %s shows as %s" % (CLEAR, shown))

        env = dict(os.environ, LD_PRELOAD=":".join(shims),
                   TELLWICK_FRAME=os.path.join(work, "frame-amd64"))
        # The amd64 game draws with the rasterizer the architecture's game
        # is given (softpipe for the 32-bit ones): amd64's own softpipe and
        # llvmpipe draw up to 0.3 % of the pixels apart, over the threshold.
        for setting in rasterizer(emulator):
            name, value = setting.split("=", 1)
            env[name] = value
            print("The amd64 game draws with %s too, as the architecture's does" % setting)
        game = Game([reference], env, xshot, data, work, "amd64")
        try:
            amd64 = play(game, artifacts, "cross-amd64")
            amd64_frames, amd64_icon = game.frames, game.icon()
        finally:
            game.close()
        # The emulator hands its -E settings to the game alone.
        target = emulator + ["-E", "LD_PRELOAD=%s:%s" % (fixed_chance, frame_dump),
                             "-E", "TELLWICK_FRAME=%s" % os.path.join(work, "frame-target"),
                             binary]
        game = Game(target, dict(os.environ), xshot, data, work, "target", amd64_frames)
        try:
            pictures = play(game, artifacts, "cross-target")
            frames, icon = game.frames, game.icon()
        finally:
            game.close()

        failures = []
        if not icon or icon != amd64_icon:
            failures.append("the window icons differ (%d and %d characters of _NET_WM_ICON)" %
                            (len(icon), len(amd64_icon)))
        for screen, threshold in THRESHOLDS.items():
            path = os.path.join(artifacts, "cross-%s-%%s.png" % screen)
            gl = differing(frames[screen].convert("RGB"), amd64_frames[screen].convert("RGB"),
                           path % "gl-differing")
            if swap is not None:
                shown_as = "its own frame's red and green swapped"
                x = differing(red_green(pictures[screen]), red_green(frames[screen], swap=True),
                              path % "x-differing")
            else:
                shown_as = "the amd64 window"
                x = differing(pictures[screen], amd64[screen], path % "x-differing")
            print("%s: %.2f %% of glReadPixels' pixels differ from amd64's, %.2f %% of the "
                  "window's from %s (a channel more than %d apart; at most %.2f %%)" %
                  (screen, gl, x, shown_as, LIMIT, threshold))
            if gl > threshold:
                failures.append("%s: glReadPixels %.2f %% apart" % (screen, gl))
            if x > threshold:
                failures.append("%s: the window %.2f %% apart from %s" % (screen, x, shown_as))
        if failures:
            fail("; ".join(failures) + " (pictures in %s)" % artifacts)
        print("PASS same_picture")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
