"""A static host on 127.0.0.1 that misbehaves on purpose, as real hosts do:
files from two builds at once (an upload under way), a wrong answer for one
request, a redirect, a security policy, a network that says nothing. Every
answer says Cache-Control: no-cache, so that each request reaches it."""

import http.server
import os
import threading


class Host:
    """Serves route(name) (a file's path, or None for 404) on a free port,
    or on the port given (the same origin again)."""

    def __init__(self, folder, port=0):
        self.folder = folder
        # name -> path on disk; None: 404
        self.route = lambda name: os.path.join(self.folder, name)
        self.page_headers = {}  # sent with the page
        self.redirects = {}  # path -> where it moves to
        # fault(handler, name, nth) answers the nth request (from 1) for name
        # itself and returns True, or returns False to let it be served.
        self.fault = None
        self.counts = {}
        self.stalled = threading.Event()  # while set, no request is answered
        # While set, every connection is dropped unanswered: no network.
        # (The DevTools' offline emulation does not reach a service worker.)
        self.down = threading.Event()
        self.released = threading.Event()
        host = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def end_headers(self):
                self.send_header("Cache-Control", "no-cache")
                super().end_headers()

            def do_HEAD(self):
                # As GET, without the body (as real hosts answer it).
                self.head = True
                try:
                    self.do_GET()
                finally:
                    self.head = False

            def do_GET(self):
                if host.down.is_set():
                    self.close_connection = True
                    return
                if host.stalled.is_set():
                    host.released.wait(60)
                    self.close_connection = True
                    return
                path = self.path.split("?")[0]
                if path in host.redirects:
                    self.send_response(301)
                    self.send_header("Location", host.redirects[path])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                name = path.lstrip("/") or "index.html"
                host.counts[name] = host.counts.get(name, 0) + 1
                if host.fault and host.fault(self, name, host.counts[name]):
                    return
                file = host.route(name)
                if file is None or not os.path.isfile(file):
                    self.send_error(404, "File not found")
                    return
                with open(file, "rb") as f:
                    data = f.read()
                headers = dict(host.page_headers) if name == "index.html" else {}
                self.send(data, self.guess_type(file), headers)

            def send(self, data, content_type, headers=None, declared=None):
                self.send_response(200)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(data) if declared is None
                                                       else declared))
                for key, value in (headers or {}).items():
                    self.send_header(key, value)
                self.end_headers()
                if not getattr(self, "head", False):
                    self.wfile.write(data)
                self.wfile.flush()

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def handle_error(self, request, client_address):
                pass  # a browser dropping a connection is expected

        self.httpd = Server(("127.0.0.1", port), Handler)
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.released.set()
        self.httpd.shutdown()
        self.httpd.server_close()
