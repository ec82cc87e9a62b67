"""A static web server on 127.0.0.1 and headless Chromium, for the browser
edition's tests and benchmarks. Needs Debian's chromium, chromium-driver and
python3-selenium, run with /usr/bin/python3."""

import base64
import functools
import http.server
import io
import shutil
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service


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

    def __init__(self, width=800, height=632):
        self.profile = tempfile.mkdtemp(prefix="tellwick-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--no-first-run",
                         "--disable-extensions", "--user-data-dir=" + self.profile):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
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
