#!/usr/bin/python3
"""The browser edition played as a player plays it, in headless Chromium:
title, avatar choice (at a larger window too), a solved round, Reset, Back,
Escape and the page's ended message; and a missing or damaged portrait,
which must end the game with its one line on the console and on the page.

Usage: play_test.py WEB_FOLDER [ARTIFACTS_FOLDER]"""

import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

# The test library is imported from the source tree: no __pycache__ there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webgame  # noqa: E402  (first: it skips the test where a package is missing)
from PIL import Image, ImageChops  # noqa: E402
from host import Host  # noqa: E402
import players  # noqa: E402
import visitors  # noqa: E402
from webgame import GREY, PANELS, Failed, Game, Server, complaints, cyan, errors  # noqa: E402
from webgame import page_lines  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

WEB = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp())
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(TOP, "web", "site.py")
# The linked program, from which site.py makes a site.
PROGRAM = os.path.join(os.path.dirname(WEB), "web-cache", "build")
webgame.ARTIFACTS = ARTIFACTS


def play_whole_game(browser, url):
    """A whole game with the mouse and the keyboard, scene by scene."""
    game = Game(browser, url)
    title_and_full_screen(browser, game)
    choose_an_avatar(browser, game)
    play_a_round(game)
    reset_back_and_escape(browser, game)
    left = complaints(browser)
    if left:
        raise Failed("console errors and warnings: %s" % left)


def title_and_full_screen(browser, game):
    """The title's colours and lettering, and the page's Full screen button."""
    game.expect_color(205, 305, GREY, "the Play button's face on the title screen")
    title_blue = game.count((120, 420, 680, 580), lambda p: p[2] > 150 and p[2] > p[0] + 60)
    if title_blue < 1500:
        raise Failed("the blue title text is missing: %d blue pixels" % title_blue)
    # The lettering's weight: the dark ink of the Play caption, each pixel
    # counted by how far it is from the grey face, is 1759 on the desktop
    # (two-pixel smoothed lines); lines one pixel wide give about 1370.
    x0, y0 = game.to_page(210, 345)
    x1, y1 = game.to_page(590, 255)
    if game.shot is None:
        game.shot = browser.screenshot()
    caption = game.shot.crop((int(x0), int(y0), int(x1), int(y1))).getdata()
    weight = sum((191 - min(p[0], 191)) / 191.0 for p in caption)
    if not 0.9 * 1759 < weight < 1.2 * 1759:
        raise Failed("the Play caption's ink weighs %.0f, the desktop's 1759" % weight)
    game.save("title")

    # The page's Full screen button: the canvas alone fills the screen, still
    # 4:3, and pointer positions still land on the game's points.
    fullscreen = game.driver.execute_script(
        "var r = document.getElementById('fullscreen').getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];")
    for kind in ("mousePressed", "mouseReleased"):
        browser.cdp("Input.dispatchMouseEvent", type=kind, x=fullscreen[0], y=fullscreen[1],
                    button="left", clickCount=1)
    game.settle()
    shape = game.driver.execute_script(
        "var r = document.getElementById('canvas').getBoundingClientRect();"
        "return [document.fullscreenElement && document.fullscreenElement.id,"
        "        r.width, r.height, window.innerWidth, window.innerHeight];")
    if shape[0] != "stage" or abs(shape[1] * 3 - shape[2] * 4) > 4 or \
            (abs(shape[1] - shape[3]) > 1 and abs(shape[2] - shape[4]) > 1):
        raise Failed("full screen: element, canvas and window sizes %s" % shape)
    game.move(400, 350)
    lit = game.pixel(205, 305)
    if min(lit) <= 191 + 10:
        raise Failed("the Play button is not lit under the pointer in full screen: %s" % (lit,))
    game.driver.execute_script("return document.exitFullscreen();")
    game.move(400, 450)
    game.settle()



def choose_an_avatar(browser, game):
    """In a larger window: Play, a smile under the pointer, Gothic Girl chosen."""
    # At 1.5 times the size, pointer positions still land on the game's points.
    browser.resize(1200, 932)
    game.settle()
    game.expect_color(205, 305, GREY, "the Play button's face in a larger window")
    game.click(400, 350)
    game.expect_color(205, 305, (0, 0, 0), "where Play was, on the avatar screen", 10)
    # One pointer movement onto Freckle Lad must be enough for his smile.
    if game.mood(210, 232) != "normal":
        raise Failed("Freckle Lad is not at rest: %s" % game.mood(210, 232))
    game.move(274, 296)
    if game.mood(210, 232) != "happy":
        raise Failed("Freckle Lad does not smile under the pointer: %s" % game.mood(210, 232))
    game.move(150, 100)
    if game.mood(210, 232) != "normal":
        raise Failed("Freckle Lad still smiles after the pointer left")
    browser.resize(800, 632)
    game.settle()

    game.click(474, 296)  # Gothic Girl
    game.expect_color(40, 489, (22, 20, 28), "Gothic Girl's hair on the player's panel")
    for panel in PANELS:
        if game.mood(*panel) != "normal":
            raise Failed("panel at %s is not at rest before the round" % (panel,))



def play_a_round(game):
    """Editing keys in the guess field, then guesses up to the solving one."""
    # Backspace deletes, as on the desktop; Delete is a character the digits-
    # only field refuses, handed to the game like any other key.
    field = (400, 450, 500, 490)
    game.click(450, 470)
    game.keys("99")
    ink = lambda p: p[0] > 150 and p[1] < 80  # the red caption of the focused field
    if game.count(field, ink) < 20:
        raise Failed("typed digits do not show in the guess field")
    game.driver.execute_script("""
        window.deleteHandled = null;
        window.addEventListener('keydown', function(e) {
          if (e.keyCode === 46) window.deleteHandled = e.defaultPrevented;
        });""")
    game.keys(Keys.DELETE)
    if game.driver.execute_script("return window.deleteHandled;") is not True:
        raise Failed("Delete did not reach the game's keyboard callback")
    if game.count(field, ink) < 20:
        raise Failed("Delete changed the digits-only field")
    game.keys(Keys.BACKSPACE + Keys.BACKSPACE)
    if game.count(field, ink) != 0:
        raise Failed("Backspace did not empty the guess field")

    # Every number from 0 up, each with Enter, until the round is solved:
    # below the secret each is a fair guess, and stopping at the solving one
    # leaves the round as a player sees it, for the README's screenshot.
    for n in range(0, 101):
        game.keys("%d%s" % (n, Keys.ENTER))
        if game.mood(*PANELS[0]) != "normal":
            break
    else:
        raise Failed("the round never ended")
    game.save("solved")
    moods = [game.mood(*panel) for panel in PANELS]
    if any(m not in ("happy", "mad") for m in moods) or "happy" not in moods:
        raise Failed("after the round the panels show %s" % moods)
    names = game.count((138, 60, 400, 590), cyan)
    if names < 30:
        raise Failed("no winner's name in cyan (%d cyan pixels)" % names)



def reset_back_and_escape(browser, game):
    """Reset, Back twice, the wheel, Escape, and the page after the end."""
    game.click(570, 470)  # Reset
    moods = [game.mood(*panel) for panel in PANELS]
    if moods != ["normal"] * 4 or game.count((138, 60, 400, 590), cyan) != 0:
        raise Failed("after Reset the panels show %s" % moods)

    game.click(400, 35)  # Back to the avatars
    if game.mood(10, 232) != "normal":
        raise Failed("Vampire Boy is not at rest on coming back")
    game.click(400, 35)  # Back to the title
    game.expect_color(205, 305, GREY, "the Play button after two Backs")

    # The wheel over the canvas: nothing for the game, nothing on the console.
    x, y = game.to_page(400, 300)
    browser.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=120)
    game.settle()

    game.keys(Keys.ESCAPE)
    if game.ended() != 0:
        raise Failed("Escape did not end the game with status 0: %r" % game.ended())
    if game.driver.execute_script("return document.getElementById('fullscreen').offsetWidth;"):
        raise Failed("the Full screen button stays after the game has ended")
    text = game.driver.execute_script("return document.getElementById('message').innerText;")
    if "The game has ended." not in text or "reload this page" not in text:
        raise Failed("the page does not say that the game has ended: %r" % text)
    game.save("ended")
    # Keys after the end reach nothing.
    game.keys("1" + Keys.ENTER + Keys.ESCAPE)


def broken_portrait(browser, url, portrait, content):
    """The page with one portrait missing (content None) or replaced."""
    game = Game(browser, url)
    deadline = time.time() + 30
    while game.ended() is None:
        if time.time() > deadline:
            raise Failed("the game went on without %s" % portrait)
        time.sleep(0.1)
    if game.ended() != 1:
        raise Failed("status %r without a good %s, expected 1" % (game.ended(), portrait))
    lines = errors(browser)
    shown = game.driver.execute_script("return document.getElementById('fatal').textContent;")
    if len(lines) != 1:
        raise Failed("expected one console error, got %s" % lines)
    line = lines[0].split('"')[1] if '"' in lines[0] else lines[0]
    if content is None:
        expected_ok = line == "Texture::loadPNG; Failed to open file: " + portrait
    else:
        expected_ok = line.startswith("Texture::loadPNG; ") and line.endswith(portrait)
    if not expected_ok:
        raise Failed("unexpected line for %s: %r" % (portrait, line))
    if shown != line:
        raise Failed("the page shows %r, the console %r" % (shown, line))


def exit_button(browser, url):
    """Exit on the title screen ends the game as Escape does."""
    game = Game(browser, url)
    game.click(400, 146)
    if game.ended() != 0:
        raise Failed("Exit did not end the game with status 0: %r" % game.ended())
    game.click(400, 350)  # where Play was: nothing is there to answer
    left = errors(browser)
    if left:
        raise Failed("console errors: %s" % left)


# The portraits' checks after the game runs wait until the test lets them
# go: the title is up, its portraits not yet in.
HOLD_PORTRAITS = """
(function() {
  var digest = crypto.subtle.digest.bind(crypto.subtle);
  var held = [];
  window.letPortraits = function() {
    window.letPortraits = null;
    held.forEach(function(go) { go(); });
  };
  crypto.subtle.digest = function(kind, bytes) {
    if (!(window.letPortraits && window.tellwick && tellwick.runtime &&
          tellwick.runtime.running())) {
      return digest(kind, bytes);
    }
    return new Promise(function(go) { held.push(go); }).then(function() {
      return digest(kind, bytes);
    });
  };
})();"""


def early_click(browser, url, point, check):
    """A click on the title before its portraits are in: nothing happens
    until they are, then the click does what it does."""
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=HOLD_PORTRAITS)
    game = Game(browser, url, early=True)
    webgame.wait_for(game.driver, "return tellwick.twin.items.length > 0",
                     "the title's first frame")
    game.expect_color(205, 305, GREY, "the Play button's face before the portraits")
    game.click(*point)
    if game.driver.execute_script("return tellwick.ready;") or game.ended() is not None:
        raise Failed("the portraits were in before the click (ended %r)" % game.ended())
    game.expect_color(205, 305, GREY, "the title, waiting for the portraits")
    game.driver.execute_script("window.letPortraits();")
    webgame.wait_for(game.driver, "return tellwick.ready || tellwick.ended !== null",
                     "the portraits to be in")
    game.settle()
    check(game)
    left = errors(browser)
    if left:
        raise Failed("console errors: %s" % left)


def sheet_after_paint(browser, url):
    """The portraits' sheet is asked for only once the page's first
    contentful paint is on the screen, or once the game's script has come
    to run where that is sooner: until then the network carries the page
    and the game's files alone. The game still plays."""
    browser.cdp("Network.enable")
    browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
    game = Game(browser, url)
    sheet, paint, script = game.driver.execute_script(r"""
        var entries = performance.getEntriesByType('resource');
        function named(pattern) {
          return entries.filter(function(e) { return pattern.test(e.name); });
        }
        var sheet = named(/portraits\.[0-9a-f]+\.webp$/)[0];
        // The game's script comes twice: the loader's watched download,
        // then the script element, which runs it.
        var scripts = named(/tellwick\.[0-9a-f]+\.js$/);
        var paint = performance.getEntriesByName('first-contentful-paint')[0];
        return [sheet ? sheet.startTime : null, paint ? paint.startTime : null,
                scripts.length == 2 ? scripts[1].responseEnd : null];""")
    if sheet is None or paint is None or script is None:
        raise Failed("the sheet's request (%r), the first paint (%r) or the game's script"
                     " element (%r) not seen" % (sheet, paint, script))
    if sheet < min(paint, script):
        raise Failed("the sheet was asked for at %.1f ms, before the first contentful paint"
                     " (%.1f ms) and before the game's script came to run (%.1f ms)"
                     % (sheet, paint, script))
    game.click(400, 350)  # Play
    avatars_shown(game)


def avatars_shown(game):
    game.expect_color(205, 305, (0, 0, 0), "where Play was, on the avatar screen", 10)
    if game.mood(210, 232) != "normal":
        raise Failed("Freckle Lad's portrait: %s" % game.mood(210, 232))


def credits_shown(game):
    if not game.driver.execute_script(
            "return tellwick.twin.items.some(function(i) {"
            "  return i.facts.screen == 'credits'; });"):
        raise Failed("the credits screen is not shown")


def exited(game):
    if game.ended() != 0:
        raise Failed("Exit did not end the game with status 0: %r" % game.ended())


# Where each title button is clicked, and what must follow.
EARLY_CLICKS = [
    ("early Play", (400, 350), avatars_shown),
    ("early Credits", (400, 248), credits_shown),
    ("early Exit", (400, 146), exited),
]


def manifest_icons(browser, url):
    """Every icon the manifest names is on the site, at the size and of the
    type it says; its drawing as shapes, as the browser draws it at 192 and
    at 512 pixels, is the drawn PNG's picture but for the edges' shading."""
    with urllib.request.urlopen(url + "manifest.webmanifest") as answer:
        icons = json.load(answer)["icons"]
    browser.driver.get(url + "licences.txt")
    for icon in icons:
        sizes = [192, 512] if icon["sizes"] == "any" else [int(icon["sizes"].split("x")[0])]
        for size in sizes:
            drawn = browser.driver.execute_async_script("""
                var done = arguments[arguments.length - 1], size = arguments[1];
                var image = new Image();
                image.onload = function() {
                  var canvas = document.createElement('canvas');
                  canvas.width = canvas.height = size;
                  var context = canvas.getContext('2d');
                  context.drawImage(image, 0, 0, size, size);
                  done([image.naturalWidth, canvas.toDataURL('image/png')]);
                };
                image.onerror = function() { done(null); };
                image.src = arguments[0];""", icon["src"], size)
            if drawn is None:
                raise Failed("the browser cannot draw %s (%s)" % (icon["src"], icon["type"]))
            if icon["type"] == "image/png" and drawn[0] != size:
                raise Failed("%s is %d pixels across, the manifest says %d"
                             % (icon["src"], drawn[0], size))
            picture = Image.open(io.BytesIO(base64.b64decode(drawn[1].split(",", 1)[1])))
            drawing = Image.open(os.path.join(TOP, "web", "site", "icons",
                                              "icon-%d.png" % size))
            difference = ImageChops.difference(picture.convert("RGB"),
                                               drawing.convert("RGB")).convert("L")
            counts = difference.histogram()
            mean = sum(level * count for level, count in enumerate(counts)) / size / size
            # Only edge pixels differ, and by less than a third of the range.
            off = sum(counts[17:]) / size / size
            if mean > 1.5 or off > 0.01 or any(counts[80:]):
                path = os.path.join(ARTIFACTS, "web-icon-%s-%d.png"
                                    % (os.path.basename(icon["src"]), size))
                picture.save(path)
                raise Failed("%s at %d px is not the drawing (mean difference %.2f, %.2f %% "
                             "of the pixels off by more than 16; %s)"
                             % (icon["src"], size, mean, 100 * off, path))


def odd_sized_portrait(browser, url):
    """The credits portrait at 200 x 150, sides that are not powers of two,
    shows as on the desktop instead of black."""
    game = Game(browser, url)
    game.click(400, 248)  # Credits
    if game.pixel(400, 430) == (0, 0, 0):
        raise Failed("the 200 x 150 credits portrait is black")
    left = errors(browser)
    if left:
        raise Failed("console errors: %s" % left)


# Scripts run before the page's own: a canvas read-back with one bit
# flipped, as browsers that guard against fingerprinting give, and a browser
# that cannot decode a picture into a bitmap.
NOISY = """
[window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]
  .forEach(function(kind) {
    if (!kind) return;
    var read = kind.prototype.getImageData;
    kind.prototype.getImageData = function() {
      var image = read.apply(this, arguments);
      image.data[image.data.length >> 1] ^= 1;
      return image;
    };
  });"""
NO_BITMAPS = "window.createImageBitmap = undefined;"
# What the page's script is, and where the portraits must come from.
PORTRAIT_SOURCES = [
    ("portraits from the sheet", "", "sheet"),
    ("portraits on a noisy canvas", NOISY, "pack"),
    ("portraits without bitmaps", NO_BITMAPS, "pack"),
]


def made_files(game):
    """The portrait files the page made for the game: {name: bytes}."""
    files = game.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        tellwick.portraits.files.then(function(files) {
          done(files.map(function(file) {
            var text = '';
            for (var i = 0; i < file[1].length; i += 0x8000) {
              text += String.fromCharCode.apply(null, file[1].subarray(i, i + 0x8000));
            }
            return [file[0], btoa(text)];
          }));
        });""")
    return {name: base64.b64decode(data) for name, data in files}


def made_portraits(browser, script, source):
    """Every portrait file the page makes for the game has data/'s pixels,
    made from the sheet where the browser reads it back exactly and from
    the pack of PNG files where it cannot; the game plays a round with them.
    Where the pack was needed, the next visit without the network has it
    too."""
    if script:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)
    server = Server(WEB)
    url = server.url
    try:
        game = Game(browser, url)
        visits = ["online"]
        while True:
            seen = game.driver.execute_script("return tellwick.portraits.source;")
            if game.ended() is not None or not seen.startswith(source):
                raise Failed("%s: the portraits came from %r (ended %r, %r)"
                             % (visits[-1], seen, game.ended(), webgame.fatal(game.driver)))
            files = made_files(game)
            data = sorted(n for n in os.listdir(os.path.join(TOP, "data")) if n.endswith(".png"))
            if sorted(files) != data:
                raise Failed("%s: the page made %s" % (visits[-1], sorted(files)))
            for name in data:
                made = Image.open(io.BytesIO(files[name]))
                want = Image.open(os.path.join(TOP, "data", name))
                if made.mode != want.mode or made.size != want.size or \
                        made.tobytes() != want.tobytes():
                    raise Failed("%s: %s made by the page is not data/'s picture"
                                 % (visits[-1], name))
            game.play_round(274)
            left = complaints(browser)
            if left:
                raise Failed("%s: console errors and warnings: %s" % (visits[-1], left))
            if source != "pack" or len(visits) > 1:
                return
            pack = webgame.site_name(WEB, "portraits.data")
            webgame.wait_for(game.driver, """
                caches.keys().then(function(names) {
                  return Promise.all(names.map(function(name) {
                    return caches.open(name).then(function(cache) {
                      return cache.match(arguments[0]); }); })); })
                  .then(function(found) { window.packKept = found.some(Boolean); });
                return navigator.serviceWorker.controller && window.packKept;""".replace(
                    "arguments[0]", repr(url + pack)), "the pack kept with the build")
            server.close()
            server = None
            visits.append("offline")
            game = Game(browser, url)
    finally:
        if server:
            server.close()


def odd_sized(path):
    buffer = io.BytesIO()
    Image.open(path).convert("RGB").resize((200, 150)).save(buffer, "PNG")
    return buffer.getvalue()


STALL = 2
# How each spoiled download must be told; the files it applies to.
LOADED = ("tellwick.js", "portraits.webp", "tellwick.wasm")
DOWNLOAD_FAULTS = [
    ("missing", LOADED, r"failed to load {file}: HTTP 404 File not found"),
    ("short", LOADED, r"failed to load {file}: \d+ bytes where \d+ were expected"),
    ("cut", LOADED, r"failed to load {file}: the connection broke off after \d+ of \d+ bytes"),
    ("html", LOADED, r"failed to load {file}: the server sent a web page instead"),
    ("stalled", LOADED, r"failed to load {file}: no data came for %d seconds" % STALL),
    ("garbled", ("tellwick.wasm",), r"failed to prepare the WebAssembly: CompileError: .*"),
]


def spoiling(file, how, release):
    """A fault for host.py's Host: the site with file spoiled as a host or a
    network spoils it (a stalled one held until release is set), and the
    page's stall bound shortened to STALL seconds; with file "index.html"
    and how "slow", the page's own body halting midway instead."""
    def fault(handler, name, nth):
        if name == "index.html":
            with open(os.path.join(WEB, name), "rb") as f:
                page = f.read()
            assert page.count(b'data-stall-seconds="20"') == 1
            page = page.replace(b'data-stall-seconds="20"', b'data-stall-seconds="%d"' % STALL)
            if (file, how) != ("index.html", "slow"):
                handler.send(page, "text/html")
                return True
            # The body halts between the loading bar and its text, while
            # the downloads the head started go on.
            cut = page.index(b"</progress>") + len(b"</progress>")
            handler.send_response(200)
            handler.send_header("Content-Type", "text/html")
            handler.send_header("Content-Length", str(len(page)))
            handler.end_headers()
            handler.wfile.write(page[:cut])
            handler.wfile.flush()
            time.sleep(1.5)
            handler.wfile.write(page[cut:])
            return True
        if name != webgame.site_name(WEB, file):
            return False
        with open(os.path.join(WEB, name), "rb") as f:
            data = f.read()
        if how == "missing":
            handler.send_error(404, "File not found")
        elif how == "short":  # a copy cut short on the host
            handler.send(data[:len(data) // 2], "application/octet-stream")
        elif how == "cut":  # the connection breaks off mid-transfer
            handler.send(data[:len(data) // 2], "application/octet-stream", declared=len(data))
            handler.close_connection = True
        elif how == "html":  # a host's page for every unknown path
            handler.send(b"<!doctype html><title>Not here</title><p>Nothing at this address.",
                         "text/html")
        elif how == "garbled":  # as long as it should be, but not WebAssembly
            handler.send(bytes(len(data)), "application/wasm")
        elif how == "stalled":
            handler.send(data[:len(data) // 4], "application/octet-stream", declared=len(data))
            release.wait(60)
            handler.close_connection = True
        return True
    return fault


def spoiled_downloads(browser):
    """Each of the page's downloads missing, cut short, replaced by a web
    page or stalled: the ended message with its one line, the loading
    indicator's progress shown until then, nothing else on the console.
    And a page whose own body comes slowly still starts the game."""
    host = Host(WEB)
    release = threading.Event()
    browser.cdp("Network.enable")
    browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
    problems = []
    try:
        for how, files, told in DOWNLOAD_FAULTS:
            for file in files:
                host.fault = spoiling(file, how, release)
                release.clear()
                problem = spoiled_download(browser, host.url, file, how, told)
                release.set()
                if problem:
                    problems.append("%s %s: %s" % (how, file, problem))
        # Nothing spoiled, but the page itself slow: the game starts.
        host.fault = spoiling("index.html", "slow", release)
        browser.console()
        game = Game(browser, host.url)
        lines = complaints(browser)
        if game.ended() is not None or lines:
            problems.append("a slow page: the game ended or the console says %s" % lines)
    finally:
        release.set()
        host.close()
    if problems:
        raise Failed("; ".join(problems))


def spoiled_download(browser, url, file, how, told):
    browser.console()
    driver = browser.driver
    driver.get(url)
    start = time.time()
    shown = 0.0
    # The loading indicator's share, while it shows.
    progress = ("var p = document.getElementById('progress');"
                "return document.getElementById('loading').offsetWidth ? p.value / p.max : 0;")
    while webgame.ended(driver) is None:
        if time.time() - start > STALL + 8:
            return "no end after %d seconds" % (STALL + 8)
        shown = max(shown, driver.execute_script(progress) or 0)
        time.sleep(0.05)
    status, line, loading, fullscreen = driver.execute_script(
        "return [%s, document.getElementById('fatal').textContent,"
        "        document.getElementById('loading').offsetWidth,"
        "        document.getElementById('fullscreen').offsetWidth];"
        % "(function() { %s })()" % webgame.ENDED)
    lines = page_lines(browser)
    expected = told.format(file=re.escape(webgame.site_name(WEB, file))) + "$"
    if status != 1 or not re.match(expected, line):
        return "status %r and line %r, expected 1 and /%s/" % (status, line, expected)
    if len(lines) != 1 or line not in lines[0]["message"]:
        return "console: %s" % [e["message"] for e in lines]
    if loading or fullscreen:
        return "the loading indicator or the Full screen button stays"
    if how == "stalled" and not 0 < shown < 1:
        return "the loading indicator showed no progress (%.2f)" % shown
    return None


def apt_source_of(binary):
    """The source name and version of the package apt installs for binary."""
    policy = subprocess.check_output(["apt-cache", "policy", binary], text=True)
    version = re.search(r"Candidate: (\S+)", policy).group(1)
    record = subprocess.check_output(["apt-cache", "show", "--no-all-versions",
                                      "%s=%s" % (binary, version)], text=True)
    source = re.search(r"^Source: (\S+)(?: \((\S+)\))?$", record, re.M)
    if source is None:
        return binary, version
    return source.group(1), source.group(2) or version


def library_versions():
    """zlib and libpng are built from the sources of the versions apt
    installs for the desktop here, security updates included. Where the
    archive lists a version but will not hand out its source, that is shown:
    its address answers 404, and the build says which version it took."""
    with open(os.path.join(PROGRAM, "CMakeCache.txt")) as f:
        configured = f.read()
    # Where tools/lib/debian-sources.bash fetches for every tool.
    apt = os.path.join(os.path.dirname(WEB), "debian-sources", "apt")
    # The private configuration tools/lib/debian-sources.bash writes: the
    # machine's sources in both formats (a deb822 file in sources.list.d is
    # all a stock Debian 12 has).
    options = ["-o", "Dir::Etc::SourceList=%s/sources.list" % apt,
               "-o", "Dir::Etc::SourceParts=%s/sources.list.d" % apt,
               "-o", "Dir::State::Lists=%s/lists" % apt, "-o", "Dir::Cache=%s" % apt]
    notes = []
    for binary, variable in (("zlib1g", "ZLIB_SOURCE"), ("libpng16-16", "PNG_SOURCE")):
        folder = re.search(r"^%s:\w+=(.*)$" % variable, configured, re.M).group(1)
        built = subprocess.check_output(
            ["dpkg-parsechangelog", "-l", os.path.join(folder, "debian", "changelog"),
             "-S", "Version"], text=True).strip()
        name, version = apt_source_of(binary)
        if built == version:
            continue
        listing = subprocess.run(["apt-get"] + options + ["source", "--print-uris",
                                                            "%s=%s" % (name, version)],
                                 capture_output=True, text=True).stdout
        dsc = re.search(r"^'(\S+\.dsc)'", listing, re.M)
        if dsc is None:
            raise Failed("%s %s built, apt installs %s, which the build's sources do not list"
                         % (name, built, version))
        try:
            urllib.request.urlopen(urllib.request.Request(dsc.group(1), method="HEAD"), timeout=30)
            raise Failed("%s %s built, apt installs %s, whose source the archive gives"
                         % (name, built, version))
        except urllib.error.HTTPError as e:
            if e.code != 404:
                raise
        except urllib.error.URLError as e:
            # No network here (a distribution's build machine): not asked.
            notes.append("%s %s built, apt installs %s: the archive could not be asked (%s)"
                         % (name, built, version, e.reason))
            continue
        notes.append("the archive gives no source of %s %s (404), built %s" % (name, version, built))
    return notes


def package_with(folder, portrait, content):
    """A copy of the web site whose portrait package lacks or spoils one."""
    data = os.path.join(folder, "portraits")
    os.makedirs(data)
    for name in os.listdir(os.path.join(TOP, "data")):
        if name.endswith(".png"):
            shutil.copy(os.path.join(TOP, "data", name), data)
    if content is None:
        os.remove(os.path.join(data, portrait))
    else:
        with open(os.path.join(data, portrait), "wb") as f:
            f.write(content)
    site = os.path.join(folder, "site")
    subprocess.run(["/usr/bin/python3", SITE, PROGRAM, data, site], check=True)
    return site


AXE = "axe-core@4.10.2"


def axe_source():
    """axe-core, as tools/test installs it from npm at the pinned version;
    without it the test is skipped (a test downloads nothing)."""
    folder = os.path.join(os.path.dirname(WEB), "web-test")
    script = os.path.join(folder, "node_modules", "axe-core", "axe.min.js")
    if not os.path.isfile(script):
        webgame.skip("web.browser", "%s (%s)" % (AXE, script),
                     "tools/test installs it from npm before the tests run")
    with open(script) as f:
        return f.read()


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    cases = webgame.Cases("web.browser")
    axe = axe_source() if cases.wanted("accessibility") else None
    if cases.wanted("library versions"):
        try:
            notes = library_versions()
            cases.ok("library versions", "".join("\n     (%s)" % n for n in notes))
        except Exception as e:
            cases.fail("library versions", e)
    server = Server(WEB)
    try:
        cases.run("play", play_whole_game, server.url)
        cases.run("exit", exit_button, server.url)
        for name, point, check in EARLY_CLICKS:
            cases.run(name, early_click, server.url, point, check)
        cases.run("sheet after the first paint", sheet_after_paint, server.url)
        cases.run("spoiled downloads", spoiled_downloads)
        cases.run("keyboard alone", visitors.keyboard_game, server.url)
        cases.run("accessibility", visitors.accessibility, server.url, axe)
        cases.run("phone", visitors.phone, server.url)
        cases.run("touch targets", players.touch_targets, server.url)
        cases.run("keypad on its side", players.keypad_on_side, server.url)
        cases.run("reading order", players.reading_order, server.url)
        cases.run("screen reader round", players.screen_reader_round, server.url)
        cases.run("sharp", visitors.sharp, server.url)
        cases.run("manifest icons", manifest_icons, server.url)
        cases.run("without a service worker", visitors.without_service_worker, server.url, WEB)
    finally:
        server.close()
    for name, script, source in PORTRAIT_SOURCES:
        cases.run(name, made_portraits, script, source)

    scratch_root = tempfile.mkdtemp(prefix="tellwick-web-")

    def rebuilt():
        """The site built again with one portrait changed."""
        return package_with(tempfile.mkdtemp(prefix="tellwick-web-", dir=scratch_root),
                            "vampire.png", open(os.path.join(TOP, "data", "ribbon.png"),
                                                "rb").read())
    try:
        cases.run("offline", visitors.offline, WEB, rebuilt)
    finally:
        shutil.rmtree(scratch_root, ignore_errors=True)

    odd = odd_sized(os.path.join(TOP, "data", "varnoth.png"))
    portraits = [("vampire.png", None), ("riskyMad.png", None),
                 ("binaryHappy.png", b"not a picture"),
                 ("riskyHappy.png", open(os.path.join(TOP, "data", "riskyHappy.png"),
                                         "rb").read()[:3000]),
                 ("varnoth.png", open(os.path.join(WEB, "index.html"), "rb").read()[:200]),
                 ("varnoth.png", odd)]
    for portrait, content in portraits:
        if content is odd:
            name = "odd-sized %s" % portrait
        else:
            name = "%s %s" % ("missing" if content is None else "damaged", portrait)
        if not cases.wanted(name):
            continue
        scratch = tempfile.mkdtemp(prefix="tellwick-web-")
        try:
            server = Server(package_with(scratch, portrait, content))
            try:
                if content is odd:
                    cases.run(name, odd_sized_portrait, server.url)
                else:
                    cases.run(name, broken_portrait, server.url, portrait, content)
            finally:
                server.close()
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    return cases.end()


if __name__ == "__main__":
    sys.exit(main())
