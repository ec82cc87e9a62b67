#!/usr/bin/python3
"""Load to the first painted frame, the browser edition against a page whose
GLUT program only clears, loaded in turns in the same headless Chromium with
its cache and service workers off, with where the edition's time goes; the
edition's second visit with its service worker warm; a repaint of the game
screen after a solved round; then the bytes each page downloads, raw, gzipped
and brotli-compressed, with each file's share.

Usage: load_bench.py GAME_FOLDER BASELINE_FOLDER RUNS"""

import brotli
import gzip
import json
import os
import statistics
import sys
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from webgame import Browser, Server  # noqa: E402

# Both programs clear the canvas first in every frame they draw: the first
# clear marks the first frame, and the next animation frame comes after it
# has been painted. Besides, for
# the edition: when its WebAssembly was ready, when the last portrait went to
# the GPU (decoded; after the first frame), and, for each later frame, the
# time from its clear to its last draw call. Installed before any script of
# the page runs.
PROBE = """
(function() {
  window.firstFrame = null;
  window.marks = {};
  window.repaints = [];
  var frameStart = null;
  function now() { return performance.now(); }
  ['instantiate', 'instantiateStreaming'].forEach(function(name) {
    var original = WebAssembly[name];
    if (!original) return;
    WebAssembly[name] = function() {
      return original.apply(WebAssembly, arguments).then(function(result) {
        if (marks.wasm === undefined) marks.wasm = now();
        return result;
      });
    };
  });
  function wrap(proto) {
    var clear = proto.clear, texImage2D = proto.texImage2D, drawArrays = proto.drawArrays;
    proto.clear = function(mask) {
      if (window.firstClear === undefined) {
        window.firstClear = marks.clear = now();
        requestAnimationFrame(function() { window.firstFrame = performance.now(); });
      }
      frameStart = now();
      return clear.call(this, mask);
    };
    proto.texImage2D = function() {
      marks.portraits = now();
      return texImage2D.apply(this, arguments);
    };
    proto.drawArrays = function(mode, first, count) {
      var result = drawArrays.call(this, mode, first, count);
      if (frameStart !== null) {
        var t = now();
        if (window.firstClear !== undefined && window.firstFrame === null) marks.drawn = t;
        window.lastDraw = t;
      }
      return result;
    };
  }
  wrap(WebGLRenderingContext.prototype);
  wrap(WebGL2RenderingContext.prototype);
  window.repaintTime = function() { return window.lastDraw - frameStart; };
})();
"""


def load(browser, url, marks=None):
    browser.driver.get(url)
    deadline = time.time() + 30
    while True:
        value = browser.driver.execute_script(
            "return window.tellwick && !tellwick.ready && tellwick.ended === null ? null :"
            " window.firstFrame;")
        if value is not None:  # the edition's portraits in, too
            if marks is not None:
                marks.append(browser.driver.execute_script(
                    "return Object.assign({painted: window.firstFrame}, window.marks);"))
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
            rows.append((path, len(data), len(gzip.compress(data, 9)),
                         len(brotli.compress(data, quality=11))))
    return rows


def twin_cost(browser, url, rounds):
    """What keeping the accessible twin up to date costs per repaint: typing
    in the guess field changes it at each repaint; the pointer going on and
    off a button repaints without changing it."""
    load(browser, url)
    browser.driver.execute_script("""
        window.twinTimes = [];
        var update = tellwick.twin.update;
        tellwick.twin.update = function(force) {
          var start = performance.now();
          update(force);
          twinTimes.push(performance.now() - start);
        };""")
    box = browser.driver.execute_script(
        "var r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width / 800];")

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


# The clock the game seeds its dice with, fixed: the round's secret is then 77.
FIXED_CLOCK = "Date.now = function() { return 1767225600000; };"


def repaint_times(browser, url, rounds):
    """Repaints of the game screen after a solved round, each from its clear
    to its last draw call: the pointer going on and off Reset repaints it."""
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIXED_CLOCK)
    load(browser, url)
    box = browser.driver.execute_script(
        "var r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width / 800];")

    def move(vx, vy, kinds=("mouseMoved",)):
        x, y = box[0] + vx * box[2], box[1] + (600 - vy) * box[2]
        for kind in kinds:
            params = {"type": kind, "x": x, "y": y}
            if kind != "mouseMoved":
                params.update(button="left", clickCount=1)
            browser.cdp("Input.dispatchMouseEvent", **params)
        browser.frames(2)

    clicks = ("mouseMoved", "mousePressed", "mouseReleased")
    move(400, 350, clicks)  # Play
    move(474, 296, clicks)  # Gothic Girl
    move(450, 470, clicks)  # the guess field
    for key, code, text in (("7", 55, "7"), ("7", 55, "7"), ("Enter", 13, "\r")):
        browser.cdp("Input.dispatchKeyEvent", type="keyDown", key=key,
                    windowsVirtualKeyCode=code, text=text)
        browser.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, windowsVirtualKeyCode=code)
    browser.frames(2)
    times = []
    for _ in range(rounds):
        for point in ((570, 470), (570, 300)):  # onto Reset and off: its look changes
            move(*point)
            times.append(browser.driver.execute_script("return repaintTime();"))
    return times


def kept_files(folder):
    """What the service worker keeps (the list site.py wrote into it) and
    the worker itself."""
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    start = worker.index("var FILES = ") + len("var FILES = ")
    return ["sw.js"] + [file["url"] for file in json.JSONDecoder().raw_decode(worker[start:])[0]]


def site_file(folder, path):
    data = open(os.path.join(folder, path), "rb").read()
    return path, len(data), len(gzip.compress(data, 9)), len(brotli.compress(data, quality=11))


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
        marks = []
        for _ in range(runs):
            for name, url in pages:
                times[name].append(load(browser, url, marks if name == "Tellwick" else None))
        game_ms = statistics.median(times["Tellwick"])
        base_ms = statistics.median(times["clear only"])
        print("Load to the first painted frame, median of %d loads each, cache off" % runs)
        for name, _ in pages:
            values = times[name]
            print("  %-12s %7.0f ms   (min %.0f, max %.0f)"
                  % (name, statistics.median(values), min(values), max(values)))
        print("  ratio %.2f (target: at most 1.15)" % (game_ms / base_ms))
        print("  Tellwick's loads, medians from the page's start: WebAssembly ready %.0f ms,"
              " first frame drawn %.0f ms (its clear at %.0f ms), painted %.0f ms,"
              " last portrait decoded and uploaded %.0f ms"
              % tuple(statistics.median(m[key] for m in marks if key in m)
                      for key in ("wasm", "drawn", "clear", "painted", "portraits")))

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
        # The same over a slower network, where what the worker keeps is
        # not fetched again: 10 Mbit/s down, 40 ms each way.
        browser.cdp("Network.emulateNetworkConditions", offline=False, latency=80,
                    downloadThroughput=10e6 / 8, uploadThroughput=2e6 / 8)
        slow_warm = [load(browser, game.url) for _ in range(3)]
        browser.cdp("Network.setBypassServiceWorker", bypass=True)
        slow_cold = [load(browser, game.url) for _ in range(3)]
        browser.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                    downloadThroughput=-1, uploadThroughput=-1)
        print("  at 10 Mbit/s and 80 ms round trips: first visit %.0f ms, second visit %.0f ms"
              " (medians of 3)" % (statistics.median(slow_cold), statistics.median(slow_warm)))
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
        print("Bytes a visitor downloads, with each file's share of the gzipped whole")
        print("  %-22s %10s %10s %10s %6s" % ("", "raw", "gzip -9", "brotli", "share"))
        for title, url, folder in (("Tellwick", game.url, game_folder),
                                   ("clear only", baseline.url + "clear.html", baseline_folder)):
            rows = downloads(browser, url, folder)
            if title == "Tellwick":
                # What the service worker keeps besides: the manifest, its
                # icons, the licences and itself; a first visit downloads
                # at most all. Not the .gz and .br copies (a host sends one
                # in place of its file), README.txt, which no browser asks
                # for, nor the portraits' pack, asked for only where the
                # sheet cannot be read back exactly.
                fetched = {r[0] for r in rows}
                rows += [site_file(folder, path) for path in kept_files(folder)
                         if path not in fetched]
                whole = sum(r[2] for r in rows)
                for path, raw, packed, squeezed in rows:
                    print("  %-22s %10d %10d %10d %5.1f %%"
                          % (path, raw, packed, squeezed, 100.0 * packed / whole))
            total_raw = sum(r[1] for r in rows)
            total_gz = sum(r[2] for r in rows)
            total_br = sum(r[3] for r in rows)
            print("  %-22s %10d %10d %10d  = %.0f KB raw, %.0f KB gzipped, %.0f KB brotli"
                  % ("all, " + title, total_raw, total_gz, total_br, total_raw / 1024,
                     total_gz / 1024, total_br / 1024))
        print("  (target: at most 300 KB gzipped, the whole site included)")
        print()

        repaints = repaint_times(browser, game.url, runs)
        print("A repaint of the game screen after a solved round, from its clear to its last"
              " draw call: median %.2f ms of %d (min %.2f, max %.2f)"
              % (statistics.median(repaints), len(repaints), min(repaints), max(repaints)))
    finally:
        browser.close()
        game.close()
        baseline.close()


if __name__ == "__main__":
    main()
