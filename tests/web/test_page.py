"""The editor's web page in headless chromium against the headless editor:
the same keys and clicks give the same screen, pixel for pixel; a dim.dat
loaded through the page's file control is what the form shows; a settings
file saved and the dimout.dat of EXIT are offered with the same bytes; the
editor starts again after it has ended.

usage: test_page.py DIMEDIT PAGE_DIR  (DIMEDIT: the native build's editor)"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Page, PageOfItsOwn, PageServer, png_palette  # noqa: E402

DIMEDIT = PAGE = None
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "drawing")


def cell(column, row):
    """The script's pointer position on a cell."""
    return "move %d %d" % (8 * column + 4, 14 * row + 7)


# The session: each line is one line of a headless script; the screen is
# compared after each (the first, empty, compares the screen at rest after
# start-up).
SESSION = [
    "",
    "key Down",                 # move
    "key Space",                # toggle
    "key Right",
    "key Space",                # open the entry of a distance
    "type 0.25",
    "key Enter",
    "key F1",                   # the picture of the field
    "key Up",
    cell(70, 15),               # the pointer onto File
    "click left",               # the File menu
    "key D",                    # its directory listing
    "key Space",
    "key S",                    # a settings file saved
    "type WEB1",
    "key Enter",
    cell(70, 16),
    "click right",
    cell(14, 10),
    "click left",               # an entry opened by the mouse
    "type 1.5",
    "click right",              # and ended by it
]
EXIT = [cell(70, 13), "click left"]

# Folders the test made, removed at its end.
MADE = []

LOADED_DIM_DAT_CHANGES = {0: "1", 14: "3", 21: "0.5", 28: "1.25", 38: "mm."}


def headless(script_lines, dim_dat=None):
    """Runs the headless editor on the sample drawing (or dim_dat) with a raw
    dump and a shot after each line; returns the folder."""
    folder = tempfile.mkdtemp(prefix="dimedit-web-")
    MADE.append(folder)
    for name in os.listdir(SAMPLE):
        shutil.copy(os.path.join(SAMPLE, name), folder)
    if dim_dat is not None:
        with open(os.path.join(folder, "dim.dat"), "w") as f:
            f.write(dim_dat)
    script = []
    for n, line in enumerate(script_lines):
        if line:
            script.append(line)
        script.append("raw s%d.raw\nshot s%d.png" % (n, n))
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run([DIMEDIT, "--headless", "--script", "script.txt"], cwd=folder, check=True, timeout=60)
    return folder


def expected_rgb(folder, n):
    """The headless screen n as RGB bytes: its colour indices through the
    palette in force."""
    with open(os.path.join(folder, "s%d.raw" % n), "rb") as f:
        raw = f.read()
    with open(os.path.join(folder, "s%d.png" % n), "rb") as f:
        palette = png_palette(f.read())
    return b"".join(bytes(palette[i]) for i in range(16)), raw


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGE)
        cls.browser = Browser()
        cls.page = Page(cls.browser)
        cls.browser.open(cls.server.url)
        cls.browser.wait_settled()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()
        for folder in MADE:
            shutil.rmtree(folder, ignore_errors=True)

    def play(self, line):
        """One script line into the page, waiting for rest after each event."""
        if not line:
            return
        try:
            self.play_events(line)
        except TimeoutError:
            self.fail("the page did not come to rest after %r" % line)

    def play_events(self, line):
        words = line.split()
        if words[0] == "key":
            for name in words[1:]:
                self.page.key(name)
                self.browser.wait_settled()
        elif words[0] == "type":
            for character in line[5:]:
                self.page.key("Space" if character == " " else character)
                self.browser.wait_settled()
        elif words[0] == "move":
            self.page.move(int(words[1]), int(words[2]))
            self.browser.wait_settled()
        elif words[0] == "click":
            self.page.click(words[1])
            self.browser.wait_settled()
        else:
            raise ValueError(line)

    def assert_screen(self, folder, n, what):
        palette, raw = expected_rgb(folder, n)
        rgba = self.page.pixels()
        self.assertEqual(len(raw) * 4, len(rgba))
        wrong = [i for i in range(len(raw))
                 if rgba[4 * i:4 * i + 3] != palette[3 * raw[i]:3 * raw[i] + 3] or rgba[4 * i + 3] != 255]
        if wrong:
            i = wrong[0]
            self.fail("%s: %d pixels differ, the first at (%d, %d): page %s, headless index %d = %s"
                      % (what, len(wrong), i % 640, i // 640, tuple(rgba[4 * i:4 * i + 4]), raw[i],
                         tuple(palette[3 * raw[i]:3 * raw[i] + 3])))

    def ended_shown(self):
        return self.browser.evaluate("document.getElementById('ended').classList.contains('shown')")

    def test_session_loading_and_restart(self):
        # One session in order: the page keeps its state from step to step.
        folder = headless(SESSION + EXIT)
        for n, line in enumerate(SESSION):
            self.play(line)
            self.assert_screen(folder, n, "after %r (step %d)" % (line, n))

        # EXIT ends the editor and offers dimout.dat, as the headless run wrote it.
        self.play(EXIT[0])
        self.page.click("left")
        self.browser.wait_for("document.getElementById('ended').classList.contains('shown')")
        for name in ("dimout.dat", "WEB1.RZF"):
            with open(os.path.join(folder, name), "rb") as f:
                self.assertEqual(f.read(), self.page.download(name), name + " as the headless run wrote it")
        self.assertFalse(self.browser.evaluate("dimeditSettled()"))

        # A dim.dat of the user's: the editor starts again and shows its values.
        with open(os.path.join(SAMPLE, "dim.dat")) as f:
            lines = f.read().split("\n")
        for index, value in LOADED_DIM_DAT_CHANGES.items():
            lines[index] = value
        mine = "\n".join(lines)
        loaded = headless(["", "key Esc"], dim_dat=mine)
        MADE.append(tempfile.mkdtemp(prefix="dimedit-upload-"))
        upload = os.path.join(MADE[-1], "DIM.DAT")
        with open(upload, "w") as f:
            f.write(mine)
        self.page.load_files([upload])
        self.browser.wait_for("document.getElementById('note').textContent.includes('starts again')")
        self.assertFalse(self.ended_shown())
        self.browser.wait_settled()
        self.assert_screen(loaded, 0, "the loaded dim.dat")
        _, sample_start = expected_rgb(folder, 0)
        _, loaded_start = expected_rgb(loaded, 0)
        self.assertNotEqual(sample_start, loaded_start, "the loaded values change the form")

        # Esc (QUIT) ends it; the restart brings it back with the same folder.
        self.page.key("Esc")
        self.browser.wait_for("document.getElementById('ended').classList.contains('shown')")
        self.browser.evaluate("document.getElementById('restart').click()")
        self.browser.wait_settled()
        self.assertFalse(self.ended_shown())
        self.assert_screen(loaded, 0, "after the restart")
        self.assertIsNone(self.page.download("dim.dat"), "a loaded file is not offered as written")

    def test_page_layout(self):
        # The screen canvas: 640 x 350 pixels shown at 4:3, crisp.
        width, height, rendering = self.browser.evaluate(
            "(() => { const c = document.getElementById('screen'); return [c.width, c.height,"
            " getComputedStyle(c).imageRendering]; })()")
        self.assertEqual((640, 350), (width, height))
        self.assertEqual("pixelated", rendering)
        shown_w, shown_h = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.width, r.height]; })()")
        self.assertAlmostEqual(4 / 3, shown_w / shown_h, delta=0.01)
        self.assertGreater(shown_w, 640)


class PressWhereItLands(PageOfItsOwn):
    """A press that no movement came before (a touch screen's tap, a press
    sent on its own) acts on the field it lands on, and on no other."""

    def check(self, press):
        # From the start: TIH, then SE2, each pressed where it stands.
        folder = headless(["", cell(3, 10), "click left", cell(3, 9), "click left"])
        for column, row in ((3, 10), (3, 9)):
            press(8 * column + 4, 14 * row + 7)
            self.browser.wait_settled()
        rgba = self.page.pixels()
        palette, raw = expected_rgb(folder, 4)
        expected = b"".join(palette[3 * i:3 * i + 3] + b"\xff" for i in raw)
        differ = sum(rgba[k:k + 4] != expected[k:k + 4] for k in range(0, len(expected), 4))
        self.assertEqual(0, differ, "TIH and SE2 toggled, SE1 untouched: %d pixels differ" % differ)

    def test_a_mouse_press_with_no_movement_before_it(self):
        self.check(self.page.press)

    def test_a_tap_on_a_touch_screen(self):
        self.check(self.page.tap)


def canvas_pixels(browser, canvas_id):
    """A canvas's width, height and RGBA bytes."""
    data = browser.evaluate(
        "(() => { const c = document.getElementById('%s'); const d = c.getContext('2d')"
        ".getImageData(0, 0, c.width, c.height).data; let s = ''; for (let i = 0; i < d.length; i += 32768)"
        " s += String.fromCharCode.apply(null, d.subarray(i, i + 32768)); return [c.width, c.height, btoa(s)]; })()"
        % canvas_id)
    return data[0], data[1], base64.b64decode(data[2])


class TouchScreen(PageOfItsOwn):
    """On a touch screen (touch emulation): the soft keyboard's text input
    while an entry is open, and the row of keys a touch screen lacks."""

    def setUp(self):
        super().setUp()
        self.browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def tap_element(self, selector):
        """A tap on the middle of the element, as a finger gives it."""
        x, y = self.browser.evaluate(
            "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
        self.browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def assert_like(self, folder, n, what):
        palette, raw = expected_rgb(folder, n)
        expected = b"".join(palette[3 * i:3 * i + 3] + b"\xff" for i in raw)
        rgba = self.page.pixels()
        differ = sum(rgba[k:k + 4] != expected[k:k + 4] for k in range(0, len(expected), 4))
        self.assertEqual(0, differ, "%s: %d pixels differ from the headless editor's" % (what, differ))

    def typing(self):
        """Whether the text input shows, and whether it has the focus."""
        return self.browser.evaluate(
            "(() => { const t = document.getElementById('typing'); return [t.offsetParent !== null,"
            " document.activeElement === t]; })()")

    def test_a_value_typed_on_the_soft_keyboard(self):
        # A tap on ASZ opens its entry; the soft keyboard types 0.25 into the
        # text input; Enter of the key row ends the entry.
        folder = headless(["", cell(14, 8), "click left", "type 0.25", "key Enter"])
        self.assertEqual([False, False], self.typing(), "no text input while no entry is open")
        self.page.tap(8 * 14 + 4, 14 * 8 + 7)
        self.browser.wait_settled()
        self.assert_like(folder, 2, "the entry opened by a tap")
        self.assertEqual([True, True], self.typing(), "the text input shows, with the focus")
        # What a soft keyboard (or an input method) hands the page: text, no
        # key presses.
        self.browser.send("Input.insertText", {"text": "0.25"})
        self.browser.wait_settled()
        self.assert_like(folder, 3, "0.25 typed")
        self.assertEqual("", self.browser.evaluate("document.getElementById('typing').value"))
        self.tap_element("#keyrow button[data-usage='40']")
        self.browser.wait_settled()
        self.assert_like(folder, 4, "the entry ended by Enter")
        self.assertEqual([False, False], self.typing(), "the text input goes with the entry")

    def test_the_row_of_keys(self):
        # Every key of the row, tapped, does what the key does; the row lies
        # outside the screen.
        keys = [("Down", "81"), ("Down", "81"), ("Right", "79"), ("Up", "82"), ("Left", "80"), ("PgDn", "78"),
                ("PgUp", "75"), ("End", "77"), ("Home", "74"), ("F1", "58"), ("Enter", "40")]
        folder = headless([""] + ["key " + name for name, _ in keys])
        screen_box = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.right, r.bottom]; })()")
        for n, (name, usage) in enumerate(keys, 1):
            selector = "#keyrow button[data-usage='%s']" % usage
            left, top, right, bottom = self.browser.evaluate(
                "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                " return [r.left, r.top, r.right, r.bottom]; })()" % json.dumps(selector))
            self.assertTrue(bottom <= screen_box[1] or top >= screen_box[3] or right <= screen_box[0] or
                            left >= screen_box[2], "%s lies outside the screen" % name)
            self.tap_element(selector)
            self.browser.wait_settled()
            self.assert_like(folder, n, "after %s (key %d)" % (name, n))
        # Esc ends the editor, as on the form.
        self.tap_element("#keyrow button[data-usage='41']")
        self.browser.wait_for("document.getElementById('ended').classList.contains('shown')")

    def test_the_favicon_is_the_programs_icon(self):
        icon = os.path.join(os.path.dirname(DIMEDIT), "icons", "hicolor", "64x64", "apps", "dimedit.png")
        data = self.browser.evaluate(
            "(async () => { const l = document.querySelector('link[rel=\"icon\"]'); const r = await fetch(l.href);"
            " const b = new Uint8Array(await r.arrayBuffer()); let s = '';"
            " for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]);"
            " return [r.headers.get('content-type'), btoa(s)]; })()", await_promise=True)
        self.assertEqual("image/png", data[0])
        with open(icon, "rb") as f:
            self.assertEqual(f.read(), base64.b64decode(data[1]))


class SharpPicture(PageOfItsOwn):
    """At sizes that are no whole multiple, strokes of one screen pixel
    show alike everywhere: the picture is enlarged as the window enlarges
    it (whole factors, then smoothed down), not by nearest pixels."""

    def test_strokes_of_one_pixel_are_alike_at_any_size(self):
        browser = self.browser
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 1000, "height": 700, "deviceScaleFactor": 1,
                                                            "mobile": False})
        browser.wait_settled()
        time.sleep(0.5)  # a frame of the page after the new size
        sw, sh, screen = canvas_pixels(browser, "screen")
        w, h, shown = canvas_pixels(browser, "view")
        self.assertEqual((640, 350), (sw, sh))
        self.assertTrue(w % 640 or h % 350, "the size chosen is a whole multiple: %dx%d" % (w, h))

        def screen_rgb(x, y):
            k = 4 * (y * 640 + x)
            return screen[k:k + 3]

        def shown_rgb(x, y):
            k = 4 * (y * w + x)
            return shown[k:k + 3]

        def ink(pixel, background, colour):
            # How far a shown pixel lies from the background towards the colour.
            d = [c - b for c, b in zip(colour, background)]
            length = sum(v * v for v in d)
            t = sum((p - b) * v for p, b, v in zip(pixel, background, d)) / length
            return min(max(t, 0.0), 1.0)

        worst = {}
        # Vertical strokes one pixel wide, on a background alike on both
        # sides, for three rows: across each, the ink is the width of one
        # screen pixel in device pixels.
        for y in range(2, 348, 3):
            for x in range(2, 638):
                c, b = screen_rgb(x, y), screen_rgb(x - 1, y)
                if c == b or any(screen_rgb(x + dx, y + dy) != (c if dx == 0 else b)
                                 for dy in (-1, 0, 1) for dx in (-2, -1, 0, 1, 2)):
                    continue
                row = int((y + 0.5) * h / 350)
                left, right = int((x - 1) * w / 640), int((x + 2) * w / 640)
                total = sum(ink(shown_rgb(k, row), b, c) for k in range(left, right))
                worst["vertical"] = max(worst.get("vertical", 0), abs(total - w / 640))
        for y in range(2, 348):
            for x in range(2, 638, 3):
                c, b = screen_rgb(x, y), screen_rgb(x, y - 1)
                if c == b or any(screen_rgb(x + dx, y + dy) != (c if dy == 0 else b)
                                 for dy in (-2, -1, 0, 1, 2) for dx in (-1, 0, 1)):
                    continue
                column = int((x + 0.5) * w / 640)
                top, bottom = int((y - 1) * h / 350), int((y + 2) * h / 350)
                total = sum(ink(shown_rgb(column, k), b, c) for k in range(top, bottom))
                worst["horizontal"] = max(worst.get("horizontal", 0), abs(total - h / 350))
        self.assertEqual({"vertical", "horizontal"}, set(worst), "strokes found")
        for direction, off in worst.items():
            self.assertLess(off, 0.5, "%s strokes at %dx%d: one %.2f device pixels off" % (direction, w, h, off))


if __name__ == "__main__":
    DIMEDIT, PAGE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    PageOfItsOwn.page_dir = PAGE
    unittest.main(argv=sys.argv[:1])
