"""A small driver for a headless Chromium over the DevTools protocol, spoken on the
pipe Chromium opens with --remote-debugging-pipe (file descriptors 3 and 4, one JSON
message each, ended by a zero byte): no network port, nothing beyond Python's own
library. One browser may have several pages (tabs), each with its own session on the
pipe. Also a static file server on 127.0.0.1 for the page under test."""

import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time


class DevToolsError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class PageCalls:
    """What is asked of one page: the methods use its session (self.session)."""

    def page_call(self, method, timeout=60, **params):
        return self.connection().call(method, timeout=timeout, session=self.session, **params)

    def evaluate(self, expression, timeout=60):
        result = self.page_call("Runtime.evaluate", timeout=timeout, expression=expression,
                                returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError("%s: %s" % (expression[:60], text))
        return result["result"].get("value")

    def navigate(self, url):
        self.page_call("Page.navigate", url=url)

    def reload(self):
        self.page_call("Page.reload", ignoreCache=True)

    def screenshot(self, path, clip=None):
        import base64
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.page_call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        self.page_call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                       buttons=buttons, clickCount=clicks)

    def key(self, kind, key, code, key_code):
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code}
        self.page_call("Input.dispatchKeyEvent", **params)

    def click_element(self, selector):
        """A real click (pressed and released) in the middle of an element."""
        box = self.evaluate("(r => r && [r.left + r.width / 2, r.top + r.height / 2])"
                            "(document.querySelector(%s)?.getBoundingClientRect())" %
                            json.dumps(selector))
        if not box:
            raise DevToolsError("no element %s to click" % selector)
        x, y = box
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button="left", buttons=1, clicks=1)
        self.mouse("mouseReleased", x, y, button="left", clicks=1)

    def add_script(self, source):
        """Runs source in every document this page loads from now on, before its own."""
        self.page_call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def choose_files(self, selector, paths):
        """Chooses files in a file input, as the player's file dialog does."""
        found = self.page_call("Runtime.evaluate",
                               expression="document.querySelector(%s)" % json.dumps(selector))
        object_id = found["result"].get("objectId")
        if not object_id:
            raise DevToolsError("no element %s" % selector)
        self.page_call("DOM.setFileInputFiles", files=[os.path.abspath(p) for p in paths],
                       objectId=object_id)

    def page_events(self, method):
        """Takes this page's events of one kind received so far."""
        return self.connection().events(method, self.session)

    def wait_event(self, method, timeout):
        """The first event of one kind for this page within timeout, or None."""
        end = time.monotonic() + timeout
        while True:
            got = self.page_events(method)
            if got:
                return got[0]
            if time.monotonic() >= end:
                return None
            self.connection().pump(min(0.25, max(0.0, end - time.monotonic())))


class Browser(PageCalls):
    """One headless Chromium, driven over the pipe: its first page (the calls of
    PageCalls) and more tabs (open_tab)."""

    def __init__(self, width, height, log_path=None):
        self.profile = tempfile.mkdtemp(prefix="qrnd-chromium-")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        args = [
            find_chromium() or "chromium",
            "--headless=new",
            "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile,
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-features=Translate,MediaRouter",
            # The canvas is drawn by WebGL: on a machine without a GPU that is Chromium's
            # own software rasteriser.
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--autoplay-policy=no-user-gesture-required",
            "--mute-audio",
            "--window-size=%d,%d" % (width, height),
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def child_fds():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        log = open(log_path or os.devnull, "wb")
        # Descriptors are closed before preexec_fn runs, except those passed: the two
        # pipe ends land on 3 and 4 there and stay open.
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=log, close_fds=False, preexec_fn=child_fds)
        log.close()
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True, session=None)["sessionId"]
        prepare_page(self, width, height)

    # ---- The protocol ---------------------------------------------------------------

    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            n = os.write(self._to_child, data)
            data = data[n:]

    def _receive(self, timeout):
        end = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise DevToolsError("Chromium did not answer within %.0f s" % timeout)
            ready, _, _ = select.select([self._from_child], [], [], left)
            if ready:
                chunk = os.read(self._from_child, 1 << 20)
                if not chunk:
                    raise DevToolsError("Chromium closed its end of the pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, timeout=60, session=..., **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        session = self.session if session is ... else session
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            reply = self._receive(timeout)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise DevToolsError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply)

    def events(self, method, session=...):
        """Takes the events of one kind received so far (of one page's session when
        given)."""
        def mine(e):
            return e["method"] == method and (session is ... or e.get("sessionId") == session)
        taken = [e for e in self._events if mine(e)]
        self._events = [e for e in self._events if not mine(e)]
        return taken

    def pump(self, timeout):
        """Reads what Chromium sends for up to timeout seconds, keeping the events."""
        try:
            self._events.append(self._receive(timeout))
        except DevToolsError as e:
            if "did not answer" not in str(e):
                raise

    def connection(self):
        return self

    # ---- More pages ----------------------------------------------------------------

    def open_tab(self, width, height):
        """Another page of the same browser (and profile), in a window of its own."""
        target = self.call("Target.createTarget", url="about:blank", newWindow=True,
                           session=None)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True,
                            session=None)["sessionId"]
        return Tab(self, target, session, width, height)

    def close(self):
        try:
            self.call("Browser.close", timeout=10, session=None)
        except (DevToolsError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_child, self._from_child):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)


def prepare_page(page, width, height):
    for domain in ("Page", "Runtime"):
        page.page_call(domain + ".enable")
    page.page_call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                   deviceScaleFactor=1, mobile=False)


class Tab(PageCalls):
    """A further page of a Browser, with a session of its own on the same pipe."""

    def __init__(self, browser, target, session, width, height):
        self.browser = browser
        self.target = target
        self.session = session
        prepare_page(self, width, height)

    def connection(self):
        return self.browser

    def close(self):
        try:
            self.browser.call("Target.closeTarget", targetId=self.target, session=None)
        except DevToolsError:
            pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on 127.0.0.1 at a free port, from a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
