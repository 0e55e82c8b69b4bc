"""The editor in a window on a virtual X display (Xvfb, no window manager),
driven with xdotool and measured from the display's own frame buffer.

Usage: test_display.py DIMEDIT DIMTOOL SOURCE [unittest arguments]. Every
case starts an Xvfb of its own on a free display number; without Xvfb (or
xdotool, for the cases that need it) the cases are skipped, and with all of
them skipped the run exits with status 77."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

DIMEDIT, DIMTOOL, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4])
SAMPLE_DIM_DAT = os.path.join(SOURCE, "examples", "drawing", "dim.dat")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import HAVE_XDOTOOL, HAVE_XVFB, VirtualDisplay, program_environment  # noqa: E402

NEEDS_XVFB = unittest.skipUnless(HAVE_XVFB, "Xvfb is not installed")
NEEDS_XDOTOOL = unittest.skipUnless(HAVE_XVFB and HAVE_XDOTOOL, "Xvfb or xdotool is not installed")

# Where the sample drawing's form has its fields (column, row of a cell), from
# the form table the build writes beside the editor.
with open(os.path.join(os.path.dirname(DIMEDIT), "form_table.json"), encoding="utf-8") as _f:
    FORM = json.load(_f)
CURSOR = {f["label"]: tuple(f["cursor"]) for f in FORM["fields"]}
DLI, DLE, TXT, SYS_UNITS, EXIT, QUIT = (CURSOR[k] for k in ("DLI", "DLE", "TXT", "SYS UNITS", "Exit", "Quit"))
# Where the pointer stands after start-up, in screen pixels: the pixel that
# stands for the start field's cell.
_START, _SCREEN = CURSOR[FORM["start_field"]], FORM["screen"]
POINTER = (_START[0] * _SCREEN["cell_width"], _START[1] * _SCREEN["cell_height"] + _SCREEN["cell_pointer_drop"])
# Lines of dimout.dat: the integers, then the reals.
LINE_SYS_UNITS, LINE_TXT, LINE_DLE, LINE_DLI = 16, 21 + 2, 21 + 6, 21 + 7


def drawing_directory():
    directory = tempfile.mkdtemp(prefix="dimedit-window-")
    shutil.copy(SAMPLE_DIM_DAT, os.path.join(directory, "dim.dat"))
    return directory


def settled_frame():
    """The colour indices of the settled form after start-up, from the
    headless editor (one bytes object of 640 x 350)."""
    directory = drawing_directory()
    with open(os.path.join(directory, "s.txt"), "w") as f:
        f.write("raw form.raw\n")
    subprocess.run([DIMEDIT, "--headless", "--script", "s.txt"], cwd=directory, check=True, timeout=30)
    with open(os.path.join(directory, "form.raw"), "rb") as f:
        raw = f.read()
    shutil.rmtree(directory)
    return raw


def picture_box(shot):
    """The box (x, y, width, height) of everything that is not black."""
    rows = [y for y, row in enumerate(shot) if any(row)]
    if not rows:
        return None
    columns = [x for x in range(len(shot[0])) if any(shot[y][x] for y in rows[::4] + [rows[-1]])]
    x0, x1 = min(columns), max(columns)
    # Refine the left and right edges over every row.
    x0 = min(next(x for x, v in enumerate(row) if v) for row in (shot[y] for y in rows) if any(row))
    x1 = max(len(row) - 1 - next(x for x, v in enumerate(reversed(row)) if v)
             for row in (shot[y] for y in rows) if any(row))
    return x0, rows[0], x1 - x0 + 1, rows[-1] - rows[0] + 1


class Window:
    """The editor in a window on a virtual display, in a drawing directory
    of its own."""

    def __init__(self, screen, args=(), directory=None):
        self.screen = screen
        self.dir = directory or drawing_directory()
        self.stderr_path = os.path.join(tempfile.mkdtemp(prefix="dimedit-err-"), "stderr")
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([DIMEDIT, *args], cwd=self.dir, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr,
                                        env=program_environment(screen.display))
        self.window = None

    def wait_shown(self, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            if self.process.poll() is not None:
                # Whether the display answers a client now, for the message.
                probe = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                       env=program_environment(self.screen.display))
                raise AssertionError("dimedit ended with %d: %s(display %s answers xdotool with %d: %s)" %
                                     (self.process.returncode, self.errors(), self.screen.display,
                                      probe.returncode, (probe.stdout + probe.stderr).strip()))
            try:
                found = self.screen.xdotool("search", "--onlyvisible", "--name", "^dimedit").split()
            except subprocess.CalledProcessError:
                found = []
            if found:
                self.window = found[0]
                return
            time.sleep(0.05)
        raise AssertionError("no window within %d s" % timeout)

    def wait_for(self, condition, timeout=15, what="the picture"):
        end = time.time() + timeout
        while time.time() < end:
            shot = self.screen.screenshot()
            if condition(shot):
                return shot
            time.sleep(0.1)
        raise AssertionError("%s did not come within %d s" % (what, timeout))

    def cell_position(self, shot, column, row):
        """The display position of the middle of a cell of the screen."""
        x, y, w, h = picture_box(shot)
        return (x + (column * 8 + 4) * w // 640, y + (row * 14 + 7) * h // 350)

    def click_cell(self, shot, cell):
        x, y = self.cell_position(shot, *cell)
        self.screen.xdotool("mousemove", str(x), str(y), "click", "1")
        # A user's next key comes later than the press takes to reach the
        # system (keys typed at once would overtake it).
        time.sleep(0.4)

    def type(self, text):
        self.screen.xdotool("type", "--delay", "30", text)
        self.screen.xdotool("key", "Return")

    def wait_end(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        finally:
            self.stderr.close()

    def errors(self):
        with open(self.stderr_path) as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        shutil.rmtree(os.path.dirname(self.stderr_path), ignore_errors=True)


def matches_form(shot, raw):
    """The share of screen pixels, among those whose neighbours have their
    colour (so that no smoothing reaches their middle), whose middle on the
    display shows the colour their index has over the whole picture (the
    pointer covers a few); with the box of the picture and that palette."""
    box = picture_box(shot)
    if box is None:
        return 0.0, None
    x0, y0, w, h = box
    samples = {}
    points = []
    for sy in range(1, 349):
        for sx in range(1, 639):
            index = raw[sy * 640 + sx]
            if any(raw[(sy + dy) * 640 + sx + dx] != index for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                continue
            colour = shot[y0 + (2 * sy + 1) * h // 700][x0 + (2 * sx + 1) * w // 1280]
            points.append((index, colour))
            samples.setdefault(index, {}).setdefault(colour, 0)
            samples[index][colour] += 1
    palette = {index: max(counts, key=counts.get) for index, counts in samples.items()}
    good = sum(1 for index, colour in points if palette[index] == colour)
    return good / len(points), (box, palette)


FORM_SHOWN = 0.995


def blended_edges(shot, raw, box):
    """The largest number of display pixels that one edge between two screen
    pixels is smoothed over, down the text rows and across the columns.
    Only edges between pixels at least two wide on either side, and alike
    along the edge, are measured, so that what is seen is the smoothing of
    that edge alone."""
    x0, y0, w, h = box

    def index(x, y):
        return raw[y * 640 + x]

    def under_pointer(sx, sy):
        # The pointer rests where start-up put it, over (24, 123).
        return POINTER[0] - 2 <= sx <= POINTER[0] + 14 and POINTER[1] - 2 <= sy <= POINTER[1] + 19

    def centre(sx, sy):
        return shot[y0 + (2 * sy + 1) * h // 700][x0 + (2 * sx + 1) * w // 1280]

    # The colours of the indices, as the middles of their pixels show them.
    counts = {}
    for sy in range(0, 350, 2):
        for sx in range(0, 640, 2):
            if not under_pointer(sx, sy):
                key = (index(sx, sy), centre(sx, sy))
                counts[key] = counts.get(key, 0) + 1
    palette = {}
    for (i, colour), n in counts.items():
        if n > counts.get((i, palette.get(i)), 0):
            palette[i] = colour
    colours = set(palette.values())

    def isolated(a, b, c, d):
        # a b | c d: two alike on either side of an edge.
        return a == b and c == d and b != c

    worst = 0
    # Edges between pixel rows, measured down the middle of a screen column.
    for sy in range(2, 349):
        edge = int(y0 + sy * h / 350)
        for sx in range(1, 639, 3):
            if under_pointer(sx, sy) or not isolated(index(sx, sy - 2), index(sx, sy - 1), index(sx, sy),
                                                     index(sx, sy + 1)):
                continue
            if not all(index(sx - 1, y) == index(sx, y) == index(sx + 1, y) for y in range(sy - 2, sy + 2)):
                continue
            x = x0 + (2 * sx + 1) * w // 1280
            worst = max(worst, sum(1 for y in range(edge - 1, edge + 2) if shot[y][x] not in colours))
    # Edges between pixel columns, measured along the middle of a row.
    for sx in range(2, 639):
        edge = int(x0 + sx * w / 640)
        for sy in range(1, 349, 3):
            if under_pointer(sx, sy) or not isolated(index(sx - 2, sy), index(sx - 1, sy), index(sx, sy),
                                                     index(sx + 1, sy)):
                continue
            if not all(index(x, sy - 1) == index(x, sy) == index(x, sy + 1) for x in range(sx - 2, sx + 2)):
                continue
            y = y0 + (2 * sy + 1) * h // 700
            worst = max(worst, sum(1 for x in range(edge - 1, edge + 2) if shot[y][x] not in colours))
    return worst


def dimout_lines(directory):
    with open(os.path.join(directory, "dimout.dat")) as f:
        return f.read().split("\n")


class DisplaySizes(unittest.TestCase):
    """The window opens at the largest 4:3 size the display holds, and the
    picture is sharp."""

    @NEEDS_XDOTOOL
    def test_the_form_is_4_to_3_large_and_crisp_on_displays_of_every_size(self):
        raw = settled_frame()
        results = {}

        def measure(width, height):
            try:
                with VirtualDisplay(width, height) as screen:
                    window = Window(screen)
                    try:
                        window.wait_shown()
                        shot = window.wait_for(lambda s: matches_form(s, raw)[0] > FORM_SHOWN, what="the form")
                        share, (box, palette) = matches_form(shot, raw)
                        results[width, height] = (box, blended_edges(shot, raw, box), share,
                                                  window.errors())
                    finally:
                        window.close()
            except Exception as error:  # reported below, in the test's own thread
                results[width, height] = error

        sizes = [(1280, 1024), (1920, 1080), (1366, 768), (3840, 2160)]
        threads = [threading.Thread(target=measure, args=size) for size in sizes]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for width, height in sizes:
            with self.subTest(display="%dx%d" % (width, height)):
                result = results[width, height]
                if isinstance(result, Exception):
                    raise result
                (x, y, w, h), blend, share, errors = result
                print("%dx%d: picture %dx%d at %d,%d, ratio %.4f, %.1f%% of the %s, edges over %d px" %
                      (width, height, w, h, x, y, w / h, 100 * (w / width if width * 3 <= height * 4
                                                               else h / height),
                       "width" if width * 3 <= height * 4 else "height", blend), file=sys.stderr)
                self.assertAlmostEqual(4 / 3, w / h, delta=4 / 3 * 0.01)
                if width * 3 <= height * 4:
                    self.assertGreaterEqual(w, 0.9 * width)
                else:
                    self.assertGreaterEqual(h, 0.9 * height)
                self.assertLessEqual(blend, 1, "an edge smoothed over more than one pixel")
                self.assertEqual("", errors)


class Clicks(unittest.TestCase):
    """A pointer that jumps and presses at once (a warp, a touch, a remote
    desktop) acts where it lands."""

    @NEEDS_XDOTOOL
    def test_warp_and_press_from_outside_from_inside_and_after_a_resize(self):
        with VirtualDisplay(1280, 1024) as screen:
            window = Window(screen)
            try:
                window.wait_shown()
                raw = settled_frame()
                shot = window.wait_for(lambda s: matches_form(s, raw)[0] > FORM_SHOWN, what="the form")
                # The pointer leaves the window (which opens below the top of
                # the display) and comes back straight onto DLI, past SYS
                # UNITS, pressing at once.
                self.assertNotEqual(0, picture_box(shot)[1], "the window must leave room above it")
                screen.xdotool("mousemove", "640", "4")
                time.sleep(0.3)
                window.click_cell(shot, DLI)
                window.type("2.5")
                # From inside, the pointer resting on DLI, onto DLE.
                window.click_cell(shot, DLE)
                window.type("1.25")
                # A smaller window: the picture moves, the clicks follow it.
                screen.xdotool("windowsize", window.window, "1000", "800")
                shot = window.wait_for(lambda s: picture_box(s) and picture_box(s)[2] == 1000,
                                       what="the resized picture")
                time.sleep(0.3)
                shot = screen.screenshot()
                window.click_cell(shot, TXT)
                window.type("0.5")
                window.click_cell(shot, EXIT)
                self.assertEqual(0, window.wait_end(), window.errors())
                lines = dimout_lines(window.dir)
                self.assertEqual(("2.5", "1.25", "0.5"), (lines[LINE_DLI], lines[LINE_DLE], lines[LINE_TXT]))
                with open(SAMPLE_DIM_DAT) as f:
                    self.assertEqual(f.read().split("\n")[LINE_SYS_UNITS], lines[LINE_SYS_UNITS])
                self.assertEqual("", window.errors())
            finally:
                window.close()


class Ending(unittest.TestCase):
    """No display means a message, not an invisible run; signals from
    outside end a run as QUIT does."""

    def test_without_a_display_it_says_so_and_exits_2_at_once(self):
        directory = drawing_directory()
        for display in (None, ":54321"):
            with self.subTest(display=display):
                env = program_environment(display)
                env.pop("XDG_RUNTIME_DIR", None)
                # A hang fails through the time-out; how soon it ends is
                # measured in bench/ending_bench.py.
                result = subprocess.run([DIMEDIT], cwd=directory, env=env, capture_output=True, text=True,
                                        timeout=10, stdin=subprocess.DEVNULL)
                self.assertEqual(2, result.returncode, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(1, len(lines), result.stderr)
                self.assertIn("--headless", lines[0])
                self.assertEqual(["dim.dat"], os.listdir(directory))
        shutil.rmtree(directory)

    def test_signals_end_a_headless_run_with_128_plus_the_number(self):
        directory = drawing_directory()
        with open(os.path.join(directory, "long.txt"), "w") as f:
            f.write("key Down\nkey Up\n" * 200000)
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                # Started from a shell in the background, where SIGINT comes
                # ignored, as a user would start it.
                result = subprocess.run(
                    ["bash", "-c", '"$1" --headless --script long.txt & sleep 0.5; kill -%d $!; wait $!' % number,
                     "bash", DIMEDIT], cwd=directory, capture_output=True, text=True, timeout=30)
                self.assertEqual(128 + number, result.returncode, result.stderr)
                self.assertEqual("", result.stderr)
                self.assertEqual(["dim.dat", "long.txt"], sorted(os.listdir(directory)))
        shutil.rmtree(directory)

    @NEEDS_XDOTOOL
    def test_sigint_ends_a_window_run_with_130_and_writes_nothing(self):
        with VirtualDisplay(1024, 768) as screen:
            window = Window(screen)
            try:
                window.wait_shown()
                # Ctrl+C typed into the window is only a key (swallowed).
                screen.xdotool("key", "ctrl+c")
                time.sleep(0.3)
                self.assertIsNone(window.process.poll())
                window.process.send_signal(signal.SIGINT)
                self.assertEqual(130, window.wait_end())
                self.assertEqual(["dim.dat"], os.listdir(window.dir))
                self.assertEqual("", window.errors())
            finally:
                window.close()

    @NEEDS_XDOTOOL
    def test_standard_error_stays_empty_over_a_run_with_bells(self):
        with VirtualDisplay(1024, 768) as screen:
            window = Window(screen)
            try:
                window.wait_shown()
                raw = settled_frame()
                shot = window.wait_for(lambda s: matches_form(s, raw)[0] > FORM_SHOWN, what="the form")
                for _ in range(2):
                    # Not a distance: the entry refuses it with the bell.
                    window.click_cell(shot, DLI)
                    window.type("x")
                    time.sleep(0.5)
                window.click_cell(shot, QUIT)
                window.screen.xdotool("key", "space")
                self.assertEqual(0, window.wait_end())
                self.assertEqual("", window.errors())
            finally:
                window.close()


if __name__ == "__main__":
    result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if result.testsRun and len(result.skipped) == result.testsRun else 0)
