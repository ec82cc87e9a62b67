#!/usr/bin/python3
"""The browser's OpenGL 1.1 layer on a real WebGL context in headless
Chromium: runs gl_layer_test (built with emcc, debug, by web/CMakeLists.txt)
and reports its cases; then checks that a call the layer does not take is
refused with its line and an abort.

Usage: gl_layer_test.py BUILD_FOLDER (holding gl_layer_test.js and .wasm)"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402


def run(browser, url):
    """The program's printed lines, once it printed "done" or aborted."""
    browser.driver.get(url)
    deadline = time.time() + 30
    while time.time() < deadline:
        lines = browser.driver.execute_script("return lines;") or []
        if any(line.startswith("done") or line == "aborted" for line in lines):
            return lines
        time.sleep(0.05)
    raise SystemExit("FAIL gl_layer_test: the page never finished: %r" % lines)


def main():
    build = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="tellwick-gl-layer-")
    here = os.path.dirname(os.path.abspath(__file__))
    shutil.copy(os.path.join(here, "gl_layer_test.html"), folder)
    for name in ("gl_layer_test.js", "gl_layer_test.wasm"):
        shutil.copy(os.path.join(build, name), folder)
    server = Server(folder)
    browser = Browser(200, 200)
    failed = False
    try:
        lines = run(browser, server.url + "gl_layer_test.html")
        for line in lines:
            print(line)
        if lines[-1] != "done 0" or any(line.startswith("FAIL") for line in lines):
            failed = True
        refused = run(browser, server.url + "gl_layer_test.html?refuse")
        want = "tellwick: the browser's OpenGL layer does not take glEnable(0xB71)"
        if want in refused and "aborted" in refused:
            print("ok unsupported_call_refused")
        else:
            print("FAIL unsupported_call_refused: %r" % refused)
            failed = True
    finally:
        browser.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("gl_layer_test: %s" % ("FAILED" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
