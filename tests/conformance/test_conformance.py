"""The conformance table (steps.py) played on one backend: after every event
the backend shows what the headless editor's dump shows after it, and EXIT
hands back the same dimout.dat and the same saved settings file.

usage: test_conformance.py DIMEDIT DIMTOOL SOURCE BACKEND [PAGE_DIR]

BACKEND is one of
  headless  the table's own run, its screens checked against what each step
            names;
  window    dimedit --window --scale 2 on a virtual display (Xvfb, driven
            with xdotool), whose pixels must be the dump's colour indices
            through the palette, but for the mouse pointer drawn on top;
  terminal  dimedit --terminal in tmux, whose cells must be the dump's
            characters (braille for picture cells), each colour index one
            terminal colour;
  page      the web page in PAGE_DIR (scripts/web.sh builds it) in headless
            chromium, whose canvas must be the dump's pixels exactly.
It exits with 77 (skipped) when the backend's tools are missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
for folder in ("scenario", "terminal", "window", "web"):
    sys.path.insert(0, os.path.join(TESTS, folder))
import dimscript  # noqa: E402
import steps  # noqa: E402

BACKEND = sys.argv[4] if len(sys.argv) > 4 else None
PAGE = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None

# How long a backend may take to show the screen of one event.
SHOW = 30


def drawing_folder():
    folder = tempfile.mkdtemp(prefix="dimedit-conformance-")
    for name, content in steps.drawing_files().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    return folder


def read_written(folder):
    written = {}
    for name in ("dimout.dat", steps.SAVED):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                written[name] = f.read()
    return written


def differing_cells(reference, n, pixels):
    """The cells (column, row) that hold the differing pixels, with the
    character the dump shows there, for a failure's message."""
    screen = reference.screen(n)
    cells = sorted({(x // 8, y // 14) for x, y in pixels})
    return ", ".join("(%d, %d) %r" % (c, r, screen.chars[r][c]) for c, r in cells[:8])


class Headless:
    """The reference run itself: its screens are checked against what each
    step names (in the test); nothing more to drive."""

    def __init__(self, case, reference):
        self.reference = reference

    def start(self):
        pass

    def play(self, line):
        pass

    def show(self, n, what, step_end):
        pass

    def end(self):
        return self.reference.written()

    def close(self):
        pass


class Terminal:
    def __init__(self, case, reference):
        import tmux
        self.tmux = tmux
        self.case, self.reference = case, reference
        self.folder = drawing_folder()
        self.pane = None

    def start(self):
        self.pane = self.tmux.Pane("%s --terminal; echo STATUS=$?; sleep 60" % dimscript.DIMEDIT, self.folder,
                                   env={"TERM": "tmux-256color", "COLORTERM": ""})

    def play(self, line):
        self.pane.play(line)

    def show(self, n, what, step_end):
        expected = self.reference.screen(n)
        self.tmux.wait_screen(self.case, self.pane, expected, what, timeout=SHOW)
        if step_end:
            self.tmux.check_colours(self.case, self.pane, expected)

    def end(self):
        lines = self.pane.wait_for(lambda lines: any(line.startswith("STATUS=") for line in lines), what="the end")
        self.case.assertIn("STATUS=0", lines)
        return read_written(self.folder)

    def close(self):
        if self.pane:
            self.pane.close()
        shutil.rmtree(self.folder, ignore_errors=True)


# xdotool's names of the script's keys; a single character is typed.
XDOTOOL_KEYS = {"Esc": "Escape", "Space": "space", "Enter": "Return", "Tab": "Tab", "Backspace": "BackSpace",
                "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right", "Home": "Home", "End": "End",
                "PgUp": "Prior", "PgDn": "Next", "Ctrl+C": "ctrl+c"}


class Window:
    """dimedit --window --scale 2: each screen pixel is 2 x 2 window pixels,
    so every one can be compared exactly."""

    def __init__(self, case, reference):
        import xvfb
        self.xvfb = xvfb
        self.case, self.reference = case, reference
        self.folder = drawing_folder()
        self.display = self.process = None

    def xdotool(self, *args):
        return self.display.xdotool(*args)

    def start(self):
        self.display = self.xvfb.VirtualDisplay(1600, 900)
        self.stderr = open(os.path.join(self.folder, "stderr"), "w")
        self.process = subprocess.Popen([dimscript.DIMEDIT, "--window", "--scale", "2"], cwd=self.folder,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.stderr,
                                        env=self.xvfb.program_environment(self.display.display))
        end = time.time() + SHOW
        found = []
        while not found:
            if self.process.poll() is not None or time.time() > end:
                self.case.fail("no window (dimedit ended with %s)" % self.process.poll())
            try:
                found = self.xdotool("search", "--onlyvisible", "--name", "^dimedit").split()
            except subprocess.CalledProcessError:
                time.sleep(0.05)
        geometry = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", found[0]).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.case.assertEqual((1280, 700), (int(geometry["WIDTH"]), int(geometry["HEIGHT"])))
        # Into the window where the driver's pointer stands after start-up:
        # entering is no movement, and keys then go to the window.
        self.point(24, 123)

    def point(self, x, y):
        self.xdotool("mousemove", str(self.x + 2 * x), str(self.y + 2 * y))

    def play(self, line):
        word, _, rest = line.partition(" ")
        if word == "key":
            if rest in XDOTOOL_KEYS or (rest[0] == "F" and rest[1:].isdigit()):
                self.xdotool("key", XDOTOOL_KEYS.get(rest, rest))
            else:
                self.xdotool("type", rest)
        elif word == "type":
            self.xdotool("type", rest)
        elif word == "move":
            self.point(*map(int, rest.split()))
        elif word == "click":
            self.xdotool("click", "1" if rest == "left" else "3")
        else:
            raise ValueError(line)

    def differences(self, n):
        """The screen pixels whose window pixel is not the dump's colour;
        those of the pointer (black and white, within its 12 x 17 pixels)
        left out when they are all there is."""
        data, start, pitch, _, _, little = self.display.frame()
        palette = self.reference.palette(n) + [(0, 0, 0)] * 256
        raw = self.reference.raw(n)
        channels = (2, 1, 0) if little else (1, 2, 3)  # where red, green and blue stand in a pixel
        tables = [bytes(palette[i][c] for i in range(256)) for c in range(3)]
        wrong = []
        for sy in range(350):
            row = raw[sy * 640:(sy + 1) * 640]
            line = data[start + (self.y + 2 * sy) * pitch + 4 * self.x:][:4 * 1280]
            got = [line[channels[c]::8] for c in range(3)]
            if all(got[c] == row.translate(tables[c]) for c in range(3)):
                continue
            for sx in range(640):
                shown = tuple(got[c][sx] for c in range(3))
                if shown != palette[row[sx]]:
                    wrong.append((sx, sy, shown))
        if wrong:
            xs, ys = [p[0] for p in wrong], [p[1] for p in wrong]
            pointer = max(xs) - min(xs) < 12 and max(ys) - min(ys) < 17
            if pointer and all(p[2] in ((0, 0, 0), (255, 255, 255)) for p in wrong):
                return []
        return [(x, y) for x, y, _ in wrong]

    def show(self, n, what, step_end):
        end = time.time() + SHOW
        while True:
            wrong = self.differences(n)
            if not wrong:
                return
            if time.time() > end or self.process.poll() is not None:
                self.case.fail("%s: %d pixels differ, in the cells %s" %
                               (what, len(wrong), differing_cells(self.reference, n, wrong)))
            time.sleep(0.02)

    def end(self):
        self.case.assertEqual(0, self.process.wait(timeout=SHOW))
        self.stderr.close()
        with open(os.path.join(self.folder, "stderr")) as f:
            self.case.assertEqual("", f.read())
        return read_written(self.folder)

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.display:
            self.display.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Page:
    """The page in headless chromium: every event waits for the page to come
    to rest (dimeditSettled), and the canvas is read back."""

    def __init__(self, case, reference):
        import browser
        self.browser_module = browser
        self.case, self.reference = case, reference
        self.server = self.browser = None

    def start(self):
        self.server = self.browser_module.PageServer(PAGE)
        self.browser = self.browser_module.Browser()
        self.page = self.browser_module.Page(self.browser)
        self.browser.open(self.server.url)

    def play(self, line):
        word, _, rest = line.partition(" ")
        if word in ("key", "type"):
            self.page.key("Space" if rest == " " else rest)
        elif word == "move":
            self.page.move(*map(int, rest.split()))
        elif word == "click":
            self.page.click(rest)
        else:
            raise ValueError(line)

    def show(self, n, what, step_end):
        try:
            self.browser.wait_settled(timeout=SHOW)
        except TimeoutError:
            self.case.fail("%s: the page did not come to rest" % what)
        palette, raw = self.reference.palette(n), self.reference.raw(n)
        rgba = self.page.pixels()
        wrong = [(i % 640, i // 640) for i in range(len(raw))
                 if tuple(rgba[4 * i:4 * i + 3]) != palette[raw[i]] or rgba[4 * i + 3] != 255]
        if wrong:
            self.case.fail("%s: %d pixels differ, in the cells %s" %
                           (what, len(wrong), differing_cells(self.reference, n, wrong)))

    def end(self):
        self.browser.wait_for("document.getElementById('ended').classList.contains('shown')", timeout=SHOW)
        return {name: self.page.download(name) for name in ("dimout.dat", steps.SAVED)}

    def close(self):
        if self.browser:
            self.browser.close()
        if self.server:
            self.server.close()


DRIVERS = {"headless": Headless, "terminal": Terminal, "window": Window, "page": Page}


def missing_tools():
    """What the backend needs and this machine lacks, or None."""
    if BACKEND == "terminal" and not shutil.which("tmux"):
        return "tmux"
    if BACKEND == "window":
        lacking = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
        if lacking:
            return " and ".join(lacking)
    if BACKEND == "page":
        if not any(shutil.which(name) for name in ("chromium", "chromium-browser", "google-chrome")):
            return "chromium"
        if not PAGE or not os.path.exists(os.path.join(PAGE, "index.html")):
            return "the built page (scripts/web.sh)"
    return None


class Conformance(unittest.TestCase):
    def check_shows(self, screen, shows, what):
        for show in shows:
            if show == steps.PICTURE:
                self.assertIn("¤", "".join(screen.chars[1:7]), "%s: a picture in the help area" % what)
            else:
                column, row, text = show
                self.assertEqual(text, screen.at(column, row, len(text)), "%s: (%d, %d)" % (what, column, row))

    def test_every_event_shows_what_the_headless_editor_shows(self):
        reference = steps.Reference()
        self.assertEqual((0, ""), (reference.run.returncode, reference.run.stderr))
        events = steps.events()
        for n, (what, line, shows) in enumerate(events):
            self.check_shows(reference.screen(n), shows, what)
        driver = DRIVERS[BACKEND](self, reference)
        started = time.time()
        try:
            driver.start()
            for n, (what, line, shows) in enumerate(events):
                if line:
                    driver.play(line)
                driver.show(n, "%s (event %d: %s)" % (what, n, line or "none"), bool(shows))
            for line in steps.EXIT:
                driver.play(line)
            written = driver.end()
        finally:
            driver.close()
        for name, content in reference.written().items():
            self.assertEqual(content, written.get(name), "%s as the headless run wrote it" % name)
        print("%s: %d events in %.1f s" % (BACKEND, len(events), time.time() - started), file=sys.stderr)


if __name__ == "__main__":
    if BACKEND not in DRIVERS:
        sys.exit(__doc__)
    lacking = missing_tools()
    if lacking:
        print("skipped: the %s backend needs %s" % (BACKEND, lacking))
        sys.exit(77)
    dimscript.main()
