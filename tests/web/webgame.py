"""What the browser tests share: the page with the game in it, seen and
driven as a player does."""

import glob
import json
import os
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains

# Where screenshots are kept; the test's main sets it.
ARTIFACTS = tempfile.gettempdir()
PANELS = [(10, 462), (10, 328), (10, 194), (10, 60)]  # player, Joe, Jack, Bob


class Failed(Exception):
    pass


def site_of(folder):
    """What the built site's loader was told: each download's name on the
    site, its size, the version."""
    loaders = glob.glob(os.path.join(folder, "loader.*.js"))
    # (A site of the page as it was, with its script in index.html.)
    with open(loaders[0] if loaders else os.path.join(folder, "index.html"),
              encoding="utf-8") as f:
        text = f.read()
    start = text.index("var site = ") + len("var site = ")
    return json.JSONDecoder().raw_decode(text[start:])[0]


def site_name(folder, name):
    """The name on the site of tellwick.js, tellwick.wasm or portraits.data
    (named by their content); other names as they are."""
    return site_of(folder).get("files", {}).get(name, name)


class Game:
    """The page in a browser; points are the game's virtual ones (800 x 600,
    origin bottom-left), mapped through the canvas's place on the page."""

    def __init__(self, browser, url):
        self.browser = browser
        self.driver = browser.driver
        self.driver.get(url)
        self.shot = None
        deadline = time.time() + 30
        while not self.driver.execute_script(
                "return typeof Module !== 'undefined' && !!Module.calledRun || gameEnded !== null"):
            if time.time() > deadline:
                raise Failed("the page never started the game")
            time.sleep(0.1)
        self.settle()

    def to_page(self, vx, vy):
        left, top, width, height = self.driver.execute_script(
            "var r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")
        return left + vx * width / 800.0, top + (600 - vy) * height / 600.0

    def settle(self):
        self.browser.frames(2)
        self.shot = None

    def move(self, vx, vy):
        x, y = self.to_page(vx, vy)
        self.browser.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.settle()

    def click(self, vx, vy):
        self.move(vx, vy)
        x, y = self.to_page(vx, vy)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                             clickCount=1)
        self.settle()

    def tap(self, vx, vy):
        """A finger's tap at the virtual point."""
        x, y = self.to_page(vx, vy)
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart",
                         touchPoints=[{"x": x, "y": y}])
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.settle()

    def keys(self, text):
        ActionChains(self.driver).send_keys(text).perform()
        self.settle()

    def ratio(self):
        """Screenshot pixels per page pixel."""
        return self.driver.execute_script("return devicePixelRatio;")

    def pixel(self, vx, vy):
        if self.shot is None:
            self.shot = self.browser.screenshot()
        x, y = self.to_page(vx, vy)
        r = self.ratio()
        return self.shot.getpixel((int(x * r), int(y * r)))

    def count(self, box, test):
        """Pixels inside a virtual box (x0, y0, x1, y1) that pass test."""
        x0, y0, x1, y1 = box
        if self.shot is None:
            self.shot = self.browser.screenshot()
        left, top = self.to_page(x0, y1)
        right, bottom = self.to_page(x1, y0)
        r = self.ratio()
        region = self.shot.crop((int(left * r), int(top * r), int(right * r), int(bottom * r)))
        return sum(1 for p in region.getdata() if test(p))

    def expect_color(self, vx, vy, rgb, what, tolerance=12):
        seen = self.pixel(vx, vy)
        if any(abs(a - b) > tolerance for a, b in zip(seen, rgb)):
            raise Failed("%s at virtual (%d, %d): expected %s observed %s"
                         % (what, vx, vy, rgb, seen))

    def mood(self, x, y):
        """The expression of the 128 x 128 portrait whose box starts at the
        virtual point, from its background: normal, happy or mad."""
        r, g, b = self.pixel(x + 8, y + 119)
        if b > r + 15 and b > g + 5:
            return "normal"
        if g > r + 20 and g > b + 50:
            return "happy"
        if r > g + 80:
            return "mad"
        return "other(%d,%d,%d)" % (r, g, b)

    def save(self, name):
        self.browser.screenshot().save(os.path.join(ARTIFACTS, "web-%s.png" % name))

    def ended(self):
        return self.driver.execute_script("return gameEnded;")


def cyan(p):
    return p[0] < 60 and p[1] > 200 and p[2] > 200


def errors(browser):
    return [e["message"] for e in browser.console() if e["level"] == "SEVERE"]


def page_lines(browser):
    """The page's own console lines: all but the browser's network notes."""
    return [e for e in browser.console() if e.get("source") != "network"]
