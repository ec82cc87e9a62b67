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

# The test library is imported from the source tree: no __pycache__ there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webgame import Browser, Cases, Failed, Server, wait_for  # noqa: E402


def run(browser, url):
    """The program's printed lines, once it printed "done" or aborted."""
    browser.driver.get(url)
    wait_for(browser.driver, """
        return (window.lines || []).some(function(line) {
          return line.indexOf('done') == 0 || line == 'aborted'; });""",
             "the test page to finish", 30, shown="return window.lines;")
    return browser.driver.execute_script("return lines;")


def main():
    build = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="tellwick-gl-layer-")
    here = os.path.dirname(os.path.abspath(__file__))
    shutil.copy(os.path.join(here, "gl_layer_test.html"), folder)
    for name in ("gl_layer_test.js", "gl_layer_test.wasm"):
        shutil.copy(os.path.join(build, name), folder)
    server = Server(folder)
    browser = Browser(200, 200)
    cases = Cases("gl_layer_test")
    try:
        # The program's own cases, each printing its "ok" or "FAIL" line.
        lines = run(browser, server.url + "gl_layer_test.html")
        for line in lines:
            print(line)
        if lines[-1] != "done 0" or any(line.startswith("FAIL") for line in lines):
            cases.failures.append("the program's cases")
        refused = run(browser, server.url + "gl_layer_test.html?refuse")
        want = "tellwick: the browser's OpenGL layer does not take glEnable(0xB71)"
        if want in refused and "aborted" in refused:
            cases.ok("unsupported_call_refused")
        else:
            cases.fail("unsupported_call_refused", repr(refused))
    except Failed as e:
        cases.fail("the test page", e)
    finally:
        browser.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)
    return cases.end()


if __name__ == "__main__":
    sys.exit(main())
