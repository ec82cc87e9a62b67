"""The browser edition for visitors without a mouse or without sight: a whole
game with the keyboard alone, the page's accessibility tree and its live
region on each screen, and axe-core's rules."""

from PIL import Image, ImageChops, ImageStat
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import webgame
from webgame import GREY, PANELS, Failed, Game, Server, complaints, page_lines, wait_for

# On each screen, what Chromium's accessibility tree must name: (role, name).
SCREENS = {
    "title": [("button", "Play"), ("button", "Credits"), ("button", "Exit"),
              ("StaticText", "Tellwick")],
    "avatars": [("button", "Vampire Boy"), ("button", "Freckle Lad"), ("button", "Gothic Girl"),
                ("button", "Ribbon Lass"), ("button", "Back"),
                ("StaticText", "Choose your Avatar")],
    "game": [("textbox", "Your guess"), ("button", "Reset"), ("button", "Back"),
             ("StaticText", "Guess a number"), ("StaticText", "Risky Bob")],
    "credits": [("StaticText", "Varnoth"), ("button", "Back")],
}


def focused(game):
    """The page's focused element: its text, or the input's id."""
    return game.driver.execute_script(
        "var e = document.activeElement;"
        "return e.tagName == 'INPUT' ? '#' + e.id : (e.textContent || e.tagName);")


def expect_focus(game, name, when):
    seen = focused(game)
    if seen != name:
        raise Failed("%s: the focus is on %r, not %r" % (when, seen, name))


def keyboard_game(browser, url):
    """A whole game with key events only: Tab, Shift+Tab, Enter, Space,
    digits, Backspace; not one pointer event reaches the page."""
    game = Game(browser, url)
    game.driver.execute_script("""
        window.pointerEvents = 0;
        ['mousedown', 'mouseup', 'mousemove', 'touchstart', 'pointerdown', 'wheel']
          .forEach(function(type) {
            window.addEventListener(type, function(e) {
              if (e.isTrusted) window.pointerEvents++; }, true); });""")
    game.keys(Keys.TAB)
    expect_focus(game, "Full screen", "first Tab")
    game.keys(Keys.TAB)
    expect_focus(game, "Play", "second Tab")
    # The ring around Play: yellow between black, just outside its box.
    ring = game.pixel(400, 350 + 100 / 2 + 4)
    if not (ring[0] > 200 and ring[1] > 180 and ring[2] < 80):
        raise Failed("no yellow focus ring above Play: %s" % (ring,))
    game.keys(Keys.ENTER)
    game.expect_color(205, 305, (0, 0, 0), "where Play was, after Enter on Play", 10)
    expect_focus(game, "Vampire Boy", "on the avatar screen")
    game.keys(Keys.TAB * 3)
    ActionChains(game.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    game.settle()
    expect_focus(game, "Gothic Girl", "after Tab three times and Shift+Tab")
    game.keys(" ")
    game.expect_color(40, 489, (22, 20, 28), "Gothic Girl's hair on the player's panel")
    expect_focus(game, "#guess", "on the game screen")

    field = (400, 450, 500, 490)
    red = lambda p: p[0] > 150 and p[1] < 80  # the focused field's caption
    game.keys("99")
    if game.count(field, red) < 20:
        raise Failed("digits typed in the twin's input do not show in the game's field")
    game.keys(Keys.BACKSPACE * 2)
    if game.count(field, red) != 0:
        raise Failed("Backspace in the twin's input did not empty the game's field")
    _, verdict = game.solve()
    moods = [game.mood(*panel) for panel in PANELS]
    if any(m not in ("happy", "mad") for m in moods):
        raise Failed("after %r the panels show %s" % (verdict, moods))

    # Space or Enter on Reset: a new round, and the next digits are a guess.
    for key, name in ((" ", "Space"), (Keys.ENTER, "Enter")):
        game.keys(Keys.TAB)
        expect_focus(game, "Reset", "Tab from the input")
        game.keys(key)
        if [game.mood(*panel) for panel in PANELS] != ["normal"] * 4:
            raise Failed("%s on Reset did not start a new round" % name)
        expect_focus(game, "#guess", "after %s on Reset" % name)
        if not game.driver.execute_script("return tellwick.twin.field.focused;"):
            raise Failed("after %s on Reset the game's field has no focus" % name)
        game.keys("50" + Keys.ENTER)
        tries, secret = game.driver.execute_script(
            "var f = tellwick.twin.field.facts; return [f.tries, f.secret];")
        # A secret of 50 ends the round at once, the contestants' tries told.
        if tries != "1" and secret != "50":
            raise Failed("50 and Enter after %s on Reset made no guess (%s tries, %r)"
                         % (name, tries, game.hint()))
    game.keys(Keys.TAB * 2)
    expect_focus(game, "Back", "Tab from Reset")
    game.keys(Keys.ENTER)
    expect_focus(game, "Vampire Boy", "back on the avatar screen")
    game.keys(Keys.TAB * 4)
    expect_focus(game, "Back", "four Tabs on the avatar screen")
    game.keys(Keys.ENTER)
    game.expect_color(205, 305, GREY, "the Play button after two Backs")
    expect_focus(game, "Play", "back on the title")
    game.keys(Keys.TAB + Keys.ENTER)
    if game.pixel(400, 430) == (0, 0, 0):
        raise Failed("Enter on Credits did not show the credits portrait")
    expect_focus(game, "Back", "on the credits screen")
    game.keys(" ")
    expect_focus(game, "Play", "back from the credits")
    game.keys(Keys.TAB * 2)
    expect_focus(game, "Exit", "two Tabs from Play")
    game.keys(Keys.ENTER)
    if game.ended() != 0:
        raise Failed("Enter on Exit did not end the game with status 0: %r" % game.ended())
    count = game.driver.execute_script("return window.pointerEvents;")
    if count:
        raise Failed("%d pointer events reached the page" % count)


def ax_names(game):
    """(role, name) of every node Chromium's accessibility tree exposes."""
    nodes = game.browser.cdp("Accessibility.getFullAXTree")["nodes"]
    names = set()
    for node in nodes:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        name = node.get("name", {}).get("value", "")
        names.add((role, name))
    return names


def axe_violations(game, axe):
    game.driver.execute_script(axe)
    result = game.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        axe.run(document).then(function(r) {
          done(r.violations.map(function(v) {
            return v.id + ': ' + v.nodes.map(function(n) { return n.target.join(' '); })
                                         .join(', ');
          }));
        }, function(e) { done(['axe failed: ' + e]); });""")
    return result


def accessibility(browser, url, axe):
    """Each screen as a screen reader gets it, and as axe-core judges it; the
    live region through a round."""
    game = Game(browser, url)
    problems = []

    def check(screen):
        missing = [pair for pair in SCREENS[screen] if pair not in ax_names(game)]
        if missing:
            problems.append("%s: the accessibility tree lacks %s" % (screen, missing))
        for violation in axe_violations(game, axe):
            problems.append("%s: axe: %s" % (screen, violation))

    check("title")
    game.click(400, 248)  # Credits
    check("credits")
    game.click(400, 35)  # Back
    game.click(400, 350)  # Play
    check("avatars")
    game.click(74, 296)  # Vampire Boy
    check("game")
    # A first guess of 50 that hits the secret gives no hint: one round in
    # a hundred and one, so such a round is followed by another.
    for _ in range(3):
        game.click(450, 470)  # the guess field
        _, verdict = game.solve()
        said = game.driver.execute_script(
            "return Array.from(document.querySelectorAll('#announce p'))"
            ".map(function(p) { return p.textContent; });")
        if any(s.startswith("Guess lower") or s.startswith("Guess higher") for s in said):
            break
        game.click(570, 470)  # Reset
    else:
        problems.append("the live region had no hint: %s" % " | ".join(said))
    last = said[-1] if said else ""
    contestants = ["Vampire Boy, got it in", "Random Joe, got it in", "Binary Jack, got it in",
                   "Risky Bob, got it in"]
    if not last.startswith(verdict) or any(c not in last for c in contestants) or \
            ", won" not in last:
        problems.append("the live region's last word is %r (verdict %r)" % (last, verdict))
    region = [n for n in game.browser.cdp("Accessibility.getFullAXTree")["nodes"]
              if n.get("role", {}).get("value") == "log"]
    if not region:
        problems.append("no live region in the accessibility tree")
    left = complaints(browser)
    if left:
        problems.append("console: %s" % left)
    # With the input focused from the keyboard, a mouse press on Reset still
    # takes the game's focus from the field, as on the desktop.
    for _ in range(4):
        game.keys(Keys.TAB)
        if focused(game) == "#guess":
            break
    if focused(game) != "#guess" or not game.driver.execute_script(
            "return tellwick.twin.field.focused;"):
        problems.append("Tab never reached the guess field: %r" % focused(game))
    game.click(570, 470)  # Reset
    if game.driver.execute_script("return tellwick.twin.field.focused || "
                                  "document.activeElement == tellwick.twin.input;"):
        problems.append("a mouse click on Reset left the field focused")
    # Escape ends the game from a button of the page too.
    game.keys(Keys.TAB)
    game.keys(Keys.ESCAPE)
    if game.ended() != 0:
        problems.append("Escape on %r did not end the game" % focused(game))
    if problems:
        raise Failed("; ".join(problems))


def panel_lines(game):
    """The readable panel's lines, whether it shows, and the smallest font
    size (CSS px) among them; the twin's visible lines and its winners."""
    return game.driver.execute_script("""
        var panel = document.getElementById('panel');
        var lines = Array.from(panel.querySelectorAll('.line'));
        var twin = Array.from(document.querySelectorAll('#twin p, #twin h2'))
            .filter(function(e) { return !e.classList.contains('unseen'); })
            .map(function(e) { return e.textContent; });
        return {shown: panel.offsetHeight > 0,
                texts: lines.map(function(l) { return l.textContent; }),
                smallest: Math.min.apply(null, lines.map(function(l) {
                  return parseFloat(getComputedStyle(l).fontSize); })),
                won: lines.filter(function(l) { return l.classList.contains('won'); })
                          .map(function(l) { return l.textContent; }),
                twin: twin,
                winners: tellwick.twin.items.filter(function(i) { return i.facts.won; })
                                           .map(function(i) { return i.text; })};""")


def expect_panel(game, when):
    """Upright, the panel shows the twin's lines, no smaller than 16 CSS px,
    with the round's winners marked."""
    seen = panel_lines(game)
    if not seen["shown"] or sorted(seen["texts"]) != sorted(seen["twin"]) or \
            seen["smallest"] < 16 or seen["won"] != seen["winners"]:
        raise Failed("%s: the panel %s" % (when, seen))
    return seen


def phone(browser, url):
    """A phone held upright (390 x 844, ratio 3, touch): the canvas fills the
    width, sharp; taps are clicks; a tap on the guess field opens the numeric
    keypad's input; what a soft keyboard inserts reaches the game; the field
    stays in sight above the keypad; a double tap neither zooms nor scrolls."""
    browser.phone()
    game = Game(browser, url)
    shape = game.driver.execute_script(
        "var canvas = document.getElementById('canvas'), r = canvas.getBoundingClientRect();"
        "return [r.left, r.width, r.height, canvas.width, canvas.height];")
    left, width, height, buffer_w, buffer_h = shape
    if abs(left) > 0.5 or abs(width - 390) > 0.5:
        raise Failed("the canvas does not fill the phone's width: %s" % shape)
    if abs(buffer_w - 3 * width) > 1 or abs(buffer_h - 3 * height) > 1:
        raise Failed("the drawing buffer is not three times the canvas's size: %s" % shape)
    expect_panel(game, "on the title")
    game.tap(400, 350)  # Play
    game.expect_color(205, 305, (0, 0, 0), "where Play was, after a tap on it", 10)
    expect_panel(game, "on the avatar screen")
    game.tap(674, 296)  # Ribbon Lass
    if "Guess a number" not in expect_panel(game, "on the game screen")["texts"]:
        raise Failed("the panel does not say Guess a number")
    game.tap(450, 470)  # the guess field
    if focused(game) != "#guess":
        raise Failed("after the tap on the guess field the focus is on %r" % focused(game))
    kind = game.driver.execute_script(
        "var e = document.activeElement; return [e.inputMode, e.autocomplete, e.maxLength,"
        " e.labels.length ? e.labels[0].textContent : ''];")
    if kind != ["numeric", "off", 3, "Your guess"]:
        raise Failed("the input is %s" % kind)

    # A soft keyboard that sends keyCode 229 and then inserts the text, one
    # that only inserts it, and its Enter.
    def typed(text):
        for i, digit in enumerate(text):
            if i % 2 == 0:
                browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown",
                            windowsVirtualKeyCode=229, key="Unidentified")
            browser.cdp("Input.insertText", text=digit)
        for kind in ("rawKeyDown", "keyUp"):
            browser.cdp("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=13,
                        key="Enter", code="Enter")
        game.settle()

    _, said = game.solve(typed)
    moods = [game.mood(*panel) for panel in PANELS]
    if any(m not in ("happy", "mad") for m in moods):
        raise Failed("after %r the panels show %s" % (said, moods))
    if focused(game) != "#guess":
        raise Failed("the input lost the focus during the round: %r" % focused(game))
    solved = expect_panel(game, "at the round's end")
    if said not in solved["texts"] or not solved["won"]:
        raise Failed("at the round's end the panel says %s" % solved)
    game.save("phone")

    # The keypad takes the lower half of the screen: the field stays in
    # sight, and the panel gives way before the picture does.
    browser.resize(390, 400, 3, True)
    game.settle()
    bottom, width = game.driver.execute_script(
        "var r = tellwick.twin.form.getBoundingClientRect();"
        "return [r.bottom, document.getElementById('canvas').getBoundingClientRect().width];")
    if not 0 < bottom <= 400:
        raise Failed("with the keypad open the guess field's bottom is at %s of 400" % bottom)
    if abs(width - 390) > 0.5:
        raise Failed("with the keypad open the picture is %s wide, not 390" % width)
    browser.resize(390, 844, 3, True)
    game.settle()

    x, y = game.to_page(400, 120)
    for _ in range(2):  # a double tap: no pause between the taps
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            browser.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)
    game.settle()
    view = game.driver.execute_script(
        "return [visualViewport.scale, scrollX, scrollY, document.scrollingElement.scrollTop];")
    if view != [1, 0, 0, 0]:
        raise Failed("after a double tap: scale, scroll %s" % view)
    # The WebGL driver's own performance notes (SwiftShader on a buffer of
    # 1170 x 2532) are not the page's.
    left = complaints(browser, unless="GL Driver Message")
    if left:
        raise Failed("console: %s" % left)


def title_region(game, shot, ratio):
    """The title's box on a screenshot taken at ratio."""
    x0, y0 = game.to_page(120, 580)
    x1, y1 = game.to_page(680, 420)
    return shot.crop((int(x0 * ratio), int(y0 * ratio), int(x1 * ratio), int(y1 * ratio)))


def sharp(browser, url):
    """On a 1000 x 800 page the picture is 1000 x 750 and no panel shows. At
    a pixel ratio of 2 the drawing buffer is twice the canvas's size on
    the page, and follows it; the title's lettering keeps its weight in page
    pixels, and is drawn at the buffer's resolution, not enlarged."""
    blue = lambda p: p[2] > 150 and p[2] > p[0] + 60  # the title's ink
    game = Game(browser, url)
    plain = title_region(game, browser.screenshot(), 1)
    # A desktop page with little room below the picture: the picture as
    # large as the page allows, and no panel.
    browser.resize(1000, 800)
    game.settle()
    desk = game.driver.execute_script(
        "var r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.width, r.height, document.getElementById('panel').offsetHeight];")
    if desk != [1000, 750, 0]:
        raise Failed("on a 1000 x 800 page the picture and the panel are %s" % desk)
    sizes = []
    for width, height in ((1000, 782), (800, 632)):
        browser.resize(width, height, 2)
        game.settle()
        sizes.append(game.driver.execute_script(
            "var canvas = document.getElementById('canvas'); return [canvas.width, canvas.height];"))
    if sizes != [[2000, 1500], [1600, 1200]]:
        raise Failed("the drawing buffer at ratio 2, 1000 then 800 wide: %s" % sizes)
    game.settle()
    fine = title_region(game, browser.screenshot(), 2)
    ink1 = sum(1 for p in plain.getdata() if blue(p))
    ink2 = sum(1 for p in fine.getdata() if blue(p)) / 4.0
    if not 0.8 * ink1 <= ink2 <= 1.2 * ink1:
        raise Failed("the title's ink: %d page pixels at ratio 1, %.0f at ratio 2" % (ink1, ink2))
    # Enlarged, the picture drawn at ratio 1 differs from this one by about
    # 0.02 per channel; drawn at twice the resolution, by about 2.
    enlarged = plain.resize(fine.size, Image.BILINEAR)
    difference = sum(ImageStat.Stat(ImageChops.difference(enlarged, fine)).mean) / 3
    if difference < 0.5:
        raise Failed("the title at ratio 2 is the ratio-1 picture enlarged (difference %.3f)"
                     % difference)


def page_state(game):
    """The page's build, the files named by their content that it fetched
    but does not name itself (another build's), and the service worker's
    kept builds."""
    return game.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var files = tellwick.site.files;
        var own = Object.keys(files).map(function(k) {
          return new URL(files[k], location.href).href; });
        document.querySelectorAll('script[src], link[rel=stylesheet]').forEach(function(e) {
          own.push(e.src || e.href); });
        var foreign = performance.getEntriesByType('resource').map(function(e) {
          return e.name; }).filter(function(name) {
          return /[.][0-9a-f]{12}[.][a-z]+$/.test(new URL(name).pathname) &&
                 own.indexOf(name) < 0; });
        caches.keys().then(function(keys) {
          done([tellwick.site.version, foreign, keys.sort(),
                !!(navigator.serviceWorker && navigator.serviceWorker.controller)]);
        });""")


def cache_name(url, version):
    """The service worker's cache of one build, on the scope at url."""
    return "tellwick %s %s" % (url, version)


def offline(browser, folder, rebuild):
    """Installable; after one visit the game loads and plays with the network
    off; after a rebuild with one file changed the next visit gets the new
    build whole, and so does the one after it without the network."""
    probe = Server(folder)
    port = probe.httpd.server_address[1]
    probe.close()
    url = "http://127.0.0.1:%d/" % port
    problems = []

    def network(online):
        browser.cdp("Network.emulateNetworkConditions", offline=not online, latency=0,
                    downloadThroughput=-1, uploadThroughput=-1)

    def visit():
        game = Game(browser, url)
        if game.ended() is not None:
            raise Failed("the page ended at once: %r" % webgame.fatal(game.driver))
        return game

    def kept_alone(game, version):
        wait_for(game.driver, """
            caches.keys().then(function(k) { window.keptBuilds = k.join(); });
            return window.keptBuilds == %r;""" % cache_name(url, version),
                 "the build %s kept alone" % version)

    browser.cdp("Network.enable")
    server = Server(folder, port)
    try:
        game = visit()
        first = page_state(game)[0]
        kept_alone(game, first)
        wait_for(game.driver, "return !!navigator.serviceWorker.controller",
                 "the service worker")
        errors = browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        if errors:
            problems.append("installability: %s" % errors)
    finally:
        server.close()

    network(False)
    game = visit()
    state = page_state(game)
    if state[0] != first or state[1]:
        problems.append("offline, the page and its files are %s" % state)
    game.play_round(274)

    network(True)
    server = Server(rebuild(), port)
    try:
        game = visit()
        state = page_state(game)
        second = state[0]
        if second == first or state[1]:
            problems.append("after the rebuild, online: %s (the old build %s)" % (state, first))
        kept_alone(game, second)
    finally:
        server.close()
    network(False)
    game = visit()
    state = page_state(game)
    if state[0] != second or state[1] or state[2] != [cache_name(url, second)]:
        problems.append("after the rebuild, offline: %s (the new build %s)" % (state, second))
    game.play_round(474)
    network(True)
    if problems:
        raise Failed("; ".join(problems))


def without_service_worker(browser, url, folder):
    """Where no service worker can run (plain HTTP away from this machine,
    here a browser without one) the game is played all the same; opened as a
    file, the page says in one line where to play it."""
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=
                "Object.defineProperty(Navigator.prototype, 'serviceWorker', {get: function() {}});")
    game = Game(browser, url)
    game.click(400, 350)  # Play
    game.expect_color(205, 305, (0, 0, 0), "where Play was, without a service worker", 10)
    # Past the moment the page would have its files kept: it says so.
    wait_for(game.driver, "return tellwick.worker !== null;", "the page to ask for its worker", 10,
             shown="return tellwick.worker;")
    if game.driver.execute_script("return tellwick.worker;") != "none here":
        raise Failed("without a service worker the page says %r of it"
                     % game.driver.execute_script("return tellwick.worker;"))
    left = complaints(browser)
    if game.ended() is not None or left:
        raise Failed("without a service worker: ended %r, console %s" % (game.ended(), left))
    # Opened as a file: one sentence on how to serve it, naming no tool of
    # the source tree, and no word of an ended game.
    game = Game(browser, "file://" + folder + "/index.html")
    lines = [e["message"] for e in page_lines(browser)]
    said = game.driver.execute_script("return document.getElementById('message').innerText;")
    title = game.driver.execute_script(
        "return document.getElementById('message-title').textContent;")
    if game.ended() != 1 or len(lines) != 1 or title not in lines[0] or \
            not title.startswith("A browser plays Tellwick only from a web server") or \
            "python3 -m http.server" not in title or not title.endswith("static host.") or \
            "has ended" in said or "tools/" in said or "reload" in said:
        raise Failed("opened as a file: status %r, the page says %r, the console %s"
                     % (game.ended(), said, lines))
