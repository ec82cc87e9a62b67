"""The browser tests' one library: a static server on 127.0.0.1, headless
Chromium started with the flags this machine needs, waiting on the page,
the page with the game in it seen and driven as a player does, and the
runner of a test's cases. Needs Debian's chromium, chromium-driver,
python3-selenium and python3-pil, run with /usr/bin/python3; a test that
finds one missing says which and ends with status 77, CTest's skip status
(tools/test installs them; the tests install nothing).

The page's state is read through its one object, tellwick (web/site/
loader.js): tellwick.site, tellwick.twin.items, tellwick.runtime.gl(), ...;
the root element's data-ended holds the game's exit status once it has
ended."""

import base64
import functools
import glob
import http.server
import io
import json
import os
import shutil
import sys
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# The status that tells CTest a test was skipped.
SKIPPED = 77


def skip(test, lacking, how):
    """Says what the test lacks and how to get it, and ends it as skipped."""
    print("%s: skipped: %s is missing (%s)" % (test, lacking, how), flush=True)
    sys.exit(SKIPPED)


try:
    from PIL import Image
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError as e:
    skip(os.path.basename(sys.argv[0]), "Python's %s module" % e.name,
         "tools/install-deps test installs it")
for program in (CHROMIUM, CHROMEDRIVER):
    if not os.access(program, os.X_OK):
        skip(os.path.basename(sys.argv[0]), program, "tools/install-deps test installs it")

# Where screenshots are kept; the test's main sets it.
ARTIFACTS = tempfile.gettempdir()
PANELS = [(10, 462), (10, 328), (10, 194), (10, 60)]  # player, Joe, Jack, Bob
GREY = (191, 191, 191)  # a button's face
# The game's exit status once the page has ended it, else null.
ENDED = "var e = document.documentElement.dataset.ended; return e === undefined ? null : +e;"


class Failed(Exception):
    pass


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on 127.0.0.1 on a free port (or the one given: the
    same origin again), in a thread."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium drawing with SwiftShader, its viewport set exactly
    through the DevTools protocol (--window-size gives a shorter one)."""

    def __init__(self, width=800, height=632, flags=()):
        self.profile = tempfile.mkdtemp(prefix="tellwick-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--no-first-run",
                         "--disable-extensions", "--user-data-dir=" + self.profile) + tuple(flags):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.resize(width, height)

    def resize(self, width, height, ratio=1, mobile=False):
        """Sets the viewport, then waits (10 s at most) until the page sees
        it: a loaded renderer can draw a few frames before it does. (A
        phone's page width is its own viewport's, so only the ratio is
        awaited there.)"""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        deadline = time.time() + 10
        while time.time() < deadline and not self.driver.execute_script(
                "return devicePixelRatio == arguments[0] && "
                "(arguments[2] || innerWidth == arguments[1]);", ratio, width, mobile):
            time.sleep(0.05)

    def phone(self, width=390, height=844, ratio=3):
        """A phone held upright: its viewport, pixel ratio and touch screen
        (set before the page loads, which asks whether there is touch)."""
        self.resize(width, height, ratio, True)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def screenshot(self):
        """The page as the compositor shows it, as an RGB image."""
        shot = self.cdp("Page.captureScreenshot", format="png")
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def frames(self, count=2):
        """Waits until the page has shown count more frames."""
        self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1], left = arguments[0];
            function tick() { if (--left <= 0) done(); else requestAnimationFrame(tick); }
            requestAnimationFrame(tick);""", count)

    def console(self):
        """Console entries since the last call."""
        return self.driver.get_log("browser")

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def wait_for(driver, script, what, seconds=30, *args, shown=None):
    """Waits until script (run with args) returns something true; a page
    between two loads counts as not yet. Past seconds, a Failed that says
    what it waited for, and what the script shown returns then."""
    deadline = time.time() + seconds
    while True:
        try:
            if driver.execute_script(script, *args):
                return
        except Exception:
            pass
        if time.time() > deadline:
            seen = " (%s)" % driver.execute_script(shown) if shown else ""
            raise Failed("waited %d s for %s%s" % (seconds, what, seen))
        time.sleep(0.05)


def site_of(folder):
    """What the built site's loader was told: each download's name on the
    site, its size, the page's parts, the version."""
    loaders = glob.glob(os.path.join(folder, "loader.*.js"))
    # (A site of the page as it was, with its script in index.html.)
    with open(loaders[0] if loaders else os.path.join(folder, "index.html"),
              encoding="utf-8") as f:
        text = f.read()
    start = text.index("var site = ") + len("var site = ")
    return json.JSONDecoder().raw_decode(text[start:])[0]


def site_name(folder, name):
    """The name on the site of tellwick.js, tellwick.wasm, portraits.webp or portraits.data
    (named by their content); other names as they are."""
    return site_of(folder).get("files", {}).get(name, name)


def ended(driver):
    """The game's exit status once the page has ended it, else None."""
    return driver.execute_script(ENDED)


def fatal(driver):
    """The one line (or lines) the ended page shows."""
    return driver.execute_script("return document.getElementById('fatal').textContent;")


class Game:
    """The page in a browser, once the game has started (its portraits in;
    with early, as soon as it runs) or the page has ended it; points are the
    game's virtual ones (800 x 600, origin bottom-left), mapped through the
    canvas's place on the page."""

    def __init__(self, browser, url, seconds=30, early=False):
        self.browser = browser
        self.driver = browser.driver
        self.driver.get(url)
        self.shot = None
        started = "tellwick.runtime.running()" if early else "tellwick.ready"
        wait_for(self.driver, "return window.tellwick && tellwick.runtime && %s || "
                 "(function() { %s })() !== null;" % (started, ENDED),
                 "the page to start the game", seconds)
        if not early:
            self.settle()

    def to_page(self, vx, vy):
        left, top, width, height = self.driver.execute_script(
            "var r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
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
        self.tap_page(*self.to_page(vx, vy))

    def tap_page(self, x, y):
        """A finger's tap at a point of the page."""
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.browser.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)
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
        return ended(self.driver)

    def hint(self):
        """The game screen's hint, as the twin has it: the second line at
        the screen's top level, under the range."""
        return self.driver.execute_script("""
            return tellwick.twin.items.filter(function(i) {
              return i.kind == 'text' && i.facts.screen; })[1].text;""")

    def solve(self, enter=None):
        """Guesses by halving the range the hints leave, each guess typed
        and sent by enter(text) (keys and Enter by default): the solving
        guess, the secret, and the verdict."""
        enter = enter or (lambda text: self.keys(text + Keys.ENTER))
        low, high = 0, 100
        for _ in range(10):
            guess = (low + high) // 2
            enter(str(guess))
            said = self.hint()
            if said == "Guess lower":
                high = guess - 1
            elif said == "Guess higher":
                low = guess + 1
            else:
                return guess, said
        raise Failed("no verdict after ten halvings")

    def play_round(self, avatar_x):
        """From the title, Play, the avatar at avatar_x, and a round solved:
        every panel shows a result."""
        self.click(400, 350)  # Play
        self.click(avatar_x, 296)
        self.click(450, 470)  # the guess field
        _, verdict = self.solve()
        moods = [self.mood(*panel) for panel in PANELS]
        if any(m not in ("happy", "mad") for m in moods):
            raise Failed("after %r the panels show %s" % (verdict, moods))


def cyan(p):
    return p[0] < 60 and p[1] > 200 and p[2] > 200


def errors(browser):
    return [e["message"] for e in browser.console() if e["level"] == "SEVERE"]


def page_lines(browser):
    """The page's own console lines: all but the browser's network notes."""
    return [e for e in browser.console() if e.get("source") != "network"]


def complaints(browser, unless=None):
    """The page's own errors and warnings on the console since the last
    look, but those containing unless."""
    return [e["message"] for e in page_lines(browser) if e["level"] in ("SEVERE", "WARNING")
            and not (unless and unless in e["message"])]


class Cases:
    """A test's cases, each run in a browser of its own: "ok NAME (time)"
    or "FAIL NAME: why" with a screenshot kept, and on to the next.
    WEB_CASES="phone offline" runs only the cases whose names start so."""

    def __init__(self, title):
        self.title = title
        self.failures = []
        self.only = os.environ.get("WEB_CASES", "").split()

    def wanted(self, name):
        return not self.only or any(name.startswith(prefix) for prefix in self.only)

    def run(self, name, function, *args, flags=()):
        """function(browser, *args), in a new browser (started with Chromium's
        flags, if any)."""
        if not self.wanted(name):
            return
        start = time.time()
        browser = Browser(flags=flags)
        try:
            function(browser, *args)
            self.ok(name, "(%.1f s)" % (time.time() - start))
        except Exception as e:  # every failure is reported, then the next case runs
            self.fail(name, str(e).splitlines()[0] if str(e) else repr(e))
            try:
                path = os.path.join(ARTIFACTS, "web-%s-failure.png" % name.replace(" ", "-"))
                browser.screenshot().save(path)
                print("     screenshot: %s" % path)
            except Exception:
                pass
        finally:
            browser.close()

    def ok(self, name, detail=""):
        print("ok   %s %s" % (name, detail))

    def fail(self, name, why):
        self.failures.append(name)
        print("FAIL %s: %s" % (name, why))

    def end(self):
        """The verdict line; the test's exit status."""
        if self.failures:
            print("%s: FAILED (%s)" % (self.title, ", ".join(self.failures)))
            return 1
        print("%s: passed" % self.title)
        return 0
