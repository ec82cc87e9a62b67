#!/usr/bin/python3
"""The browser edition on hosts that misbehave as real ones do, each a local
server of the test's own (host.py): a wrong answer at the service worker's
install, a new build's page uploaded before its files, an install that
breaks off, a redirect to "/", strict security policies, a network that
says nothing, a script that will not run, a cache gone bad; and a canvas
larger than the drawing buffer the browser grants, and the WebGL context
lost and restored.

Usage: hosts_test.py WEB_FOLDER [ARTIFACTS_FOLDER]
WEB_CASES="redirect policy" runs only the cases whose names start so."""

import base64
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image, ImageChops  # noqa: E402
from host import Host  # noqa: E402
import webgame  # noqa: E402
from webgame import GREY, PANELS, Failed, Game, complaints, fatal, site_name, site_of  # noqa: E402
from webgame import wait_for  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

WEB = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp())
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = os.path.join(os.path.dirname(WEB), "web-cache", "build")
# What the cases build (rebuilt sites), removed at the end.
SCRATCH = tempfile.mkdtemp(prefix="tellwick-web-")
webgame.ARTIFACTS = ARTIFACTS
STRICT = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# How long a start that goes wrong may take to say so (the page's own
# bounds are set to 5 seconds here, see shortened()).
BOUND = 25


def shortened(folder, seconds=5):
    """index.html with the page's stall and start bounds shortened."""
    with open(os.path.join(folder, "index.html"), "rb") as f:
        page = f.read()
    for name in (b"data-stall-seconds", b"data-start-seconds"):
        page = page.replace(name + b'="20"', name + b'="%d"' % seconds)
    return page


def serve_page(host, folder=None):
    """The host serves index.html with its bounds shortened."""
    def fault(handler, name, nth):
        if name != "index.html":
            return False
        handler.send(shortened(folder or host.folder), "text/html", host.page_headers)
        return True
    return fault


def ended(driver, seconds=BOUND):
    """The page's end: (status, its line), or a Failed after seconds."""
    wait_for(driver, "return (function() { %s })() !== null;" % webgame.ENDED,
             "the page's one line", seconds)
    return webgame.ended(driver), fatal(driver)


def playing(browser, url, what):
    """A visit that must start the game: the title with its Play button."""
    game = Game(browser, url)
    if game.ended() is not None:
        raise Failed("%s: the page ended: %r" % (what, fatal(game.driver)))
    game.expect_color(205, 305, GREY, "%s: the Play button" % what)
    return game


def version(driver):
    return driver.execute_script("return tellwick.site.version;")


def installed(driver, url, build, seconds=40):
    """Waits until the service worker controls the page and keeps exactly
    this build."""
    wait_for(driver, """
        if (!navigator.serviceWorker.controller) return false;
        caches.keys().then(function(k) { window.keptNow = k.join('|'); });
        return window.keptNow && window.keptNow.indexOf(arguments[0]) >= 0 &&
               window.keptNow.split('|').length == 1;""",
             "the service worker with build %s alone" % build, seconds, build)


def network(host, online):
    if online:
        host.down.clear()
    else:
        host.down.set()


def install_over(driver, waiting=False):
    """Waits until the service worker's install is over, kept or given up
    (and, if waiting, no worker waits to take over)."""
    wait_for(driver, """
        var waiting = arguments[0];
        navigator.serviceWorker.getRegistration().then(function(r) {
          window.installing = !!(r && (r.installing || (waiting && r.waiting))); });
        return window.installing === false;""", "the install's end", 30, waiting)


def offline_round(browser, host, build, what, avatar_x):
    """With the network off, a visit plays build, a round to its end."""
    network(host, False)
    game = playing(browser, host.url, what)
    if version(game.driver) != build:
        raise Failed("%s the build is %s, not %s" % (what, version(game.driver), build))
    game.play_round(avatar_x)
    return game


def rebuilt():
    """The site built again with one portrait changed: a new build."""
    scratch = tempfile.mkdtemp(dir=SCRATCH)
    data = os.path.join(scratch, "portraits")
    os.makedirs(data)
    for name in os.listdir(os.path.join(TOP, "data")):
        if name.endswith(".png"):
            shutil.copy(os.path.join(TOP, "data", name), data)
    shutil.copy(os.path.join(TOP, "data", "ribbon.png"), os.path.join(data, "vampire.png"))
    site = os.path.join(scratch, "site")
    subprocess.run(["/usr/bin/python3", os.path.join(TOP, "web", "site.py"), PROGRAM, data,
                    site], check=True)
    return site


def wrong_at_install(browser):
    """The service worker's install is answered a whole but wrong copy of
    portraits.data (4096 bytes, Content-Length to match); then the host is
    sound again: the next visits play, and the worker keeps the build."""
    host = Host(WEB)
    portraits = site_name(WEB, "portraits.data")

    def fault(handler, name, nth):
        if name == portraits and nth == 2:
            handler.send(bytes(4096), "application/octet-stream")
            return True
        return False
    host.fault = fault
    try:
        game = playing(browser, host.url, "the first visit")
        deadline = time.time() + 30
        while host.counts.get(portraits, 0) < 2:
            if time.time() > deadline:
                raise Failed("the service worker never asked for %s" % portraits)
            time.sleep(0.1)
        install_over(game.driver)
        for visit in ("the second visit", "the third visit"):
            game = playing(browser, host.url, visit)
            installed(game.driver, host.url, version(game.driver))
        game = playing(browser, host.url, "a visit with the build kept")
        game.click(400, 350)
        game.expect_color(205, 305, (0, 0, 0), "where Play was", 10)
    finally:
        host.close()


def upload_order(browser):
    """A new build uploaded page and worker first: a visitor during the
    upload gets the one line (the new page's files are not there yet);
    offline, the old build still plays whole; after the upload the new
    build plays, and offline too."""
    new = rebuilt()
    old_version = site_of(WEB)["version"]
    new_version = site_of(new)["version"]
    host = Host(WEB)
    try:
        game = playing(browser, host.url, "the old build")
        installed(game.driver, host.url, old_version)
        host.route = lambda name: os.path.join(
            new if name in ("index.html", "sw.js") else WEB, name)
        host.fault = serve_page(host, new)
        browser.driver.get(host.url)
        status, line = ended(browser.driver)
        # The new page's first file missing: its loader, or its downloads.
        if status != 1 or not re.match(r"failed to load \S+: (HTTP 404 File not found|"
                                       r"it did not come)$", line):
            raise Failed("during the upload: status %r, line %r" % (status, line))
        offline_round(browser, host, old_version, "offline during the upload", 274)
        network(host, True)
        host.route = lambda name: os.path.join(new, name)
        host.fault = None
        game = playing(browser, host.url, "after the upload")
        if version(game.driver) != new_version:
            raise Failed("after the upload the build is %s, not %s"
                         % (version(game.driver), new_version))
        installed(game.driver, host.url, new_version)
        game = offline_round(browser, host, new_version, "offline after the upload", 474)
        # The licences of what the site ships, linked from the ended message
        # and kept for offline play too.
        notices = game.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var link = document.querySelector('#message a[href="licences.txt"]');
            fetch('licences.txt').then(function(r) { return r.text(); }).then(function(text) {
              done([!!link, text]); }, function(e) { done([!!link, String(e)]); });""")
        missing = [name for name in ("Tellwick", "zlib", "libpng", "freeglut", "Emscripten")
                   if name not in notices[1]]
        if not notices[0] or missing:
            raise Failed("offline, the licences (linked: %s) lack %s" % (notices[0], missing))
    finally:
        host.close()


def install_breaks_off(browser):
    """A new build's install whose download breaks off midway (the page's
    own downloads come whole): the new build plays online, and offline the
    old build, kept whole, still plays."""
    new = rebuilt()
    old_version = site_of(WEB)["version"]
    host = Host(WEB)
    wasm = site_name(new, "tellwick.wasm")
    cut = []

    def fault(handler, name, nth):
        # The worker's install asks past every cache (Pragma: no-cache).
        if name != wasm or handler.headers.get("Pragma") != "no-cache":
            return False
        with open(os.path.join(new, name), "rb") as f:
            data = f.read()
        handler.send(data[:len(data) // 2], "application/wasm", declared=len(data))
        handler.close_connection = True
        cut.append(nth)
        return True
    try:
        game = playing(browser, host.url, "the old build")
        installed(game.driver, host.url, old_version)
        host.folder = new
        host.fault = fault
        game = playing(browser, host.url, "the new build online")
        deadline = time.time() + 30
        while not cut:
            if time.time() > deadline:
                raise Failed("the new build's install never asked for %s past the caches" % wasm)
            time.sleep(0.1)
        install_over(game.driver, waiting=True)
        offline_round(browser, host, old_version, "offline after the broken install", 274)
    finally:
        host.close()


def redirect(browser):
    """A host that redirects /index.html to /: the game starts there, and
    again once the service worker is in place."""
    host = Host(WEB)
    host.redirects = {"/index.html": "/"}
    try:
        game = playing(browser, host.url + "index.html", "the first visit")
        installed(game.driver, host.url, version(game.driver))
        game = playing(browser, host.url + "index.html", "a visit through the worker")
        where = game.driver.execute_script("return location.pathname;")
        if where != "/":
            raise Failed("the redirected page is at %r" % where)
    finally:
        host.close()


def policies(browser):
    """Served with a strict Content-Security-Policy the game plays on its
    styled page; with one that forbids scripts, the page says so."""
    host = Host(WEB)
    host.page_headers = {"Content-Security-Policy": STRICT}
    try:
        game = playing(browser, host.url, "under " + STRICT)
        bar = game.driver.execute_script(
            "return getComputedStyle(document.getElementById('bar')).height;")
        if bar != "32px":
            raise Failed("under %s the page is unstyled (its bar %s high)" % (STRICT, bar))
        game.click(400, 350)
        game.expect_color(205, 305, (0, 0, 0), "where Play was, under the strict policy", 10)
        left = complaints(browser)
        if left:
            raise Failed("under %s the console says %s" % (STRICT, left))
        host.page_headers = {"Content-Security-Policy": "default-src 'self'; script-src 'none'"}
        browser.driver.get(host.url)
        wait_for(browser.driver, "return document.readyState == 'complete';", "the page")
        shown = browser.driver.execute_script("return document.body.innerText;")
        if "needs JavaScript" not in shown:
            raise Failed("with scripts forbidden the page shows %r" % shown)
    finally:
        host.close()


def start_refused(browser):
    """A game script of the right size that does not parse, one that a
    Content-Security-Policy header blocks, and a runtime that never starts
    (its WebAssembly never instantiated): the one line within the bound."""
    script = site_name(WEB, "tellwick.js")
    size = os.path.getsize(os.path.join(WEB, script))
    host = Host(WEB)
    page = serve_page(host)

    def garbled(handler, name, nth):
        if name == script:
            handler.send(b"(" * size, "text/javascript")
            return True
        return page(handler, name, nth)
    # The page's own scripts are allowed by address, the game's is not.
    own = ["%s%s" % (host.url, name) for name in os.listdir(WEB)
           if re.match(r"\w+\.[0-9a-f]{12}\.js$", name) and name != script]
    blocking = "default-src 'self'; script-src 'unsafe-inline' 'wasm-unsafe-eval' " + \
        " ".join(own)
    problems = []
    # A runtime that never starts: its WebAssembly never instantiated.
    hang = browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
        if (location.search == '?hang') {
          WebAssembly.instantiate = function() { return new Promise(function() {}); };
        }""")["identifier"]
    try:
        for what, fault, headers, query in (
                ("a script that does not parse", garbled, {}, ""),
                ("a script the policy blocks", page, {"Content-Security-Policy": blocking}, ""),
                ("a runtime that never starts", page, {}, "?hang")):
            host.fault = fault
            host.page_headers = headers
            start = time.time()
            browser.driver.get(host.url + query)
            try:
                status, line = ended(browser.driver)
            except Failed as e:
                problems.append("%s: %s; the page shows %r" % (what, e, browser.driver.
                                execute_script("return document.body.innerText;")))
                continue
            if status != 1 or not line.startswith("failed to start the game: "):
                problems.append("%s: status %r, line %r" % (what, status, line))
            print("     %s: %r after %.1f s" % (what, line, time.time() - start))
    finally:
        browser.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=hang)
        host.close()
    if problems:
        raise Failed("; ".join(problems))


def with_new_part(part):
    """The site built with one of the page's parts changed, as a new build's
    may be: (its folder, that part's name on it)."""
    scratch = tempfile.mkdtemp(dir=SCRATCH)
    shutil.copytree(os.path.join(TOP, "web", "site"), os.path.join(scratch, "web", "site"))
    shutil.copy(os.path.join(TOP, "web", "site.py"), os.path.join(scratch, "web"))
    for folder in ("debian", "third_party"):
        os.symlink(os.path.join(TOP, folder), os.path.join(scratch, folder))
    with open(os.path.join(scratch, "web", "site", part), "a", encoding="utf-8") as f:
        f.write("// changed\n")
    site = os.path.join(scratch, "built")
    subprocess.run(["/usr/bin/python3", os.path.join(scratch, "web", "site.py"), PROGRAM,
                    os.path.join(TOP, "data"), site], check=True)
    stem = part.split(".")[0]
    return site, [name for name in site_of(site)["parts"] if name.startswith(stem + ".")][0]


def page_script_missing(browser):
    """A new build's page uploaded before one of its parts, for each part,
    for a first visitor and for a returning one with the build before kept:
    the one line naming the part, within the bound, on the page and alone on
    the console; and the kept build still plays offline afterwards."""
    with open(os.path.join(TOP, "web", "site", "index.html"), encoding="utf-8") as f:
        parts = [name for name in re.findall(r'<script src="/\*([\w.]+)\*/">', f.read())
                 if name != "loader.js"]
    builds = [with_new_part(part) for part in parts]
    host = Host(WEB)
    problems = []

    def visits(visitor):
        for site, missing in builds:
            host.folder = site
            host.route = lambda name: None if name == missing else os.path.join(site, name)
            host.fault = serve_page(host)
            browser.console()
            browser.driver.get(host.url)
            try:
                status, line = ended(browser.driver)
            except Exception as e:  # a page that hangs, or reloads meanwhile
                problems.append("%s without %s: %s; the page shows %r" % (
                    visitor, missing, e, browser.driver.execute_script(
                        "return document.body.innerText;")))
                continue
            said = [e["message"] for e in webgame.page_lines(browser)]
            if status != 1 or line != "failed to load %s: it did not come" % missing or \
                    len(said) != 1 or line not in said[0]:
                problems.append("%s without %s: status %r, line %r, console %s" % (
                    visitor, missing, status, line, said))
        host.folder = WEB
        host.route = lambda name: os.path.join(WEB, name)
        host.fault = None
    try:
        visits("a first visitor")
        game = playing(browser, host.url, "a visit to the build before")
        build = version(game.driver)
        installed(game.driver, host.url, build)
        visits("a returning visitor")
        try:
            offline_round(browser, host, build, "offline afterwards", 274)
        except Exception as e:  # the browser's own page: nothing kept
            problems.append(str(e).splitlines()[0])
    finally:
        host.close()
    if problems:
        raise Failed("; ".join(problems))


def stalled_network(browser):
    """With the build kept, a network that accepts but never answers: the
    kept page plays within the bound."""
    host = Host(WEB)
    try:
        game = playing(browser, host.url, "the first visit")
        installed(game.driver, host.url, version(game.driver))
        host.stalled.set()
        browser.driver.set_page_load_timeout(BOUND)
        start = time.time()
        playing(browser, host.url, "a visit on a stalled network")
        print("     played after %.1f s" % (time.time() - start))
    finally:
        host.close()


def healed(browser):
    """A portraits file in the worker's cache gone bad: the page drops that
    cache and its worker and loads once more from the network, and plays."""
    host = Host(WEB)
    try:
        game = playing(browser, host.url, "the first visit")
        installed(game.driver, host.url, version(game.driver))
        spoiled = game.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            caches.keys().then(function(names) {
              return Promise.all(names.map(function(name) {
                return caches.open(name).then(function(cache) {
                  return cache.keys().then(function(requests) {
                    return Promise.all(requests.filter(function(r) {
                      return /portraits/.test(r.url); }).map(function(r) {
                      return cache.match(r).then(function(kept) {
                        return cache.put(r, new Response(new Uint8Array(4096),
                                                         {headers: kept.headers}))
                            .then(function() { return r.url; });
                      });
                    }));
                  });
                });
              }));
            }).then(function(urls) { done([].concat.apply([], urls)); });""")
        if not spoiled:
            raise Failed("the worker keeps no portraits to spoil")
        game = playing(browser, host.url, "the visit after the cache went bad")
    finally:
        host.close()


def big_canvas(browser):
    """A canvas of 4000 x 3000 page pixels at a ratio of 2 asks for a drawing
    buffer of 8000 x 6000, more than the browser grants: the picture fills
    the buffer it has, whole, not cropped."""
    host = Host(WEB)
    try:
        browser.resize(4000, 3032, 2)
        game = Game(browser, host.url)
        sizes = game.driver.execute_script("""
            var gl = tellwick.runtime.gl(), canvas = document.getElementById('canvas');
            return [canvas.width, canvas.height, gl.drawingBufferWidth, gl.drawingBufferHeight,
                    Array.from(gl.getParameter(gl.VIEWPORT))];""")
        width, height, granted_w, granted_h, viewport = sizes
        if granted_w >= width:
            raise Failed("the browser granted the whole buffer %s: nothing to test" % sizes)
        if viewport != [0, 0, granted_w, granted_h]:
            raise Failed("the viewport is %s in a buffer of %d x %d" % (viewport, granted_w,
                                                                       granted_h))
        box = game.driver.execute_script(
            "var r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        shot = browser.cdp("Page.captureScreenshot", format="png", clip={
            "x": box[0], "y": box[1], "width": box[2], "height": box[3],
            "scale": 800.0 / box[2]})
        picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        picture = picture.resize((800, 600))
        # The Play button's corners, inside and just outside.
        for (x, y), inside in (((205, 305), True), ((595, 395), True), ((195, 305), False),
                               ((605, 395), False)):
            seen = picture.getpixel((x, 600 - y))
            grey = all(abs(c - 191) <= 24 for c in seen)
            if grey != inside:
                picture.save(os.path.join(ARTIFACTS, "web-big-canvas.png"))
                raise Failed("at (%d, %d) %s, where the Play button %s" % (
                    x, y, seen, "is" if inside else "is not"))
    finally:
        host.close()


def context_lost(browser):
    """The WebGL context lost and restored on the title, the avatar and the
    game screens: the picture afterwards is the picture before, and a round
    is played to its end afterwards."""
    host = Host(WEB)
    try:
        game = Game(browser, host.url)
        game.driver.execute_script(
            "window.loser = tellwick.runtime.gl().getExtension('WEBGL_lose_context');")

        def lose_and_restore(screen):
            game.move(780, 580)  # no hover anywhere
            before = browser.screenshot()
            game.driver.execute_script("loser.loseContext();")
            wait_for(game.driver, "return tellwick.runtime.gl().isContextLost();", "the lost context", 10)
            game.driver.execute_script("loser.restoreContext();")
            wait_for(game.driver, "return !tellwick.runtime.gl().isContextLost();", "the restored context",
                     10)
            game.settle()
            game.settle()
            after = browser.screenshot()
            box = ImageChops.difference(before, after).getbbox()
            if box is not None:
                before.save(os.path.join(ARTIFACTS, "web-context-%s-before.png" % screen))
                after.save(os.path.join(ARTIFACTS, "web-context-%s-after.png" % screen))
                raise Failed("on the %s screen the picture changed after the context came back"
                             " (in %s)" % (screen, box))

        lose_and_restore("title")
        game.click(400, 350)  # Play
        lose_and_restore("avatar")
        game.click(474, 296)  # Gothic Girl
        lose_and_restore("game")
        # Keys and the twin while the context is away: what was typed shows
        # when it comes back.
        game.click(450, 470)
        game.driver.execute_script("loser.loseContext();")
        wait_for(game.driver, "return tellwick.runtime.gl().isContextLost();", "the lost context", 10)
        game.keys("42")
        typed = game.driver.execute_script("return tellwick.twin.field.text;")
        game.driver.execute_script("loser.restoreContext();")
        wait_for(game.driver, "return !tellwick.runtime.gl().isContextLost();", "the restored context", 10)
        game.settle()
        ink = game.count((400, 450, 500, 490), lambda p: p[0] > 150 and p[1] < 80)
        if typed != "42" or ink < 20:
            raise Failed("keys typed while the context was lost: the twin has %r, the field"
                         " shows %d pixels of ink" % (typed, ink))
        game.keys(Keys.BACKSPACE * 2)
        _, verdict = game.solve()
        moods = [game.mood(*panel) for panel in PANELS]
        if any(m not in ("happy", "mad") for m in moods):
            raise Failed("after %r the panels show %s" % (verdict, moods))
    finally:
        host.close()


def no_hint_on_backspace(browser):
    """A guess, then a digit and Backspace to empty the field: the live
    region says nothing more."""
    host = Host(WEB)
    try:
        game = Game(browser, host.url)
        game.click(400, 350)
        game.click(74, 296)
        game.click(450, 470)
        said = "return document.getElementById('announce').childNodes.length;"
        for _ in range(3):
            game.keys("50" + Keys.ENTER)
            if game.driver.execute_script(said):
                break
            game.click(570, 470)  # 50 was the secret: another round
            game.click(450, 470)
        count = game.driver.execute_script(said)
        game.keys("7")
        game.keys(Keys.BACKSPACE)
        game.settle()
        lines = game.driver.execute_script(
            "return Array.from(document.querySelectorAll('#announce p'))"
            ".map(function(p) { return p.textContent; });")
        if len(lines) != count:
            raise Failed("Backspace to empty announced %r" % lines[count:])
    finally:
        host.close()


CASES = [
    ("wrong answer at install", wrong_at_install),
    ("upload order", upload_order),
    ("install breaks off", install_breaks_off),
    ("redirect", redirect),
    ("policies", policies),
    ("start refused", start_refused),
    ("page script missing", page_script_missing),
    ("stalled network", stalled_network),
    ("healed", healed),
    ("big canvas", big_canvas),
    ("context lost", context_lost),
    ("no hint on Backspace", no_hint_on_backspace),
]


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    cases = webgame.Cases("web.hosts")
    try:
        for name, function in CASES:
            cases.run(name, function)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
    return cases.end()


if __name__ == "__main__":
    sys.exit(main())
