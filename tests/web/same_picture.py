#!/usr/bin/python3
"""The browser edition draws the desktop's picture: at 800 x 600, the title
screen, the avatar screen, the game screen before a guess and a solved round
with a fixed secret, rendered by the desktop game under X (Mesa) and by the
browser edition in headless Chromium, compared pixel by pixel. Both run with
the same clock and the same dice (tests/lib/fixed_chance.c on the desktop,
a fixed Date.now in the page), so they show the same numbers and verdicts.

Prints, per screen, the share of pixels with a channel more than 10 % apart,
and fails above that screen's threshold, or when either edition's round is
not solved (the player, who guesses the secret at once, wins it: the name in
the player's panel turns cyan). Keeps both pictures and a map of
the differing pixels in the artifacts folder.

Then the solved round's strokes at the pixel ratios of screens (1, 1.5, 2,
2.625, 3 and 4): the page's canvas is 224 x 168 page pixels, and the desktop
window as many pixels as its drawing buffer. The page draws its strokes two
page pixels wide, the desktop two screen pixels: the desktop's lettering,
widened by a disc of the difference (ratio - 1 pixels), is what a clean
stroke of the page's width looks like. A tick pixel is one where the two
disagree away from any edge: more than 10 % darker in the page where the
widened desktop lettering is lit all around (a notch across a stroke's
edge, a seam at a join), or more than a quarter lit in the page where it
is dark two pixels around (the corners of an i's dot drawn as an x). Fails
on any tick pixel. (The page's strokes drawn as separate segments, as they
were, made 16, 227, 762 and 3198 at 2, 2.625, 3 and 4.)

Usage: same_picture.py WEB_FOLDER TELLWICK_BIN XSHOT_BIN DATA_DIR [ARTIFACTS]
(DISPLAY must name an X server)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# The test library is imported from the source tree: no __pycache__ there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webgame import Browser, Cases, Game, Server  # noqa: E402
from PIL import Image, ImageChops, ImageFilter  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The picture tests' one source of the fixed clock and dice.
FIXED_CHANCE = os.path.join(os.path.dirname(HERE), "lib", "fixed_chance.c")
FIXED_TIME = 1767225600  # 2026-01-01
SECRET = "77"  # what the fixed dice make the round's secret
PLAYER = (474, 296)  # Gothic Girl on the avatar screen
ASIDE = (790, 8)  # where the pointer rests: over no widget
# Measured shares (percent): 0.00, 0.00, 0.01 and 0.01 (a few stroke edges
# where the two rasterizers round differently; no channel of the title or
# avatar screens more than 14 apart). With the general GL emulation, strokes
# drawn three times with hard edges, they were 0.99, 1.00, 2.13 and 2.48.
THRESHOLDS = {"title": 0.1, "avatars": 0.1, "game": 0.1, "solved": 0.1}
LIMIT = 255 * 10 // 100  # a channel more than 10 % apart
# Where the player's name stands in its panel, in picture pixels (rows from
# the top): white until the player wins a round, then cyan.
PLAYER_NAME = (148, 20, 298, 60)
# The canvas's page pixels for the strokes' comparison (the drawing buffer a
# whole number of pixels at each ratio), and the ratios.
STROKES_CANVAS = (224, 168)
RATIOS = (1, 1.5, 2, 2.625, 3, 4)
# What is not white lettering on black on the solved screen, in picture
# pixels (rows from the top): the portraits, the guess field and Reset, Back.
NOT_LETTERING = [(0, 0, 140, 600), (395, 105, 625, 155), (295, 545, 505, 585)]


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def won(picture):
    """Whether the player's name is cyan: solved and won."""
    cyan = sum(1 for r, g, b in picture.crop(PLAYER_NAME).getdata()
               if r < 100 and g > 200 and b > 200)
    return cyan >= 20


class Desktop:
    """The desktop game in an 800 x 600 window, driven with xdotool."""

    def __init__(self, binary, xshot, data, work):
        shim = os.path.join(work, "fixed_chance.so")
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-DFIXED_TIME=%d" % FIXED_TIME,
                        FIXED_CHANCE, "-o", shim], check=True)
        env = dict(os.environ, LD_PRELOAD=shim)
        self.xshot = xshot
        self.grabbed = os.path.join(work, "grab.png")
        self.process = subprocess.Popen([binary, "0", "window"], cwd=data, env=env,
                                        stderr=subprocess.DEVNULL)
        deadline = time.time() + 15
        self.window = ""
        while not self.window:
            if time.time() > deadline or self.process.poll() is not None:
                raise SystemExit("FAIL same_picture: the desktop game opened no window")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tellwick$"],
                                   capture_output=True, text=True)
            self.window = found.stdout.split("\n")[0].strip()
            time.sleep(0.1)
        self.settle(ready=lambda picture: picture.getbbox() is not None, what="the title screen")

    def grab(self):
        subprocess.run([self.xshot, self.window, self.grabbed], check=True)
        return Image.open(self.grabbed).convert("RGB")

    def settle(self, before=None, ready=None, what="a steady picture"):
        """Waits on the window, not on a clock: until it shows the same
        picture three grabs in a row, one that differs from before (the
        picture before an input that changes it) and that ready accepts."""
        deadline = time.time() + 20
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
        raise SystemExit("FAIL same_picture: the desktop game's window never showed %s" % what)

    def move(self, vx, vy):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(vx), str(600 - vy)],
                       check=True)
        return self.settle()

    def click(self, vx, vy):
        before = self.move(vx, vy)
        subprocess.run(["xdotool", "click", "1"], check=True)
        self.settle(before, what="a change after the click")

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        # The secret typed: the round ends, and the player has won it.
        self.settle(ready=won, what="the round solved and won (the player's name cyan)")

    def shot(self, path):
        picture = self.settle()
        picture.save(path)
        return picture

    def sized(self, width, height):
        """The picture in a window of width x height pixels."""
        subprocess.run(["xdotool", "windowsize", self.window, str(width), str(height)],
                       check=True)
        return self.settle(ready=lambda picture: picture.size == (width, height),
                           what="the window at %d x %d" % (width, height))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


class Page:
    """The browser edition in a page whose canvas is 800 x 600 pixels."""

    def __init__(self, url):
        self.browser = Browser(800, 632)
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                         source="Date.now = function() { return %d000; };" % FIXED_TIME)
        game = Game(self.browser, url)
        if game.ended() is not None:
            raise SystemExit("FAIL same_picture: the page ended the game at its start")
        self.box = game.driver.execute_script(
            "var r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")

    def move(self, vx, vy):
        left, top, width, height = self.box
        self.point = (left + (vx + 0.5) * width / 800.0, top + (600 - vy + 0.5) * height / 600.0)
        self.browser.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=self.point[0],
                         y=self.point[1])
        self.browser.frames(2)

    def click(self, vx, vy):
        self.move(vx, vy)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=self.point[0],
                             y=self.point[1], button="left", clickCount=1)
        self.browser.frames(2)

    def type(self, text):
        for c in text:
            self.browser.cdp("Input.dispatchKeyEvent", type="keyDown", text=c, key=c,
                             windowsVirtualKeyCode=ord(c))
            self.browser.cdp("Input.dispatchKeyEvent", type="keyUp", key=c,
                             windowsVirtualKeyCode=ord(c))
        self.browser.cdp("Input.dispatchKeyEvent", type="keyDown", key="Enter", text="\r",
                         windowsVirtualKeyCode=13)
        self.browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="Enter",
                         windowsVirtualKeyCode=13)
        self.browser.frames(3)

    def shot(self, path):
        left, top, width, height = self.box
        image = self.browser.screenshot().crop(
            (int(left), int(top), int(left + width), int(top + height)))
        image.save(path)
        return image

    def at_ratio(self, ratio):
        """The canvas at STROKES_CANVAS page pixels and the pixel ratio, as
        the screen shows it, and its drawing buffer's size."""
        width, height = STROKES_CANVAS
        self.browser.resize(width, height + 32, ratio)
        buffer = (round(width * ratio), round(height * ratio))
        # An emulated ratio alone tells the page nothing (a window moved to
        # another screen does): told as a resize.
        self.browser.driver.execute_script("window.dispatchEvent(new Event('resize'));")
        deadline = time.time() + 10
        while time.time() < deadline and self.browser.driver.execute_script(
                "var c = document.getElementById('canvas'); return [c.width, c.height];"
        ) != list(buffer):
            time.sleep(0.05)
        self.browser.frames(3)
        box = self.browser.driver.execute_script(
            "var r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        left, top = round(box[0] * ratio), round(box[1] * ratio)
        return self.browser.screenshot().crop(
            (left, top, left + buffer[0], top + buffer[1])), buffer

    def close(self):
        self.browser.close()


def play(edition, shots, prefix):
    """The four screens, in the same steps for both editions."""
    pictures = {}
    edition.move(*ASIDE)
    pictures["title"] = edition.shot(os.path.join(shots, prefix + "-title.png"))
    edition.click(400, 350)
    edition.move(*ASIDE)
    pictures["avatars"] = edition.shot(os.path.join(shots, prefix + "-avatars.png"))
    edition.click(*PLAYER)
    edition.move(*ASIDE)
    pictures["game"] = edition.shot(os.path.join(shots, prefix + "-game.png"))
    edition.click(450, 470)
    edition.type(SECRET)
    edition.move(*ASIDE)
    pictures["solved"] = edition.shot(os.path.join(shots, prefix + "-solved.png"))
    return pictures


def differing(a, b, map_path):
    """The share (percent) of pixels with a channel more than LIMIT apart."""
    if a.size != b.size:
        return 100.0
    diff = ImageChops.difference(a, b)
    channels = [c.point(lambda v: 255 if v > LIMIT else 0) for c in diff.split()]
    mask = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    mask.save(map_path)
    count = sum(1 for v in mask.getdata() if v)
    return 100.0 * count / (a.size[0] * a.size[1])


def widened(picture, radius):
    """The picture's light parts widened by a disc of radius pixels."""
    grey = picture.convert("L")
    reach = int(radius)
    padded = Image.new("L", (grey.width + 2 * reach, grey.height + 2 * reach))
    padded.paste(grey, (reach, reach))
    result = grey
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            if (dx or dy) and dx * dx + dy * dy <= radius * radius + 1e-6:
                shifted = padded.crop((reach - dx, reach - dy, reach - dx + grey.width,
                                       reach - dy + grey.height))
                result = ImageChops.lighter(result, shifted)
    return result


def tick_pixels(page, desktop, ratio, map_path):
    """The tick pixels of the page's lettering against the desktop's widened
    by ratio - 1 pixels, and the lettering's lit pixels (see the top)."""
    reference = widened(desktop, ratio - 1)
    seen = page.convert("L")
    lit_around = reference.filter(ImageFilter.MinFilter(3))
    dark_around = reference.filter(ImageFilter.MaxFilter(5))
    width, height = seen.size
    lettering = Image.new("L", seen.size, 255)
    for x0, y0, x1, y1 in NOT_LETTERING:
        lettering.paste(0, (x0 * width // 800, y0 * height // 600,
                            -(-x1 * width // 800), -(-y1 * height // 600)))
    # Where the picture's edge cuts a stroke, the desktop's narrower one may be
    # cut away whole: not compared.
    edge = int(ratio) + 2
    lettering.paste(0, (0, 0, width, edge))
    lettering.paste(0, (0, height - edge, width, height))
    lettering.paste(0, (0, 0, edge, height))
    lettering.paste(0, (width - edge, 0, width, height))

    def where(image, test):
        return image.point(lambda v: 255 if test(v) else 0)
    inside = ImageChops.multiply(where(lit_around, lambda v: v >= 230), lettering)
    outside = ImageChops.multiply(where(dark_around, lambda v: v <= 25), lettering)
    ticks = ImageChops.lighter(ImageChops.multiply(inside, where(seen, lambda v: v < 230)),
                               ImageChops.multiply(outside, where(seen, lambda v: v > 64)))
    count = ticks.histogram()[255]
    lit = inside.histogram()[255]
    ticks.save(map_path)
    return count, lit


def strokes(desktop, page, artifacts):
    """The solved screen at each ratio, in both editions: (ratio, ticks,
    lit pixels, the buffer's size) for each."""
    pages = {ratio: page.at_ratio(ratio) for ratio in RATIOS}
    found = []
    for ratio in RATIOS:
        picture, size = pages[ratio]
        name = ("%g" % ratio).replace(".", "_")
        picture.save(os.path.join(artifacts, "strokes-web-%s.png" % name))
        desk = desktop.sized(*size)
        desk.save(os.path.join(artifacts, "strokes-desktop-%s.png" % name))
        ticks, lit = tick_pixels(picture, desk, ratio,
                                 os.path.join(artifacts, "strokes-ticks-%s.png" % name))
        found.append((ratio, ticks, lit, size))
    return found


def main():
    web, binary, xshot, data = (os.path.abspath(a) for a in sys.argv[1:5])
    artifacts = os.path.abspath(sys.argv[5] if len(sys.argv) > 5 else tempfile.mkdtemp())
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tellwick-same-")
    server = Server(web)
    cases = Cases("same_picture")
    try:
        desktop = Desktop(binary, xshot, data, work)
        page = None
        try:
            desk = play(desktop, artifacts, "same-desktop")
            page = Page(server.url)
            browser = play(page, artifacts, "same-web")
            ticks = strokes(desktop, page, artifacts)
        finally:
            desktop.close()
            if page:
                page.close()
        for edition, pictures in (("desktop", desk), ("browser", browser)):
            if won(pictures["game"]) or not won(pictures["solved"]):
                cases.fail("the %s edition's round" % edition,
                           "the player's name is %s before the guess and %s after it (white,"
                           " then cyan when the round is won)" % (
                               "cyan" if won(pictures["game"]) else "white",
                               "cyan" if won(pictures["solved"]) else "white"))
        for name, limit in THRESHOLDS.items():
            share = differing(desk[name], browser[name],
                              os.path.join(artifacts, "same-diff-%s.png" % name))
            said = "%5.2f %% of pixels differ by more than 10 %% (at most %.1f %%)" % (share, limit)
            if share <= limit:
                cases.ok("%-8s" % name, said)
            else:
                cases.fail(name, said)
        for ratio, count, lit, size in ticks:
            name = "strokes at %g" % ratio
            said = "%d tick pixels in %d lit pixels of lettering (%d x %d)" % (
                count, lit, size[0], size[1])
            if count == 0 and lit > 0:
                cases.ok(name, said)
            else:
                cases.fail(name, said)
    finally:
        server.close()
        shutil.rmtree(work, ignore_errors=True)
    return cases.end()


if __name__ == "__main__":
    sys.exit(main())
