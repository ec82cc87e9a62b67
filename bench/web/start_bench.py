#!/usr/bin/python3
"""The browser edition as a phone would see it, beside the page that only
clears, both served by a well-configured local host (the .br and .gz copies
or gzip, the README's cache headers and security policy):

1. Lighthouse's mobile run (4 x slower CPU, slow 4G, simulated), RUNS times
   each page: medians of the four scores and the metrics, and the edition's
   top opportunities and diagnostics.
2. A trace of the edition's start at 4 x CPU throttling, TRACES loads: where
   the time goes from navigation to the first frame, each step's median.

Usage: start_bench.py SITE_FOLDER CLEAR_FOLDER RUNS [TRACES]
LIGHTHOUSE names the lighthouse command (default: lighthouse on PATH).
Needs python3-websocket: the trace comes as DevTools protocol events, which
chromedriver does not hand over."""

import gzip
import http.server
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from webgame import CHROMIUM, Browser  # noqa: E402

POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".json": "application/json", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8"}
# Files named by a hash of their bytes never change.
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[a-z]+$")
CHROME_FLAGS = ("--headless=new", "--no-sandbox")


class Host:
    """A static host as the README asks for one: NAME.br or NAME.gz when the
    browser takes it, else gzip for text; the immutable names cached for ever,
    the rest revalidated; the site's security policy on every answer."""

    def __init__(self, folder, policy=POLICY):
        zipped = {}

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_HEAD(self):
                self.answer(False)

            def do_GET(self):
                self.answer(True)

            def answer(self, body):
                name = self.path.split("?")[0].lstrip("/") or "index.html"
                file = os.path.realpath(os.path.join(folder, name))
                if not file.startswith(os.path.realpath(folder)) or not os.path.isfile(file):
                    self.send_response(404)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
                accepted = [e.strip().split(";")[0]
                            for e in self.headers.get("Accept-Encoding", "").split(",")]
                encoding = None
                for coding, extension in (("br", ".br"), ("gzip", ".gz")):
                    if coding in accepted and os.path.isfile(file + extension):
                        encoding, file = coding, file + extension
                        break
                with open(file, "rb") as f:
                    data = f.read()
                if encoding is None and "gzip" in accepted and kind.startswith(
                        ("text/", "application/json", "application/manifest", "image/svg")):
                    if file not in zipped:
                        zipped[file] = gzip.compress(data, 6)
                    encoding, data = "gzip", zipped[file]
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Cache-Control", "public, max-age=31536000, immutable"
                                 if HASHED.search(name) else "no-cache")
                if policy:
                    self.send_header("Content-Security-Policy", policy)
                self.send_header("X-Content-Type-Options", "nosniff")
                if encoding:
                    self.send_header("Content-Encoding", encoding)
                    self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                if body:
                    self.wfile.write(data)

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def handle_error(self, request, client_address):
                pass  # a browser dropping a connection is expected

        self.httpd = Server(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# --- 1. Lighthouse ---------------------------------------------------------

SCORES = ("performance", "accessibility", "best-practices", "seo")
METRICS = (("first-contentful-paint", "FCP", "ms"), ("largest-contentful-paint", "LCP", "ms"),
           ("total-blocking-time", "TBT", "ms"), ("cumulative-layout-shift", "CLS", ""),
           ("speed-index", "Speed Index", "ms"), ("interactive", "TTI", "ms"),
           ("max-potential-fid", "Max potential FID", "ms"))


def lighthouse(url, out):
    """One mobile run (Lighthouse's default), its report as a dict."""
    subprocess.run(os.environ.get("LIGHTHOUSE", "lighthouse").split() + [
        url, "--output=json", "--output-path=" + out, "--quiet",
        "--chrome-flags=" + " ".join(CHROME_FLAGS)],
        check=True, env=dict(os.environ, CHROME_PATH=CHROMIUM))
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def score(reports, key):
    values = [r["categories"][key]["score"] for r in reports]
    if None in values:  # the page that only clears has no largest contentful paint
        return "%14s" % "n/a"
    return "%14.0f" % (100 * statistics.median(values))


def metric(reports, audit, unit):
    values = [r["audits"][audit].get("numericValue") for r in reports]
    if None in values:
        return "%14s" % next(r["audits"][audit].get("errorMessage") or "n/a" for r in reports
                             if r["audits"][audit].get("numericValue") is None)
    return ("%11.0f ms" if unit else "%14.3f") % statistics.median(values)


def print_lighthouse(pages):
    """pages: [(title, [report, ...])]"""
    print("Lighthouse %s, mobile (simulated 4 x CPU, slow 4G), median of %d runs"
          % (pages[0][1][0]["lighthouseVersion"], len(pages[0][1])))
    print("  %-20s" % "" + "".join("%14s" % title for title, _ in pages))
    for key in SCORES:
        print("  %-20s" % key + "".join(score(reports, key) for _, reports in pages))
    for audit, title, unit in METRICS:
        print("  %-20s" % title + "".join(metric(reports, audit, unit) for _, reports in pages))
    title, reports = pages[0]
    # The report whose performance score is the median, for the details.
    report = sorted(reports, key=lambda r: r["categories"]["performance"]["score"])[
        len(reports) // 2]
    audits = report["audits"]
    print("  %s, the median run's opportunities and failed audits:" % title)
    for audit in sorted(audits.values(),
                        key=lambda a: -(a.get("details") or {}).get("overallSavingsMs", 0)):
        details = audit.get("details") or {}
        if audit.get("score") is not None and audit["score"] < 0.9 and \
                audit.get("scoreDisplayMode") in ("metricSavings", "binary", "numeric"):
            if audit["id"] in {m[0] for m in METRICS}:
                continue
            print("    %-34s %s%s" % (audit["id"], audit.get("displayValue", ""),
                                      "  (saves %.0f ms)" % details["overallSavingsMs"]
                                      if details.get("overallSavingsMs") else ""))
    unused = audits["unused-javascript"].get("details", {}).get("items", [])
    if not unused:
        print("    unused JavaScript: no script over Lighthouse's 20 KiB threshold")
    for item in unused:
        print("    unused JavaScript: %s %.1f of %.1f KiB transferred"
              % (item["url"].rsplit("/", 1)[-1], item["wastedBytes"] / 1024,
                 item["totalBytes"] / 1024))
    for item in audits["long-tasks"].get("details", {}).get("items", []):
        print("    long task: %.0f ms at %.0f ms, %s"
              % (item["duration"], item["startTime"], item["url"].rsplit("/", 1)[-1]))
    work = audits["mainthread-work-breakdown"]
    print("    main-thread work %s: %s" % (work.get("displayValue", ""), ", ".join(
        "%s %.0f ms" % (i["groupLabel"], i["duration"]) for i in work["details"]["items"])))
    print("    transferred: %s; audits that could not run: %s" % (
        audits["total-byte-weight"].get("displayValue"),
        ", ".join(a["id"] for a in audits.values() if a.get("scoreDisplayMode") == "error")))
    boot = audits["bootup-time"]
    for item in boot.get("details", {}).get("items", []):
        print("    script %s: %.0f ms in all, %.0f evaluating, %.0f parsing and compiling"
              % (item["url"].rsplit("/", 1)[-1] or item["url"], item["total"],
                 item["scripting"], item["scriptParseCompile"]))


# --- 2. The start, traced ----------------------------------------------------

# Installed before any script of the page runs: notes when the WebAssembly
# was asked for and ready, and each WebGL call and canvas resize (its start
# and duration, to place the trace's work in them);
# the first clear and the next animation frame (the first frame painted)
# are user-timing marks in the trace too.
PROBE = """
(function() {
  var calls = window.startCalls = [];
  window.firstFrame = null;
  function note(name, start) {
    calls.push([name, start, performance.now() - start]);
  }
  ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming'].forEach(function(name) {
    var original = WebAssembly[name];
    if (!original) return;
    WebAssembly[name] = function() {
      var start = performance.now();
      note('WebAssembly.' + name + ' called', start);
      return original.apply(WebAssembly, arguments).then(function(result) {
        note('WebAssembly.' + name + ' resolved', start);
        return result;
      });
    };
  });
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(kind) {
    var start = performance.now(), result = getContext.apply(this, arguments);
    if (/webgl/.test(kind)) note('getContext', start);
    return result;
  };
  // Resizing a canvas with a context resizes its drawing buffer.
  ['width', 'height'].forEach(function(name) {
    var d = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
    Object.defineProperty(HTMLCanvasElement.prototype, name, {
      get: d.get, configurable: true, enumerable: d.enumerable,
      set: function(value) {
        var start = performance.now();
        d.set.call(this, value);
        note('canvas.' + name + ' set', start);
      }});
  });
  function wrap(proto) {
    Object.getOwnPropertyNames(proto).forEach(function(name) {
      var d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value != 'function' || name == 'constructor') return;
      var original = d.value;
      proto[name] = function() {
        var start = performance.now();
        if (name == 'clear' && window.firstFrame === null && window.firstClear === undefined) {
          window.firstClear = start;
          performance.mark('first clear');
          requestAnimationFrame(function() {
            window.firstFrame = performance.now();
            performance.mark('first frame painted');
          });
        }
        var result = original.apply(this, arguments);
        note(name, start);
        return result;
      };
    });
  }
  wrap(WebGLRenderingContext.prototype);
  wrap(WebGL2RenderingContext.prototype);
})();
"""

CATEGORIES = ["devtools.timeline", "v8", "disabled-by-default-devtools.timeline",
              "blink.user_timing", "toplevel", "v8.wasm", "gpu", "loading"]


class Tab:
    """The DevTools protocol on the browser's page, beside chromedriver's."""

    def __init__(self, browser):
        address = browser.driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        targets = json.load(urllib.request.urlopen("http://%s/json" % address))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=60)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]
            self.events.append(message)

    def event(self, method):
        while True:
            for message in self.events:
                if message.get("method") == method:
                    self.events.remove(message)
                    return message["params"]
            self.events.append(json.loads(self.socket.recv()))

    def evaluate(self, expression):
        return self.send("Runtime.evaluate", expression=expression,
                         returnByValue=True)["result"].get("value")

    def close(self):
        self.socket.close()


def traced_load(tab, url):
    """Loads url with the trace on until a second after its first frame is
    painted and its portraits are in: the trace's events and the probe's
    calls."""
    tab.send("Page.navigate", url="about:blank")
    time.sleep(0.5)
    tab.events.clear()
    tab.send("Tracing.start", transferMode="ReturnAsStream",
             traceConfig={"includedCategories": CATEGORIES})
    tab.send("Page.navigate", url=url)
    deadline = time.time() + 60
    while not tab.evaluate("window.firstFrame !== null && window.tellwick && tellwick.ready"):
        if time.time() > deadline:
            raise RuntimeError("no frame painted, or the portraits not in, at %s" % url)
        time.sleep(0.05)
    time.sleep(1)
    calls = tab.evaluate("startCalls")
    tab.send("Tracing.end")
    stream = tab.event("Tracing.tracingComplete")["stream"]
    chunks = []
    while True:
        chunk = tab.send("IO.read", handle=stream, size=1 << 20)
        chunks.append(chunk["data"])
        if chunk.get("eof"):
            break
    tab.send("IO.close", handle=stream)
    trace = json.loads("".join(chunks))
    return trace["traceEvents"] if isinstance(trace, dict) else trace, calls


def main_thread(events):
    """The page's renderer main thread (the one with the probe's marks): its
    time origin in the trace's microseconds and its slices sorted by start."""
    mark = next(e for e in events if e.get("name") == "first clear")
    zero = mark["ts"] - mark["args"]["data"]["startTime"] * 1000
    slices = sorted((e for e in events if e["pid"] == mark["pid"] and
                     e["tid"] == mark["tid"] and e["ph"] == "X"),
                    key=lambda e: (e["ts"], -e.get("dur", 0)))
    return zero, slices


def label(event):
    data = (event.get("args") or {}).get("data") or {}
    url = data.get("url") or ""
    return event["name"] + (" " + url.rsplit("/", 1)[-1] if url else "")


def analyse(events, calls, painted):
    """One load: (milestones {name: ms}, main-thread work {row: ms}, GPU
    waits {(call, what): [count, ms]}, long tasks [(start, ms, {row: ms})])."""
    zero, slices = main_thread(events)

    def ms(us):
        return (us - zero) / 1000.0
    uploads = [c for c in calls if c[0] == "texImage2D"]
    # The start is over once the last portrait is uploaded (or, with the
    # portraits before the first frame, once that is painted).
    over = max([painted] + [c[1] + c[2] for c in uploads])
    before = [e for e in slices if ms(e["ts"]) < painted]
    started = [e for e in slices if ms(e["ts"]) < over]
    first, last = {}, {}
    for name, start, duration in calls:
        first.setdefault(name, (start, start + duration))
        if start < painted or name == "texImage2D":
            last[name] = (start, start + duration)
    m = {"first frame painted": painted, "portraits in (the last uploaded)": over}

    def span(title, begin, end):
        if begin in first and end in last:
            m[title + " from"] = first[begin][0]
            m[title + " to"] = last[end][1]
    for e in before:
        if e["name"] == "ParseHTML":
            m.setdefault("HTML parsed (all chunks) from", ms(e["ts"]))
            m["HTML parsed (all chunks) to"] = ms(e["ts"] + e["dur"])
        if e["name"] == "EvaluateScript" and "tellwick." in label(e):
            m["game script evaluated from"] = ms(e["ts"])
            m["game script evaluated to"] = ms(e["ts"] + e["dur"])
    lcp = None
    for e in sorted(events, key=lambda e: e["ts"]):
        if e["name"] == "firstContentfulPaint" and e["pid"] == slices[0]["pid"]:
            m["first contentful paint"] = ms(e["ts"])
        if e["name"] == "largestContentfulPaint::Candidate" and e["pid"] == slices[0]["pid"]:
            lcp = e
    if lcp:
        m["largest contentful paint (%s)" % lcp["args"]["data"]["nodeName"]] = ms(lcp["ts"])
    span("WebAssembly compiled (streaming)", "WebAssembly.compileStreaming called",
         "WebAssembly.compileStreaming resolved")
    span("WebAssembly compiled (whole)", "WebAssembly.compile called",
         "WebAssembly.compile resolved")
    span("WebAssembly instantiated", "WebAssembly.instantiate called",
         "WebAssembly.instantiate resolved")
    span("WebGL context", "getContext", "getContext")
    span("shader program", "createShader", "getProgramParameter")
    span("portraits decoded and uploaded", "createTexture", "texImage2D")
    span("first frame drawn", "clear", "drawArrays")
    if "WebAssembly.instantiate resolved" in first and "getContext" in first:
        m["runtime's own start (instantiated to context)"] = \
            first["getContext"][0] - first["WebAssembly.instantiate resolved"][1]
    m["portraits: uploads (texImage2D), count"] = len(uploads)
    m["portraits: time in texImage2D"] = sum(c[2] for c in uploads)
    gaps = [b[1] - a[1] - a[2] for a, b in zip(uploads, uploads[1:])]
    if gaps:  # each portrait's read and decode, between two uploads
        m["portraits: decode between uploads, median"] = statistics.median(gaps)
        m["portraits: decode between uploads, longest"] = max(gaps)
    if uploads and "createTexture" in first:
        m["portraits: WebAssembly compiled lazily meanwhile"] = sum(
            e["dur"] for e in slices if e["name"] == "wasm.CompileLazy" and
            first["createTexture"][0] <= ms(e["ts"]) <= uploads[-1][1]) / 1000.0

    work = {}

    def add(key, value):
        work[key] = work.get(key, 0) + value
    for e in before:
        name = e["name"]
        if name in ("ParseHTML", "Layout", "UpdateLayoutTree", "Paint", "MinorGC", "MajorGC",
                    "ParseAuthorStyleSheet", "wasm.CompileLazy") or name.startswith("v8.wasm"):
            add(name, e["dur"] / 1000.0)
        elif name in ("EvaluateScript", "v8.compile"):
            add(label(e), e["dur"] / 1000.0)
        elif name == "RunTask":
            add("all tasks", e["dur"] / 1000.0)
    streamed = any(e["name"] == "wasm.StartStreamingCompilation" for e in events)
    background = sum(e.get("dur", 0) for e in events if e["name"] in (
        "wasm.ExecuteCompilationUnits", "wasm.BackgroundCompile")
        and e["tid"] != slices[0]["tid"]) / 1000.0
    work["WebAssembly compiled off the main thread (%s)"
         % ("streaming" if streamed else "not streaming")] = background

    # Each wait for the GPU process: what Chromium's GL client was doing
    # (its outermost GL slice) and the WebGL call that caused it.
    waits = {}
    for e in before:
        if e["name"] not in ("CommandBufferHelper::Finish", "CommandBufferProxyImpl::Initialize"):
            continue
        outer = [o for o in before if "gpu" in o["cat"] and o["ts"] <= e["ts"] and
                 e["ts"] + e["dur"] <= o["ts"] + o["dur"] and
                 o["name"].startswith(("GLES2", "GpuChannelHost", "ImplementationBase"))]
        what = max(outer, key=lambda o: o["dur"])["name"] if outer else e["name"]
        at = ms(e["ts"])
        call = next((c[0] for c in calls if c[1] - 0.05 <= at <= c[1] + c[2] + 0.05),
                    "outside any WebGL call")
        entry = waits.setdefault((call, what), [0, 0.0])
        entry[0] += 1
        entry[1] += e["dur"] / 1000.0

    long_tasks = []
    for task in started:
        if task["name"] != "RunTask" or task["dur"] <= 50000:
            continue
        inside = {}
        for e in started:
            if task["ts"] <= e["ts"] and e["ts"] + e["dur"] <= task["ts"] + task["dur"] and (
                    e["name"] in ("EvaluateScript", "FunctionCall", "ParseHTML", "Layout",
                                  "MinorGC", "MajorGC", "wasm.CompileLazy",
                                  "CommandBufferHelper::Finish",
                                  "CommandBufferProxyImpl::Initialize")
                    or e["name"].startswith("v8.wasm.compileConsume")):
                key = label(e)
                inside[key] = inside.get(key, 0) + e["dur"] / 1000.0
        long_tasks.append((ms(task["ts"]), task["dur"] / 1000.0, inside))
    return m, work, waits, long_tasks


def trace_start(url, loads, folder):
    """loads traced loads of url at 4 x CPU throttling, each analysed."""
    browser = Browser(width=412, height=823)
    tab = Tab(browser)
    try:
        tab.send("Network.enable")
        tab.send("Network.setCacheDisabled", cacheDisabled=True)
        tab.send("Network.setBypassServiceWorker", bypass=True)
        tab.send("Page.enable")
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        tab.send("Emulation.setCPUThrottlingRate", rate=4)
        traced_load(tab, url)  # unmeasured: warms the browser
        results = []
        for n in range(loads):
            events, calls = traced_load(tab, url)
            painted = tab.evaluate("firstFrame")
            with open(os.path.join(folder, "trace-%d.json" % n), "w") as f:
                json.dump({"traceEvents": events, "calls": calls}, f)
            results.append(analyse(events, calls, painted))
        return results
    finally:
        tab.close()
        browser.close()


def median(values):
    values = list(values)
    return statistics.median(values) if values else float("nan")


def print_trace(results):
    print("The start at 4 x CPU throttling, medians of %d loads (ms from navigation;"
          " each length is the median of the lengths)" % len(results))
    milestones = {k for r in results for k in r[0]}
    rows = sorted(milestones, key=lambda k: median(r[0][k] for r in results if k in r[0]))
    for key in rows:
        if key.endswith(" to") or key.startswith(("portraits:", "runtime")):
            continue
        values = [r[0][key] for r in results if key in r[0]]
        if key.endswith(" from"):
            lengths = [r[0][key[:-5] + " to"] - r[0][key] for r in results if key in r[0]]
            print("  %-52s at %5.0f, %5.0f ms long" % (key[:-5], median(values),
                                                      median(lengths)))
        else:
            print("  %-52s at %5.0f" % (key, median(values)))
    for key in sorted(k for k in milestones if k.startswith(("portraits:", "runtime"))):
        print("  %-52s %8.1f%s" % (key, median(r[0].get(key, 0) for r in results),
                                    "" if key.endswith("count") else " ms"))
    print("  main-thread work before the first frame (summed, ms):")
    keys = {k for r in results for k in r[1]}
    for key in sorted(keys, key=lambda k: -median(r[1].get(k, 0) for r in results)):
        value = median(r[1].get(key, 0) for r in results)
        if value >= 1:
            print("    %-58s %7.1f" % (key, value))
    print("  waits for the GPU process before the first frame (count, ms):")
    keys = {k for r in results for k in r[2]}
    for key in sorted(keys, key=lambda k: -median(r[2].get(k, [0, 0])[1] for r in results)):
        if median(r[2].get(key, [0, 0])[0] for r in results) == 0:
            continue
        print("    %-22s %-44s %3d %7.1f" % (key + (
            median(r[2].get(key, [0, 0])[0] for r in results),
            median(r[2].get(key, [0, 0])[1] for r in results))))
    print("  tasks over 50 ms until the portraits are in, in each load:",
          [len(r[3]) for r in results])
    typical = sorted(results, key=lambda r: r[0]["first frame painted"])[len(results) // 2]
    print("  in the median load:")
    for start, duration, inside in typical[3]:
        print("    at %5.0f ms, %4.0f ms: %s" % (start, duration, ", ".join(
            "%s %.0f" % kv for kv in sorted(inside.items(), key=lambda kv: -kv[1])
            if kv[1] >= 3) or "(layout, style, compositing)"))


def main():
    site, clear, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    traces = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    folder = tempfile.mkdtemp(prefix="tellwick-lighthouse-")
    # The clear page sets its Module inline: no policy for it.
    game, baseline = Host(site), Host(clear, policy=None)
    try:
        print("%d CPUs, load %s" % (os.cpu_count(), open("/proc/loadavg").read().split()[:3]))
        pages = [("Tellwick", game.url, []), ("clear only", baseline.url + "clear.html", [])]
        for n in range(runs):  # in turns, so that the machine's load falls on both
            for title, url, reports in pages:
                reports.append(lighthouse(url, os.path.join(
                    folder, "lighthouse-%s-%d.json" % (title.split()[0].lower(), n))))
        if runs:  # none: only the trace
            print_lighthouse([(title, reports) for title, _, reports in pages])
            print()
        print_trace(trace_start(game.url, traces, folder))
        print("load now %s; traces kept in %s" % (open("/proc/loadavg").read().split()[:3],
                                                  folder))
    finally:
        game.close()
        baseline.close()


if __name__ == "__main__":
    main()
