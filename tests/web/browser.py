"""Drives the web page in Debian's chromium, headless, through the DevTools
protocol over --remote-debugging-pipe (standard library only), with the page
served from 127.0.0.1 by a server of its own on a free port."""
import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--remote-debugging-pipe", "--window-size=1280,900"]


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium found (apt-get install chromium)")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class PageServer:
    """Serves a folder from 127.0.0.1 on a free port."""

    def __init__(self, directory):
        handler = functools.partial(_QuietHandler, directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless chromium with a fresh profile, and one page in it."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="dimedit-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The browser reads commands from fd 3 and writes answers to fd 4;
        # bash puts the pipe ends there and starts it.
        high_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
        high_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
        flags = list(CHROMIUM_FLAGS) + ["--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        launch = 'exec 3<&%d 4>&%d %d<&- %d>&-; exec "$@"' % (high_r, high_w, high_r, high_w)
        log = None if os.environ.get("DIMEDIT_BROWSER_LOG") else subprocess.DEVNULL
        self.process = subprocess.Popen(["bash", "-c", launch, "bash", find_chromium(), *flags, "about:blank"],
                                        pass_fds=(high_r, high_w), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=log)
        for fd in (to_browser_r, from_browser_w, high_r, high_w):
            os.close(fd)
        self._next_id = 0
        self._answers = {}
        self._answer_ready = threading.Condition()
        self.events = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.session = None

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                with self._answer_ready:
                    self._answers["closed"] = True
                    self._answer_ready.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self._answer_ready:
                        self._answers[data["id"]] = data
                        self._answer_ready.notify_all()
                else:
                    self.events.put(data)

    def send(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        number = self._next_id
        message = {"id": number, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._answer_ready:
            while number not in self._answers:
                if "closed" in self._answers:
                    raise RuntimeError("the browser went away")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(method)
                self._answer_ready.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def open(self, url):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.target = target
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, interval=0.01):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:
                pass
            time.sleep(interval)
        raise TimeoutError("waiting for " + expression)

    def wait_settled(self, timeout=30):
        self.wait_for("typeof dimeditSettled === 'function' && dimeditSettled()", timeout)

    def renderer_pids(self):
        """The process ids of this browser's renderer processes."""
        parents = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
                except OSError:
                    pass
        ours, grown = {self.process.pid}, True
        while grown:
            grown = False
            for pid, parent in parents.items():
                if parent in ours and pid not in ours:
                    ours.add(pid)
                    grown = True
        renderers = []
        for pid in ours:
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    # The browser rewrites its processes' titles: one string.
                    if b"--type=renderer" in f.read():
                        renderers.append(pid)
            except OSError:
                pass
        return renderers

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


# Key names of the headless scripts as DevTools key events: code, key, text,
# Windows key code.
_NAMED = {
    "Esc": ("Escape", "Escape", "", 27), "Space": ("Space", " ", " ", 32),
    "Enter": ("Enter", "Enter", "\r", 13), "Tab": ("Tab", "Tab", "", 9),
    "Backspace": ("Backspace", "Backspace", "", 8), "Up": ("ArrowUp", "ArrowUp", "", 38),
    "Down": ("ArrowDown", "ArrowDown", "", 40), "Left": ("ArrowLeft", "ArrowLeft", "", 37),
    "Right": ("ArrowRight", "ArrowRight", "", 39), "Home": ("Home", "Home", "", 36),
    "End": ("End", "End", "", 35), "PgUp": ("PageUp", "PageUp", "", 33),
    "PgDn": ("PageDown", "PageDown", "", 34),
}
_PUNCTUATION = {".": ("Period", 190, False), ",": ("Comma", 188, False), "-": ("Minus", 189, False),
                "/": ("Slash", 191, False), " ": ("Space", 32, False), "'": ("Quote", 222, False),
                '"': ("Quote", 222, True), ";": ("Semicolon", 186, False), "=": ("Equal", 187, False)}


def key_event(name):
    """The DevTools key-down parameters of a script key name."""
    if name in _NAMED:
        code, key, text, vk = _NAMED[name]
        return {"code": code, "key": key, "text": text, "windowsVirtualKeyCode": vk, "modifiers": 0}
    if name[0] in "Ff" and name[1:].isdigit():
        n = int(name[1:])
        return {"code": "F%d" % n, "key": "F%d" % n, "windowsVirtualKeyCode": 111 + n, "modifiers": 0}
    if name.startswith("Ctrl+") and len(name) == 6 and name[5].isalpha():
        letter = name[5].upper()
        return {"code": "Key" + letter, "key": letter.lower(), "windowsVirtualKeyCode": ord(letter),
                "modifiers": 2}
    if len(name) == 1:
        c = name
        if c.isalpha():
            shift = c.isupper()
            return {"code": "Key" + c.upper(), "key": c, "text": c, "windowsVirtualKeyCode": ord(c.upper()),
                    "modifiers": 8 if shift else 0}
        if c.isdigit():
            return {"code": "Digit" + c, "key": c, "text": c, "windowsVirtualKeyCode": ord(c), "modifiers": 0}
        if c in _PUNCTUATION:
            code, vk, shift = _PUNCTUATION[c]
            return {"code": code, "key": c, "text": c, "windowsVirtualKeyCode": vk,
                    "modifiers": 8 if shift else 0}
    raise ValueError("no key event for " + name)


class Page:
    """The editor's page in a browser: events in, canvas pixels out."""

    def __init__(self, browser):
        self.browser = browser

    def key(self, name):
        params = key_event(name)
        down = dict(params, type="keyDown")
        if not params.get("text"):
            down.pop("text", None)
        self.browser.send("Input.dispatchKeyEvent", down)
        up = {k: v for k, v in params.items() if k != "text"}
        self.browser.send("Input.dispatchKeyEvent", dict(up, type="keyUp"))

    def client_point(self, x, y):
        """The viewport point over the middle of screen pixel (x, y)."""
        box = self.browser.evaluate(
            "(() => { const c = document.getElementById('screen'); const r = c.getBoundingClientRect();"
            " const s = getComputedStyle(c); const l = r.left + parseFloat(s.borderLeftWidth) +"
            " parseFloat(s.paddingLeft); const t = r.top + parseFloat(s.borderTopWidth) +"
            " parseFloat(s.paddingTop); return [l, t, c.clientWidth - parseFloat(s.paddingLeft) -"
            " parseFloat(s.paddingRight), c.clientHeight - parseFloat(s.paddingTop) -"
            " parseFloat(s.paddingBottom)]; })()")
        left, top, width, height = box
        return left + (x + 0.5) * width / 640, top + (y + 0.5) * height / 350

    def move(self, x, y):
        cx, cy = self.client_point(x, y)
        self.position = (cx, cy)
        self.browser.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": cx, "y": cy})

    def click(self, button):
        cx, cy = getattr(self, "position", self.client_point(320, 175))
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", {"type": kind, "x": cx, "y": cy, "button": button,
                                                            "clickCount": 1})

    def press(self, x, y, button="left"):
        """A press and release over screen pixel (x, y) with no movement
        before it, as a remote desktop or a tablet's pen may send it."""
        cx, cy = self.client_point(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", {"type": kind, "x": cx, "y": cy, "button": button,
                                                            "clickCount": 1})

    def tap(self, x, y):
        """A tap of a finger on a touch screen over screen pixel (x, y)."""
        self.browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        cx, cy = self.client_point(x, y)
        self.browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": cx, "y": cy}]})
        self.browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def pixels(self):
        """The canvas as RGBA bytes, 640 x 350."""
        data = self.browser.evaluate(
            "(() => { const d = document.getElementById('screen').getContext('2d')"
            ".getImageData(0, 0, 640, 350).data; let s = ''; for (let i = 0; i < d.length; i += 32768)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 32768)); return btoa(s); })()")
        return base64.b64decode(data)

    def download(self, name):
        """The bytes of the file the page offers under name, or None."""
        data = self.browser.evaluate(
            "(async () => { const a = document.querySelector('a[download=\"%s\"]'); if (!a) return null;"
            " const b = new Uint8Array(await (await fetch(a.href)).arrayBuffer()); let s = '';"
            " for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]); return btoa(s); })()" % name,
            await_promise=True)
        return None if data is None else base64.b64decode(data)

    def load_files(self, paths):
        handle = self.browser.send("Runtime.evaluate", {"expression": "document.getElementById('files')"})
        self.browser.send("DOM.setFileInputFiles", {"files": [os.path.abspath(p) for p in paths],
                                                    "objectId": handle["result"]["objectId"]})


class PageOfItsOwn(unittest.TestCase):
    """Each case with a browser and a page of its own, the editor at rest.
    The test script sets page_dir (the folder of the built page) first."""

    page_dir = None

    def setUp(self):
        self.server = PageServer(self.page_dir)
        self.browser = Browser()
        self.page = Page(self.browser)
        self.browser.open(self.server.url)
        self.browser.wait_settled()

    def tearDown(self):
        self.browser.close()
        self.server.close()


def png_palette(data):
    """The PLTE chunk of a paletted PNG as a list of (r, g, b)."""
    pos = 8
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"PLTE":
            return [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        pos += 12 + length
    raise ValueError("no palette in the PNG")
