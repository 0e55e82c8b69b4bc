"""The window as a window manager meets it, on a virtual X display (Xvfb)
with and without a window manager (openbox): the title in UTF-8 in
_NET_WM_NAME and in WM_NAME, the whole window with its frame inside the
usable area, the minimum size, and F11 twice giving back the picture.

Usage: test_window_manager.py DIMEDIT DIMTOOL SOURCE [unittest arguments].
Without Xvfb and xdotool the cases are skipped; the cases with a window
manager are skipped without openbox (or xprop); with all of them skipped
the run exits with status 77."""
import os
import shutil
import subprocess
import sys
import time
import unittest

from test_display import (FORM_SHOWN, HAVE_XDOTOOL, HAVE_XVFB, VirtualDisplay, Window, matches_form, picture_box,
                          program_environment, settled_frame)

HAVE_OPENBOX = shutil.which("openbox") is not None
HAVE_XPROP = shutil.which("xprop") is not None and shutil.which("xwininfo") is not None
NEEDS_DISPLAY = unittest.skipUnless(HAVE_XVFB and HAVE_XDOTOOL and HAVE_XPROP, "Xvfb, xdotool, xprop or xwininfo is missing")
NEEDS_MANAGER = unittest.skipUnless(HAVE_XVFB and HAVE_XDOTOOL and HAVE_XPROP and HAVE_OPENBOX,
                                    "Xvfb, xdotool, xprop, xwininfo or openbox is missing (Debian packages openbox, x11-utils)")


class Managed:
    """A virtual display of width x height with openbox managing it (or no
    manager at all)."""

    def __init__(self, width, height, manager):
        self.screen = VirtualDisplay(width, height)
        self.manager = None
        if manager:
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=program_environment(self.screen.display),
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The manager names itself on the root window once it runs.
            end = time.time() + 30
            while "window id" not in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
                if time.time() > end or self.manager.poll() is not None:
                    self.close()
                    raise RuntimeError("openbox did not start")
                time.sleep(0.05)

    def xprop(self, *args):
        env = program_environment(self.screen.display)
        env["LC_ALL"] = "C.UTF-8"
        return subprocess.run(["xprop", *args], env=env, capture_output=True, text=True, timeout=20).stdout

    def numbers(self, window, name):
        """The numbers of a CARDINAL property (of the root window when window
        is None)."""
        text = self.xprop(*(["-root"] if window is None else ["-id", window]), name)
        _, _, values = text.partition("=")
        return [int(v) for v in values.replace(",", " ").split()]

    def geometry(self, window):
        """The window's place on the display and its size (its inside,
        without the frame)."""
        out = subprocess.run(["xwininfo", "-id", window], env=program_environment(self.screen.display),
                             capture_output=True, text=True, timeout=20).stdout
        values = {}
        for line in out.splitlines():
            name, _, value = line.strip().partition(":")
            values[name] = value.strip()
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def inside(self, window):
        """A screenshot of the inside of the window, without its frame; and
        where that inside lies on the display."""
        x, y, w, h = self.geometry(window)
        shot = self.screen.screenshot()
        return [row[max(x, 0):x + w] for row in shot[max(y, 0):y + h]], (x, y)

    def close(self):
        if self.manager and self.manager.poll() is None:
            self.manager.terminate()
            self.manager.wait()
        self.screen.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def wait_until(condition, what, timeout=15):
    end = time.time() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.time() > end:
            raise AssertionError("%s did not come within %d s" % (what, timeout))
        time.sleep(0.1)


class WindowAndManager(unittest.TestCase):
    def open(self, display, args=()):
        window = Window(display.screen, args)
        self.addCleanup(window.close)
        window.wait_shown()
        return window

    def title_check(self, manager):
        with Managed(1024, 768, manager) as display:
            window = self.open(display)
            title = "dimedit — " + os.path.realpath(window.dir)
            self.assertEqual('_NET_WM_NAME(UTF8_STRING) = "%s"' % title,
                             display.xprop("-id", window.window, "_NET_WM_NAME").strip())
            # For managers that read only WM_NAME: compound text (or Latin-1),
            # which xprop turns back into the same characters.
            self.assertIn(display.xprop("-id", window.window, "WM_NAME").strip(),
                          ('WM_NAME(COMPOUND_TEXT) = "%s"' % title, 'WM_NAME(STRING) = "%s"' % title))
            # A tool in the C locale finds it by the start of its name.
            self.assertEqual(window.window, display.screen.xdotool("search", "--name", "^dimedit — ").split()[0])

    @NEEDS_DISPLAY
    def test_title_without_a_window_manager(self):
        self.title_check(False)

    @NEEDS_MANAGER
    def test_title_with_a_window_manager(self):
        self.title_check(True)

    @NEEDS_MANAGER
    def test_the_window_and_its_frame_inside_the_usable_area(self):
        for width, height in ((1366, 768), (1920, 1080), (1024, 768)):
            with self.subTest(display="%dx%d" % (width, height)), Managed(width, height, True) as display:
                window = self.open(display)
                area_x, area_y, area_w, area_h = display.numbers(None, "_NET_WORKAREA")[:4]

                def inside():
                    frame = display.numbers(window.window, "_NET_FRAME_EXTENTS")
                    if len(frame) != 4:
                        return None
                    left, right, top, bottom = frame
                    x, y, w, h = display.geometry(window.window)
                    fits = (x - left >= area_x and y - top >= area_y and x + w + right <= area_x + area_w and
                            y + h + bottom <= area_y + area_h)
                    # Fitted, and still so a moment later.
                    time.sleep(0.5)
                    return (x, y, w, h, top + bottom) if fits and display.geometry(window.window) == (x, y, w, h) \
                        else None

                x, y, w, h, frame_height = wait_until(inside, "the window inside the usable area")
                # As large as that room allows, at 4:3.
                self.assertGreaterEqual(h, min(area_h - frame_height, area_w * 3 // 4) - 2)
                # The picture fills it.
                box = self.settled_picture(display, window, settled_frame(), lambda box: True, "the form")
                self.assertEqual((x, y, w, h), box)

    def minimum_check(self, manager):
        with Managed(1280, 1024, manager) as display:
            window = self.open(display)
            hints = wait_until(lambda: "minimum size: 640 by 350" in display.xprop("-id", window.window,
                                                                                   "WM_NORMAL_HINTS"),
                               "the minimum size hint")
            self.assertTrue(hints)
            if manager:
                # The manager keeps a resize (a drag, a tool) above it.
                display.screen.xdotool("windowsize", window.window, "380", "260")
                time.sleep(1)
                _, _, w, h = display.geometry(window.window)
                self.assertGreaterEqual((w, h), (640, 350))
                self.assertGreaterEqual(h, 350)

    @NEEDS_DISPLAY
    def test_minimum_size_without_a_window_manager(self):
        self.minimum_check(False)

    @NEEDS_MANAGER
    def test_minimum_size_with_a_window_manager(self):
        self.minimum_check(True)

    def picture(self, display, window, raw):
        """The picture's box on the display while the window shows the form,
        else None."""
        shot, (x, y) = display.inside(window.window)
        if not shot or matches_form(shot, raw)[0] <= FORM_SHOWN:
            return None
        box = picture_box(shot)
        return (x + box[0], y + box[1], box[2], box[3])

    def settled_picture(self, display, window, raw, test, what):
        """The picture's box once it passes test, and still does a moment
        later."""
        def steady():
            box = self.picture(display, window, raw)
            if not box or not test(box):
                return None
            time.sleep(0.3)
            return box if self.picture(display, window, raw) == box else None
        return wait_until(steady, what)

    def fullscreen_check(self, manager):
        raw = settled_frame()
        with Managed(1280, 1024, manager) as display:
            window = self.open(display)
            self.settled_picture(display, window, raw, lambda box: True, "the form")
            # A window smaller than the display, so that fullscreen shows.
            display.screen.xdotool("windowsize", window.window, "800", "600")
            before = self.settled_picture(display, window, raw, lambda box: box[2:] == (800, 600),
                                          "the form in a window of 800 x 600")
            for round in (1, 2):
                display.screen.xdotool("key", "F11")
                # The whole display's width, centred.
                self.settled_picture(display, window, raw, lambda box: box == (0, 32, 1280, 960),
                                     "the fullscreen picture (%d)" % round)
                display.screen.xdotool("key", "F11")
                self.settled_picture(display, window, raw, lambda box: box == before,
                                     "the window as it was (%d)" % round)
            self.assertEqual("", window.errors())

    @NEEDS_DISPLAY
    def test_f11_twice_without_a_window_manager(self):
        self.fullscreen_check(False)

    @NEEDS_MANAGER
    def test_f11_twice_with_a_window_manager(self):
        self.fullscreen_check(True)

    @NEEDS_DISPLAY
    def test_fullscreen_from_the_start_without_a_window_manager(self):
        raw = settled_frame()
        with Managed(1280, 1024, False) as display:
            window = self.open(display, ["--fullscreen"])
            self.settled_picture(display, window, raw, lambda box: box == (0, 32, 1280, 960), "the form")
            self.assertEqual((0, 0, 1280, 1024), display.geometry(window.window))
            display.screen.xdotool("key", "F11")
            # The window it would have opened as: the largest 4:3 one.
            wait_until(lambda: display.geometry(window.window) == (0, 32, 1280, 960), "the window of 1280 x 960")
            self.settled_picture(display, window, raw, lambda box: box == (0, 32, 1280, 960), "the form again")


if __name__ == "__main__":
    result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if result.testsRun and len(result.skipped) == result.testsRun else 0)
