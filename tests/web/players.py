"""The browser edition for a phone's fingers and a screen reader's ears:
taps beside the small controls, the picture above a phone's keypad on its
side, the twin's headings and groups in reading order, and a whole round
played by a screen reader's actions alone."""

from webgame import Failed, Game, wait_for

REACH = 15  # page pixels outside a control's drawn edge


def control_box(game, text):
    """The page box (left, top, right, bottom) of the twin's control with
    this text ("#guess" for the field)."""
    return game.driver.execute_script("""
        var text = arguments[0];
        var e = text == '#guess' ? tellwick.twin.form :
            Array.from(document.querySelectorAll('#twin button')).filter(function(b) {
              return b.textContent == text; })[0];
        var r = e.getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];""", text)


def twin_texts(game):
    return game.driver.execute_script(
        "return tellwick.twin.items.map(function(i) { return i.text; });")


def type_guess(game, text):
    """Text as a soft keyboard or a screen reader inserts it, then the
    field's form submitted (a keypad's "go"): not one key event."""
    game.browser.cdp("Input.insertText", text=text)
    game.driver.execute_script("tellwick.twin.form.requestSubmit();")
    game.settle()


def touch_targets(browser, url):
    """On a phone upright and on its side: a tap 15 page pixels outside the
    drawn edge of the guess field, Reset and Back, into free space, is a tap
    on them; a tap on the focused field keeps its focus."""
    problems = []
    for width, height in ((390, 844), (844, 390)):
        layout = "%d x %d" % (width, height)
        browser.phone(width, height)
        game = Game(browser, url)
        game.tap(400, 350)  # Play
        game.tap(74, 296)  # Vampire Boy
        left, top, right, bottom = control_box(game, "#guess")
        game.tap_page((left + right) / 2, bottom + REACH)
        if game.driver.execute_script("return document.activeElement !== tellwick.twin.input"
                                      " || !tellwick.twin.field.focused;"):
            problems.append("%s: a tap %d px below the guess field did not focus it"
                            % (layout, REACH))
            continue
        # A tap on the focused field while typing keeps the keypad open: the
        # input never loses the focus.
        game.driver.execute_script("""
            window.blurs = 0;
            tellwick.twin.input.addEventListener('blur', function() { window.blurs++; });""")
        game.tap_page((left + right) / 2, (top + bottom) / 2)
        if game.driver.execute_script(
                "return window.blurs || document.activeElement !== tellwick.twin.input;"):
            problems.append("%s: a tap on the focused field took the focus from it" % layout)
        type_guess(game, "50")
        left, top, right, bottom = control_box(game, "Reset")
        game.tap_page(right + REACH, (top + bottom) / 2)
        if twin_texts(game)[0] != "[0, 100]":
            problems.append("%s: a tap %d px right of Reset left the range at %r"
                            % (layout, REACH, twin_texts(game)[0]))
        left, top, right, bottom = control_box(game, "Back")
        # Upright, below Back is the page under the picture; on the side,
        # the screen's edge: to its left.
        x, y = ((left + right) / 2, bottom + REACH) if height > width else \
            (left - REACH, (top + bottom) / 2)
        game.tap_page(x, y)
        if "Choose your Avatar" not in twin_texts(game):
            problems.append("%s: a tap %d px off Back at (%.0f, %.0f) did not go back"
                            % (layout, REACH, x, y))
    if problems:
        raise Failed("; ".join(problems))


def keypad_on_side(browser, url):
    """A phone on its side (844 x 390) with the keypad open (the visible
    height down to 170): the header steps aside and the picture takes the
    whole height, the range and the hint readable beside it; when the
    keypad closes, the page's layout comes back."""
    browser.phone(844, 390)
    game = Game(browser, url)
    game.tap(400, 350)
    game.tap(474, 296)
    game.tap(450, 470)  # the guess field: the keypad opens
    browser.resize(844, 170, 3, True)
    # The canvas's top and height, the header's height, the visible height.
    shape = ("var r = document.getElementById('canvas').getBoundingClientRect();"
             "return [Math.round(r.top), Math.round(r.height),"
             " document.getElementById('bar').offsetHeight, Math.round(visualViewport.height)];")
    wait_for(game.driver, "var s = (function() { %s })(); return s[1] == s[3] && s[0] == 0;"
             % shape, "the picture to fill the visible height with the keypad open", 10,
             shown=shape)
    type_guess(game, "50")
    # The picture is too small for its hint: the panel beside it says the
    # range and the hint, readably.
    seen = game.driver.execute_script("""
        var lines = Array.from(document.querySelectorAll('#panel .line'))
            .filter(function(l) { return l.offsetHeight > 0; });
        return [lines.map(function(l) { return l.textContent; }),
                Math.min.apply(null, lines.map(function(l) {
                  return parseFloat(getComputedStyle(l).fontSize); }))];""")
    texts = twin_texts(game)
    if seen[0] != [texts[0], game.hint()] or seen[1] < 16:
        raise Failed("on its side with the keypad open the panel says %s" % seen)
    game.save("phone-side")
    browser.resize(844, 390, 3, True)
    wait_for(game.driver, "var s = (function() { %s })(); return s[2] == 32 && s[1] == 358;"
             % shape, "the page's layout again with the keypad closed", 10, shown=shape)


def ax_outline(game):
    """Chromium's accessibility tree in reading order, not ignored nodes
    only: [(depth, role, name, level)]."""
    nodes = game.browser.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    out = []

    def walk(node, depth):
        if not node.get("ignored"):
            level = [p["value"]["value"] for p in node.get("properties", [])
                     if p["name"] == "level"]
            out.append((depth, node.get("role", {}).get("value", ""),
                        node.get("name", {}).get("value", ""), level[0] if level else None))
            depth += 1
        for child in node.get("childIds", []):
            if child in by_id:
                walk(by_id[child], depth)
    walk(nodes[0], 0)
    return out


def find(outline, role, name, start=0):
    for i in range(start, len(outline)):
        if outline[i][1] == role and outline[i][2] == name:
            return i
    return -1


def inside(outline, group, index):
    """Whether the node at index lies in the subtree of the node at group."""
    depth = outline[group][0]
    return group < index and all(outline[i][0] > depth for i in range(group + 1, index + 1))


def reading_order(browser, url):
    """Each screen begins with its heading; on the game screen each
    contestant is a group named by the contestant, in order, holding the
    record's meaning, and the player's group holds the scoreboard; the
    canvas is not read."""
    game = Game(browser, url)
    problems = []

    def heading(screen, name):
        outline = ax_outline(game)
        at = find(outline, "heading", name, find(outline, "main", ""))
        if at < 0 or outline[at][3] != 2:
            problems.append("%s: no heading %r of level 2 in the twin" % (screen, name))
        if any(role == "canvas" for _, role, _, _ in outline):
            problems.append("%s: the canvas is in the accessibility tree" % screen)
        return outline, at

    heading("title", "Tellwick")
    game.click(400, 248)
    heading("credits", "Credits")
    game.click(400, 35)
    game.click(400, 350)
    heading("avatars", "Choose your Avatar")
    game.click(74, 296)
    game.click(450, 470)
    type_guess(game, "50")
    outline, at = heading("game", "Game")
    groups = [find(outline, "group", name) for name in
              ("Vampire Boy", "Random Joe", "Binary Jack", "Risky Bob")]
    if -1 in groups or groups != sorted(groups) or groups[0] < at:
        problems.append("game: the contestants' groups after the heading, in order: %s" % groups)
    else:
        win = find(outline, "StaticText", "Win")
        if not inside(outline, groups[0], win):
            problems.append("game: the scoreboard is not in the player's group")
        for group, name in zip(groups, ("Vampire Boy", "Random Joe")):
            record = [n for i, n in enumerate(outline) if inside(outline, group, i) and
                      n[1] == "StaticText" and (n[2].startswith("wins ") or
                                                n[2] == "no rounds played yet")]
            if not record:
                problems.append("game: %s's group tells no record" % name)
    if problems:
        raise Failed("; ".join(problems))


def screen_reader_round(browser, url):
    """A whole round by a screen reader's actions: clicks on the elements
    (no key, no pointer) and inserted text. Each click moves the focus as
    Enter does; the round's last announcement names the secret, the verdict
    and the winners; no announcement has "?.", "!." or ".."."""
    game = Game(browser, url)

    def click(text):
        game.driver.execute_script("""
            var text = arguments[0];
            Array.from(document.querySelectorAll('#twin button')).filter(function(b) {
              return b.textContent == text; })[0].click();""", text)
        game.settle()

    def focused():
        return game.driver.execute_script(
            "var e = document.activeElement;"
            "return e.tagName == 'INPUT' ? '#' + e.id : e.tagName == 'BUTTON' ? e.textContent"
            " : e.tagName;")

    click("Play")
    if focused() != "Vampire Boy":
        raise Failed("after a click on Play the focus is on %r" % focused())
    click("Freckle Lad")
    if focused() != "#guess":
        raise Failed("after a click on Freckle Lad the focus is on %r" % focused())
    game.driver.execute_script("tellwick.twin.input.click();")
    for _ in range(3):  # a first guess of 50 may be the secret
        secret, verdict = game.solve(lambda text: type_guess(game, text))
        said = game.driver.execute_script(
            "return Array.from(document.querySelectorAll('#announce p'))"
            ".map(function(p) { return p.textContent; });")
        if len(said) > 1:
            break
        click("Reset")
    winners = game.driver.execute_script(
        "return tellwick.twin.items.filter(function(i) { return i.facts.won; })"
        ".map(function(i) { return i.text; });")
    last = said[-1]
    problems = []
    if not winners:
        problems.append("no winner in the twin")
    if "secret number was %d" % secret not in last or not last.startswith(verdict) or \
            any(name not in last for name in winners) or " won." not in last:
        problems.append("the last announcement %r (secret %d, verdict %r, winners %s)"
                        % (last, secret, verdict, winners))
    joined = [s for s in said if "?." in s or "!." in s or ".." in s]
    if joined:
        problems.append("sentences joined badly: %s" % joined)
    if problems:
        raise Failed("; ".join(problems))
