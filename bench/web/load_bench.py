#!/usr/bin/python3
"""Load to the first painted frame, the browser edition against a page whose
GLUT program only clears, loaded in turns in the same headless Chromium with
its cache off; then the bytes each page downloads, raw and gzipped.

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
            raise RuntimeError("no frame painted at " + url)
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


def main():
    game_folder, baseline_folder, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    game, baseline = Server(game_folder), Server(baseline_folder)
    browser = Browser()
    try:
        browser.cdp("Network.enable")
        browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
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
        print("  (target: under 600 KB gzipped in all)")
    finally:
        browser.close()
        game.close()
        baseline.close()


if __name__ == "__main__":
    main()
