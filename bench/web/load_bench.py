#!/usr/bin/python3
"""Load to the first painted frame, the browser edition against a page whose
GLUT program only clears, loaded in turns in the same headless Chromium with
its cache and service workers off; the edition's second visit with its
service worker warm; then the bytes each page downloads, raw and gzipped.

Usage: load_bench.py GAME_FOLDER BASELINE_FOLDER RUNS"""

import gzip
import os
import statistics
import sys
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser import Browser, Server  # noqa: E402

# Both programs clear the canvas first in every frame they draw: the first
# clear marks the first frame, and the next animation frame comes after it
# has been painted. Installed before any script of the page runs.
PROBE = """
(function() {
  window.firstFrame = null;
  function wrap(proto) {
    var clear = proto.clear;
    proto.clear = function(mask) {
      if (window.firstClear === undefined) {
        window.firstClear = performance.now();
        requestAnimationFrame(function() { window.firstFrame = performance.now(); });
      }
      return clear.call(this, mask);
    };
  }
  wrap(WebGLRenderingContext.prototype);
  wrap(WebGL2RenderingContext.prototype);
})();
"""


def load(browser, url):
    browser.driver.get(url)
    deadline = time.time() + 30
    while True:
        value = browser.driver.execute_script("return window.firstFrame;")
        if value is not None:
            return value
        if time.time() > deadline:
            said = browser.driver.execute_script(
                "var f = document.getElementById('fatal'); return f ? f.textContent : '';")
            raise RuntimeError("no frame painted at %s %s" % (url, said))
        time.sleep(0.02)


def downloads(browser, url, folder):
    """The files the page fetched from its server: (name, raw, gzipped)."""
    browser.driver.get(url)
    time.sleep(1)
    # The icon is fetched outside the page's resource timing.
    names = browser.driver.execute_script("""
        var icon = document.querySelector('link[rel~=icon]');
        return [location.href].concat(
          performance.getEntriesByType('resource').map(function(e) { return e.name; }),
          icon ? [icon.href] : []);""")
    names = list(dict.fromkeys(names))
    rows = []
    for name in names:
        path = urlparse(name).path.lstrip("/") or "index.html"
        file = os.path.join(folder, path)
        if os.path.isfile(file):
            data = open(file, "rb").read()
            rows.append((path, len(data), len(gzip.compress(data, 9))))
    return rows


def twin_cost(browser, url, rounds):
    """What keeping the accessible twin up to date costs per repaint: typing
    in the guess field changes it at each repaint; the pointer going on and
    off a button repaints without changing it."""
    load(browser, url)
    browser.driver.execute_script("""
        window.twinTimes = [];
        var update = updateTwin;
        updateTwin = function(force) {
          var start = performance.now();
          update(force);
          twinTimes.push(performance.now() - start);
        };""")
    box = browser.driver.execute_script(
        "var r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width / 800];")

    def mouse(kind, vx, vy):
        x, y = box[0] + vx * box[2], box[1] + (600 - vy) * box[2]
        params = {"type": kind, "x": x, "y": y}
        if kind != "mouseMoved":
            params.update(button="left", clickCount=1)
        browser.cdp("Input.dispatchMouseEvent", **params)

    def click(vx, vy):
        mouse("mouseMoved", vx, vy)
        mouse("mousePressed", vx, vy)
        mouse("mouseReleased", vx, vy)
        browser.frames(2)

    click(400, 350)  # Play
    click(74, 296)  # Vampire Boy
    click(450, 470)  # the guess field
    browser.driver.execute_script("twinTimes.length = 0;")
    for _ in range(rounds):
        for key, code in (("5", 53), ("Backspace", 8)):
            for kind in ("keyDown", "keyUp"):
                browser.cdp("Input.dispatchKeyEvent", type=kind, key=key,
                            windowsVirtualKeyCode=code, text="5" if code == 53 else "")
    browser.frames(2)
    changed = browser.driver.execute_script("return twinTimes.splice(0);")
    for _ in range(rounds):
        mouse("mouseMoved", 570, 470)  # onto Reset: its look changes
        mouse("mouseMoved", 570, 300)
    browser.frames(2)
    unchanged = browser.driver.execute_script("return twinTimes.splice(0);")
    resolution = browser.driver.execute_script("""
        var a = performance.now(), b;
        do { b = performance.now(); } while (b == a);
        return b - a;""")
    return changed, unchanged, resolution


def site_files(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder)
                  for d, _, files in os.walk(folder) for f in files)


def site_file(folder, path):
    data = open(os.path.join(folder, path), "rb").read()
    return path, len(data), len(gzip.compress(data, 9))


def main():
    game_folder, baseline_folder, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    game, baseline = Server(game_folder), Server(baseline_folder)
    browser = Browser()
    try:
        browser.cdp("Network.enable")
        browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        browser.cdp("Network.setBypassServiceWorker", bypass=True)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        pages = [("Tellwick", game.url), ("clear only", baseline.url + "clear.html")]
        for _, url in pages:  # one unmeasured load of each, to warm the browser
            load(browser, url)
        times = {name: [] for name, _ in pages}
        for _ in range(runs):
            for name, url in pages:
                times[name].append(load(browser, url))
        game_ms = statistics.median(times["Tellwick"])
        base_ms = statistics.median(times["clear only"])
        print("Load to the first painted frame, median of %d loads each, cache off" % runs)
        for name, _ in pages:
            values = times[name]
            print("  %-12s %7.0f ms   (min %.0f, max %.0f)"
                  % (name, statistics.median(values), min(values), max(values)))
        print("  ratio %.2f (target: at most 1.5)" % (game_ms / base_ms))

        # The second visit: the service worker installed by a first one
        # serves the files (the page itself still asks the server).
        browser.cdp("Network.setBypassServiceWorker", bypass=False)
        load(browser, game.url)
        deadline = time.time() + 30
        while not browser.driver.execute_script(
                "return !!navigator.serviceWorker.controller && window.firstFrame !== null;"):
            if time.time() > deadline:
                raise RuntimeError("no service worker took the page")
            time.sleep(0.05)
        warm = [load(browser, game.url) for _ in range(runs)]
        print("  Tellwick, second visit, service worker warm: %.0f ms (min %.0f, max %.0f)"
              % (statistics.median(warm), min(warm), max(warm)))
        browser.cdp("Network.setBypassServiceWorker", bypass=True)
        print()

        changed, unchanged, resolution = twin_cost(browser, game.url, runs * 4)
        print("Keeping the accessible twin up to date, per repaint (clock step %.3f ms)"
              % resolution)
        for title, times in (("twin changed", changed), ("twin unchanged", unchanged)):
            ordered = sorted(times)
            print("  %-16s %6d repaints, median %.1f ms, mean %.2f ms, 95th percentile %.1f ms,"
                  " max %.1f ms" % (title, len(times), statistics.median(times),
                                    statistics.mean(times), ordered[len(ordered) * 95 // 100],
                                    ordered[-1]))
        print("  (target: under 1 ms; between repaints nothing runs)")
        print()

        browser.cdp("Network.setCacheDisabled", cacheDisabled=False)
        print("Bytes a visitor downloads")
        print("  %-16s %10s %10s" % ("", "raw", "gzip -9"))
        for title, url, folder in (("Tellwick", game.url, game_folder),
                                   ("clear only", baseline.url + "clear.html", baseline_folder)):
            rows = downloads(browser, url, folder)
            if title == "Tellwick":
                for path, raw, packed in rows:
                    print("  %-16s %10d %10d" % (path, raw, packed))
            total_raw = sum(r[1] for r in rows)
            total_gz = sum(r[2] for r in rows)
            print("  %-16s %10d %10d  = %.0f KB raw, %.0f KB gzipped"
                  % ("all, " + title, total_raw, total_gz, total_raw / 1024, total_gz / 1024))
            if title == "Tellwick":
                # What the service worker keeps besides: the manifest, its
                # icons and itself; a first visit downloads at most all.
                fetched = {r[0] for r in rows}
                extra = [site_file(folder, path) for path in site_files(folder)
                         if path not in fetched]
                for path, raw, packed in extra:
                    print("  %-16s %10d %10d" % (path, raw, packed))
                whole_raw = total_raw + sum(r[1] for r in extra)
                whole_gz = total_gz + sum(r[2] for r in extra)
                print("  %-16s %10d %10d  = %.0f KB raw, %.0f KB gzipped"
                      % ("the whole site", whole_raw, whole_gz, whole_raw / 1024,
                         whole_gz / 1024))
        print("  (target: under 600 KB gzipped in all, the whole site included)")
    finally:
        browser.close()
        game.close()
        baseline.close()


if __name__ == "__main__":
    main()
