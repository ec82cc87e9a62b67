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
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The test library is imported from the source tree: no __pycache__ there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webgame  # noqa: E402  (first: it skips the test where a package is missing)
import brotli  # noqa: E402
from PIL import Image, ImageChops  # noqa: E402
from host import Host  # noqa: E402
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


def caches_now(driver):
    """The names of the origin's caches."""
    return driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        caches.keys().then(done, function(e) { done(['failed: ' + e]); });""")


def install_over(driver, waiting=False):
    """Waits until the service worker's install is over, kept or given up
    (and, if waiting, no worker waits to take over)."""
    wait_for(driver, """
        var waiting = arguments[0];
        navigator.serviceWorker.getRegistration().then(function(r) {
          window.installing = !!(r && (r.installing || (waiting && r.waiting))); });
        return window.installing === false;""", "the install's end", 30, waiting)


def offline_round(browser, host, build, what, avatar_x, path=""):
    """With the network off, a visit (to the page at path) plays build, a
    round to its end."""
    network(host, False)
    game = playing(browser, host.url + path, what)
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
    the portraits' sheet (4096 bytes, Content-Length to match): the install keeps
    nothing of the build; then the host is sound again: the next visits
    play, and the worker keeps the build."""
    host = Host(WEB)
    portraits = site_name(WEB, "portraits.webp")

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
        left = [name for name in caches_now(game.driver) if version(game.driver) in name]
        if left:
            raise Failed("the install that got a wrong file kept %s" % left)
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
        # and kept for offline play too: the link followed, as a visitor does.
        game.keys(Keys.ESCAPE)
        game.driver.find_element("css selector", '#message a[href="licences.txt"]').click()
        wait_for(game.driver, "return location.pathname == '/licences.txt' && "
                 "document.readyState == 'complete';", "the licences", 10)
        shown = game.driver.execute_script("return document.body.innerText;")
        missing = [name for name in ("Tellwick", "zlib", "libpng", "freeglut", "Emscripten")
                   if name not in shown]
        if missing:
            raise Failed("offline, the licences link shows %r (without %s)"
                         % (shown[:80], missing))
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


def hanging(browser):
    """From now on, a visit to the page with ?hang runs a runtime that never
    starts (its WebAssembly never instantiated); what removes it."""
    return browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
        if (location.search == '?hang') {
          WebAssembly.instantiate = function() { return new Promise(function() {}); };
        }""")["identifier"]


def ended_with(driver, pattern, again, seconds=BOUND):
    """What is wrong with the page's end, if anything: it must end within
    seconds with status 1 and the one line matching pattern, offering a
    reload only if again (where a reload can help)."""
    try:
        status, line = ended(driver, seconds)
    except Failed as e:
        return "%s; the page shows %r" % (e, driver.execute_script(
            "return document.body.innerText;"))
    offered = driver.execute_script("""
        return Array.from(document.querySelectorAll('#message p')).some(function(p) {
          return p.offsetParent !== null && /reload this page/.test(p.textContent); });""")
    if status != 1 or not re.match(pattern + "$", line) or offered != again:
        return "status %r, line %r, a reload %s" % (status, line,
                                                    "offered" if offered else "not offered")
    return None


def start_refused(browser):
    """A game script of the right size that does not parse, one that a
    Content-Security-Policy header blocks, a runtime that never starts (its
    WebAssembly never instantiated), a policy that requires Trusted Types,
    a script sent with a type browsers do not run, and the page in a frame
    sandboxed as game portals embed it: the one line within the bound,
    naming the cause, and a reload offered only where it may help."""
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
    def mime(handler, name, nth):
        if name == script:
            with open(os.path.join(WEB, name), "rb") as f:
                handler.send(f.read(), "text/plain", {"X-Content-Type-Options": "nosniff"})
            return True
        return page(handler, name, nth)

    def framed(handler, name, nth):
        # As a game portal embeds it.
        if name == "frame.html":
            handler.send(b'<!doctype html><iframe sandbox="allow-scripts" src="index.html" '
                         b'width="800" height="600"></iframe>', "text/html")
            return True
        return page(handler, name, nth)
    named = re.escape(script)
    blocked = named + r" is blocked by the site's Content-Security-Policy "
    problems = []
    hang = hanging(browser)
    try:
        # What, the host, the page's headers and address, the line, and
        # whether a reload may help.
        for what, fault, headers, path, told, again in (
                ("a script that does not parse", garbled, {}, "",
                 named + " would not run: the server gave other bytes than the build's", True),
                ("a script the policy blocks", page, {"Content-Security-Policy": blocking}, "",
                 blocked + r"\(script-src-elem\)", False),
                ("a runtime that never starts", page, {}, "?hang",
                 "it had not started 5 seconds after its files came", True),
                ("a policy that requires Trusted Types", page,
                 {"Content-Security-Policy": "require-trusted-types-for 'script'"}, "",
                 blocked + r"\(require-trusted-types-for 'script'\)", False),
                ("a script sent as text/plain", mime, {}, "",
                 named + " would not run: the server sends it as text/plain, which browsers do"
                 " not run as a script", False),
                ("a frame sandboxed without allow-same-origin", framed, {}, "frame.html",
                 "the page is in a frame sandboxed without allow-same-origin, where it cannot"
                 " load its own files", False)):
            host.fault = fault
            host.page_headers = headers
            start = time.time()
            browser.driver.get(host.url + path)
            if path == "frame.html":
                browser.driver.switch_to.frame(0)
            wrong = ended_with(browser.driver, "failed to start the game: " + told, again)
            if wrong:
                problems.append("%s: %s" % (what, wrong))
            else:
                print("     %s: %r after %.1f s" % (what, fatal(browser.driver),
                                                    time.time() - start))
            browser.driver.switch_to.default_content()
    finally:
        browser.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=hang)
        host.close()
    if problems:
        raise Failed("; ".join(problems))


def no_webgl(browser):
    """A browser that gives no WebGL (here turned off by its flag): the one
    line names it, and no reload is offered."""
    host = Host(WEB)
    host.fault = serve_page(host)
    try:
        browser.driver.get(host.url)
        wrong = ended_with(browser.driver, r"failed to start the game: WebGL is not available in "
                           r"this browser( \(.+\))?", False)
        if wrong:
            raise Failed(wrong)
    finally:
        host.close()


def with_new_part(part):
    """The site built with one of the page's parts changed, as a new build's
    may be: (its folder, that part's name on it)."""
    scratch = tempfile.mkdtemp(dir=SCRATCH)
    shutil.copytree(os.path.join(TOP, "web", "site"), os.path.join(scratch, "web", "site"))
    for name in ("site.py", "README.txt"):
        shutil.copy(os.path.join(TOP, "web", name), os.path.join(scratch, "web"))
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
    and one whose first part stalls (the page's body waits for it), for a
    first visitor and for a returning one with the build before kept: the
    one line naming the part, within the bound, on the page and alone on
    the console; and the kept build still plays offline afterwards."""
    with open(os.path.join(TOP, "web", "site", "index.html"), encoding="utf-8") as f:
        parts = [name for name in re.findall(r'<script src="/\*([\w.]+)\*/">', f.read())
                 if name != "loader.js"]
    builds = [with_new_part(part) + ("missing",) for part in parts]
    builds.append(builds[0][:2] + ("stalled",))
    told = {"missing": "it did not come", "stalled": "no data came for 5 seconds"}
    host = Host(WEB)
    problems = []

    def visits(visitor):
        for site, part, how in builds:
            host.folder = site
            host.route = lambda name: None if name == part else os.path.join(site, name)
            page = serve_page(host)

            def fault(handler, name, nth):
                if name == part:
                    # Stalled well past the page's bound, then whole: the
                    # page has said its line by then, and keeps it.
                    time.sleep(3 * 5)
                    with open(os.path.join(site, name), "rb") as f:
                        handler.send(f.read(), "text/javascript")
                    return True
                return page(handler, name, nth)
            host.fault = fault if how == "stalled" else page
            browser.console()
            browser.driver.get(host.url)
            try:
                status, line = ended(browser.driver)
            except Exception as e:  # a page that hangs, or reloads meanwhile
                problems.append("%s, %s %s: %s; the page shows %r" % (
                    visitor, part, how, e, browser.driver.execute_script(
                        "return document.body.innerText;")))
                continue
            said = [e["message"] for e in webgame.page_lines(browser)]
            if status != 1 or line != "failed to load %s: %s" % (part, told[how]) or \
                    len(said) != 1 or line not in said[0]:
                problems.append("%s, %s %s: status %r, line %r, console %s" % (
                    visitor, part, how, status, line, said))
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


def spoil_portraits(driver, same_size):
    """The portraits (their sheet, or pack) in the worker's cache replaced by
    zeros: 4096 bytes, or as many as they were."""
    spoiled = driver.execute_async_script("""
        var done = arguments[arguments.length - 1], sameSize = arguments[0];
        caches.keys().then(function(names) {
          return Promise.all(names.map(function(name) {
            return caches.open(name).then(function(cache) {
              return cache.keys().then(function(requests) {
                return Promise.all(requests.filter(function(r) {
                  return /portraits\.\w+\.(webp|data)$/.test(r.url); }).map(function(r) {
                  return cache.match(r).then(function(kept) {
                    return kept.arrayBuffer().then(function(bytes) {
                      var zeros = new Uint8Array(sameSize ? bytes.byteLength : 4096);
                      return cache.put(r, new Response(zeros, {headers: kept.headers}));
                    }).then(function() { return r.url; });
                  });
                }));
              });
            });
          }));
        }).then(function(urls) { done([].concat.apply([], urls)); });""", same_size)
    if not spoiled:
        raise Failed("the worker keeps no portraits to spoil")


def healed(browser):
    """A portraits file in the worker's cache gone bad, cut short or of its
    own size with other bytes: the page drops that cache and its worker and
    loads once more from the network, and plays. Where session storage takes
    nothing more (the page could not tell that it healed already), it heals
    not, and says its one line."""
    host = Host(WEB)
    try:
        game = playing(browser, host.url, "the first visit")
        build = version(game.driver)
        for same_size in (False, True):
            installed(game.driver, host.url, build)
            spoil_portraits(game.driver, same_size)
            # A new visit in this tab may heal again.
            game.driver.execute_script("sessionStorage.clear();")
            game = playing(browser, host.url, "the visit after the cache went bad (%s)"
                           % ("its size" if same_size else "cut short"))
        installed(game.driver, host.url, build)
        spoil_portraits(game.driver, False)
        game.driver.execute_script("""
            sessionStorage.clear();
            for (var size = 1 << 20, i = 0; size >= 1; ) {
              try {
                sessionStorage.setItem('filled' + i++, 'x'.repeat(size));
              } catch (e) {
                size >>= 1;
              }
            }""")
        browser.driver.get(host.url)
        wrong = ended_with(browser.driver, r"failed to load %s: 4096 bytes where \d+ were expected"
                           % re.escape(site_name(WEB, "portraits.webp")), True)
        browser.driver.execute_script("sessionStorage.clear();")
        if wrong:
            raise Failed("with session storage full: %s" % wrong)
    finally:
        host.close()


def offline_watchdog(browser):
    """With the build kept and the network gone, a runtime that never
    starts: the one line, and the next visit, offline still, plays the kept
    build (a start that fails without evidence against the kept build
    deletes nothing)."""
    host = Host(WEB)
    hang = hanging(browser)
    try:
        game = playing(browser, host.url, "the first visit")
        build = version(game.driver)
        installed(game.driver, host.url, build)
        network(host, False)
        browser.driver.get(host.url + "?hang")
        # The kept page has the build's own bound of 20 seconds.
        wrong = ended_with(browser.driver, "failed to start the game: it had not started 20 "
                           "seconds after its files came", True, BOUND + 20)
        if wrong:
            raise Failed("offline, a runtime that never starts: %s" % wrong)
        offline_round(browser, host, build, "the next visit, offline", 274)
    finally:
        browser.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=hang)
        host.close()


RECORDS = """return tellwick.twin.items.filter(function(i) {
               return /^\\d+-\\d+-\\d+-\\d+-/.test(i.text); }).map(function(i) {
               var f = i.text.split('-'); return +f[0] + +f[1]; });"""


def error_after_start(browser):
    """With the build kept, an uncaught error thrown from the game's script
    after the start (its file system refusing a file that is there): no
    reload, the game goes on, its records count both rounds, and the build
    stays kept."""
    host = Host(WEB)
    try:
        game = playing(browser, host.url, "the first visit")
        build = version(game.driver)
        installed(game.driver, host.url, build)
        game = playing(browser, host.url, "a visit with the build kept")
        game.play_round(274)
        game.driver.execute_script("""
            window.stayed = true;
            window.addEventListener('error', function(e) { window.thrown = e.filename; });
            setTimeout(function() {
              Module.FS_createDataFile('/', 'vampire.png', new Uint8Array(1), true, false, true);
            }, 0);""")
        wait_for(game.driver, "return !!window.thrown;", "the error", 10)
        thrown = game.driver.execute_script("return window.thrown;")
        if not thrown.endswith("/" + site_name(WEB, "tellwick.js")):
            raise Failed("the error came from %r, not the game's script" % thrown)
        game.click(570, 470)  # Reset: another round
        game.click(450, 470)
        game.solve()
        stayed, status, rounds = game.driver.execute_script(
            "return [window.stayed === true, tellwick.ended, (function() { %s })()];" % RECORDS)
        if not stayed or status is not None or rounds != [2, 2, 2, 2]:
            raise Failed("after the error: the page %s, ended %r, rounds in the records %s" % (
                "stayed" if stayed else "was reloaded", status, rounds))
        installed(game.driver, host.url, build)
    finally:
        host.close()


def other_pages(browser):
    """With the build kept, pages in the worker's scope that are not the
    game's: online, one that takes 5 seconds (more than the worker waits for
    the game's page) comes as it is, not replaced by the game; offline, one
    that does not exist is the browser's own error, as without a worker,
    not the game at the wrong depth."""
    host = Host(WEB)
    slow = []

    def fault(handler, name, nth):
        if name == "licences.txt" and slow:
            time.sleep(5)
        return False
    host.fault = fault
    try:
        game = playing(browser, host.url, "the first visit")
        installed(game.driver, host.url, version(game.driver))
        slow.append(True)
        browser.driver.get(host.url + "licences.txt")
        is_game, shown = browser.driver.execute_script(
            "return [!!window.tellwick, document.body.innerText.slice(0, 200)];")
        if is_game or "ships the following" not in shown:
            raise Failed("online, a slow licences.txt shows %r" % shown)
        network(host, False)
        try:
            browser.driver.get(host.url + "no/such/page")
        except Exception:
            pass  # the browser's error page may count as a failed load
        is_game, shown = browser.driver.execute_script(
            "return [!!window.tellwick, document.body ? document.body.innerText : ''];")
        if is_game or "Tellwick" in shown:
            raise Failed("offline, /no/such/page shows %r" % shown[:120])
    finally:
        host.close()


OTHER_PAGE = b"""<!doctype html><title>Other</title><p>Another app</p>
<script>navigator.serviceWorker.register('other-sw.js', {scope: '/'});</script>"""
OTHER_WORKER = b"""
self.addEventListener('install', function(e) {
  e.waitUntil(caches.open('other').then(function(c) { return c.add('other.html'); })
      .then(function() { return self.skipWaiting(); }));
});
self.addEventListener('activate', function(e) { e.waitUntil(self.clients.claim()); });
self.addEventListener('fetch', function(e) {
  if (e.request.mode == 'navigate') {
    e.respondWith(fetch(e.request).catch(function() { return caches.match('other.html'); }));
  }
});"""


def another_apps_worker(browser):
    """At the site's root another app (/other.html) has its worker
    registered for "/": the game plays there and leaves that registration
    alone, and offline the other app is still itself."""
    host = Host(WEB)
    # The script of the worker registered for "/", once asked: window.root.
    registered = """
        navigator.serviceWorker.getRegistration('/').then(function(r) {
          var w = r && (r.active || r.waiting || r.installing);
          window.root = w ? w.scriptURL : 'none'; });"""

    def fault(handler, name, nth):
        if name in ("other.html", "other-sw.js"):
            handler.send(OTHER_PAGE if name == "other.html" else OTHER_WORKER,
                         "text/html" if name == "other.html" else "text/javascript")
            return True
        return False
    host.fault = fault
    try:
        browser.driver.get(host.url + "other.html")
        wait_for(browser.driver, "return !!navigator.serviceWorker.controller;",
                 "the other app's worker", 30)
        game = playing(browser, host.url, "the game at the root")
        # Until the page has asked, or the registration is another.
        wait_for(game.driver, registered + """
            return typeof tellwick.worker == 'string' ||
                   !!window.root && !/\\/other-sw\\.js$/.test(window.root);""",
                 "the page to ask for its worker", 30)
        game.driver.execute_script("window.root = null;" + registered)
        wait_for(game.driver, "return !!window.root;", "the registration for /", 10)
        state, worker = game.driver.execute_script("return [tellwick.worker, window.root];")
        if not worker.endswith("/other-sw.js") or state != "another app's":
            raise Failed("the registration for / is %s (the page says %r)" % (worker, state))
        network(host, False)
        browser.driver.get(host.url + "other.html")
        shown = browser.driver.execute_script("return document.body.innerText;")
        if "Another app" not in shown:
            raise Failed("offline, /other.html shows %r" % shown[:120])
    finally:
        host.close()


def changed_pages(browser):
    """Hosts that change the page: a bucket's, whose folder address answers
    404 (the page is only index.html), and one that adds a tag of its own to
    index.html: the worker keeps the build all the same, and the game plays
    offline."""
    with open(os.path.join(WEB, "index.html"), "rb") as f:
        tagged = f.read().replace(b"</body>", b'<script src="host-tag.js"></script>\n</body>')

    def bucket(handler, name, nth):
        if handler.path.split("?")[0] == "/":
            handler.send_error(404, "Not Found")
            return True
        return False

    def tagging(handler, name, nth):
        if name == "index.html":
            handler.send(tagged, "text/html")
            return True
        if name == "host-tag.js":
            handler.send(b"window.hostTag = true;", "text/javascript")
            return True
        return False
    problems = []
    for what, fault, path in (("a bucket-style host", bucket, "index.html"),
                              ("a host that adds a tag", tagging, "")):
        host = Host(WEB)
        host.fault = fault
        try:
            game = playing(browser, host.url + path, what)
            if fault is tagging and not game.driver.execute_script("return window.hostTag;"):
                raise Failed("the host's tag did not run")
            build = version(game.driver)
            installed(game.driver, host.url, build)
            offline_round(browser, host, build, what + ", offline", 274, path)
        except Failed as e:
            problems.append("%s: %s" % (what, e))
        finally:
            host.close()
    if problems:
        raise Failed("; ".join(problems))


def forced_colours(browser):
    """Forced colours (a high-contrast theme) drop the focus ring's
    shadows: the control with the focus is still ringed."""
    browser.cdp("Emulation.setEmulatedMedia",
                features=[{"name": "forced-colors", "value": "active"}])
    host = Host(WEB)
    try:
        game = Game(browser, host.url)
        game.move(780, 580)  # no hover anywhere
        before = browser.screenshot()
        game.keys(Keys.TAB + Keys.TAB)  # Full screen, then Play
        focused = game.driver.execute_script("return document.activeElement.textContent;")
        after = browser.screenshot()
        # Just above Play's top edge (its box: 200..600 x 300..400).
        r = game.ratio()
        left, top = game.to_page(200, 412)
        right, bottom = game.to_page(600, 401)
        box = tuple(int(v * r) for v in (left, top, right, bottom))
        if focused != "Play" or ImageChops.difference(before.crop(box),
                                                      after.crop(box)).getbbox() is None:
            raise Failed("in forced colours, with the focus on %r, nothing marks it" % focused)
    finally:
        host.close()


def fullscreen_disallowed(browser):
    """Under a Permissions-Policy that disallows full screen the page has no
    Full screen button: Tab goes to Play first."""
    host = Host(WEB)
    host.page_headers = {"Permissions-Policy": "fullscreen=()"}
    try:
        game = playing(browser, host.url, "full screen disallowed")
        shown = game.driver.execute_script(
            "return document.getElementById('fullscreen').offsetParent !== null;")
        game.keys(Keys.TAB)
        focused = game.driver.execute_script("return document.activeElement.textContent;")
        if shown or focused != "Play":
            raise Failed("the Full screen button is %s; the first Tab goes to %r" % (
                "shown" if shown else "hidden", focused))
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


def precompressed(browser):
    """The site's .gz and .br copies: each gives back its file's exact bytes,
    every large file has both, the worker keeps none (it asks for the plain
    names); and a host that answers with a copy, as nginx's gzip_static and
    brotli_static do, serves a site that plays and that the worker keeps
    (it checks each file's size and SHA-256 after the browser decodes it)."""
    names = set(os.listdir(WEB))
    for name in sorted(names):
        plain = os.path.join(WEB, name)
        if name.endswith((".gz", ".br")) or not os.path.isfile(plain):
            continue
        with open(plain, "rb") as f:
            data = f.read()
        large = len(data) >= 10000 and not name.endswith((".png", ".webp"))
        for extension, decompress in ((".gz", gzip.decompress), (".br", brotli.decompress)):
            if (name + extension in names) != large:
                raise Failed("%s (%d bytes) %s %s" % (name, len(data), "lacks" if large
                                                       else "has", extension))
            if large:
                with open(plain + extension, "rb") as f:
                    if decompress(f.read()) != data:
                        raise Failed("%s%s does not give %s back" % (name, extension, name))
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    if re.search(r'\.(gz|br)"', worker):
        raise Failed("the worker keeps a compressed copy")

    host = Host(WEB)
    served = {}

    def copies(handler, name, nth):
        accepted = [e.strip().split(";")[0] for e in
                    handler.headers.get("Accept-Encoding", "").split(",")]
        for encoding, extension in (("br", ".br"), ("gzip", ".gz")):
            copy = os.path.join(WEB, name + extension)
            if encoding in accepted and os.path.isfile(copy):
                with open(copy, "rb") as f:
                    data = f.read()
                served.setdefault(encoding, set()).add(name)
                handler.send(data, handler.guess_type(os.path.join(WEB, name)),
                             {"Content-Encoding": encoding, "Vary": "Accept-Encoding"})
                return True
        return False
    host.fault = copies
    try:
        game = playing(browser, host.url, "served from the compressed copies")
        installed(game.driver, host.url, version(game.driver))
        wasm = site_name(WEB, "tellwick.wasm")
        if not any(wasm in names for names in served.values()):
            raise Failed("the browser took no compressed copy of %s (served: %r)"
                         % (wasm, served))
        game.click(400, 350)  # Play: the avatar screen, with its portraits
        game.expect_color(205, 305, (0, 0, 0), "where Play was, on the avatar screen", 10)
        if game.ended() is not None:
            raise Failed("the page ended: %r" % fatal(game.driver))
    finally:
        host.close()


CASES = [
    ("wrong answer at install", wrong_at_install),
    ("upload order", upload_order),
    ("install breaks off", install_breaks_off),
    ("redirect", redirect),
    ("policies", policies),
    ("start refused", start_refused),
    ("no WebGL", no_webgl, ["--disable-webgl"]),
    ("page script missing", page_script_missing),
    ("stalled network", stalled_network),
    ("healed", healed),
    ("offline watchdog", offline_watchdog),
    ("error after the start", error_after_start),
    ("other pages", other_pages),
    ("another app's worker", another_apps_worker),
    ("changed pages", changed_pages),
    ("forced colours", forced_colours),
    ("full screen disallowed", fullscreen_disallowed),
    ("big canvas", big_canvas),
    ("context lost", context_lost),
    ("no hint on Backspace", no_hint_on_backspace),
    ("precompressed", precompressed),
]


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    cases = webgame.Cases("web.hosts")
    try:
        for name, function, *flags in CASES:
            cases.run(name, function, flags=flags[0] if flags else ())
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
    return cases.end()


if __name__ == "__main__":
    sys.exit(main())
