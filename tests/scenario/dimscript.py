"""Runs the headless editor on a script in a fresh drawing directory and
reads its dumps back."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DIMEDIT, DIMTOOL, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4]) if len(sys.argv) >= 4 else (None, None, None)

DEFAULT_DIM_DAT = open(os.path.join(SOURCE, "examples", "drawing", "dim.dat")).read() if SOURCE else ""


class Screen:
    """A text dump: the characters, glyph colours and other colours of the
    80 x 25 cells."""

    def __init__(self, text):
        lines = text.split("\n")
        self.chars = lines[0:25]
        self.fg = lines[26:51]
        self.bg = lines[52:77]

    def row(self, r):
        return self.chars[r]

    def at(self, column, row, length):
        return self.chars[row][column:column + length]

    def colours(self, column, row, length):
        return self.fg[row][column:column + length], self.bg[row][column:column + length]


def read_state(text):
    state = {}
    for line in text.splitlines():
        name, _, value = line.partition("=")
        state[name] = value
    return state


class Run:
    def __init__(self, directory, result):
        self.dir = directory
        self.result = result
        self.returncode = result.returncode
        self.stderr = result.stderr

    def screen(self, name):
        with open(os.path.join(self.dir, name), encoding="utf-8") as f:
            return Screen(f.read())

    def state(self, name):
        with open(os.path.join(self.dir, name), encoding="utf-8") as f:
            return read_state(f.read())

    def raw(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def file(self, name, mode="rb"):
        with open(os.path.join(self.dir, name), mode) as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(os.path.join(self.dir, name))


def run(script, files=None, dim_dat=DEFAULT_DIM_DAT, args=(), keep=None):
    """Plays script (a text) in a new directory holding dim_dat (None: no
    dim.dat) and the given files {name: bytes or str}."""
    directory = keep or tempfile.mkdtemp(prefix="dimedit-")
    if dim_dat is not None:
        with open(os.path.join(directory, "dim.dat"), "w") as f:
            f.write(dim_dat)
    for name, content in (files or {}).items():
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(os.path.join(directory, name), mode) as f:
            f.write(content)
    with open(os.path.join(directory, "script.txt"), "w", encoding="utf-8") as f:
        f.write(script)
    result = subprocess.run([DIMEDIT, "--headless", "--script", "script.txt", *args], cwd=directory,
                            capture_output=True, text=True, timeout=60)
    _archive(directory, result)
    return Run(directory, result)


_archived = [0]


def _archive(directory, result):
    """With DIMEDIT_DUMP_ARCHIVE set, keeps a copy of every run's directory
    (script, dumps, files written) and its exit status and messages, so that
    the dumps of two builds can be compared run by run."""
    archive = os.environ.get("DIMEDIT_DUMP_ARCHIVE")
    if not archive:
        return
    _archived[0] += 1
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    target = os.path.join(archive, name, "%04d" % _archived[0])
    shutil.copytree(directory, target, symlinks=True, ignore_dangling_symlinks=True)
    with open(os.path.join(target, "exit-status"), "w") as f:
        f.write("%d\n%s" % (result.returncode, result.stderr))


def dim_dat(ints=None, reals=None, texts=None):
    """A dim.dat holding the defaults with the given slots changed (SYS ANGLE
    counted from 0, as the file counts it)."""
    lines = DEFAULT_DIM_DAT.split("\n")
    for slot, value in (ints or {}).items():
        lines[slot] = str(value)
    for slot, value in (reals or {}).items():
        lines[21 + slot] = repr(value)
    for slot, value in (texts or {}).items():
        lines[38 + slot] = value
    return "\n".join(lines)


def pointer(column, row):
    """A pointer position that lands on the cell (column, row)."""
    return 8 * column + 4, 14 * row + 7


def go(column, row):
    """A script line moving the mouse onto the cell (column, row)."""
    return "move %d %d\n" % pointer(column, row)


def enter(column, row, text, tail="key Enter\n", empty_type=False):
    """Script lines that open the entry of the field at (column, row) with
    Space, type text and end the entry with tail. An empty text types
    nothing: no "type" line, unless empty_type asks for a bare one."""
    typed = "type %s\n" % text if text or empty_type else ""
    return go(column, row) + "key Space\n" + typed + tail


def fresh(column, row, dat=DEFAULT_DIM_DAT):
    """The screen of a start from dat (a dim.dat text) with the cursor moved
    onto the field at (column, row): what the form shows for those values."""
    r = run(go(column, row) + "text t.txt\n", dim_dat=dat)
    assert r.returncode == 0, r.stderr
    return r.screen("t.txt")


BLANK_ROW = "│" + " " * 78 + "│"


def help_row(text):
    """A row of the help area holding text from column 5."""
    return "│    " + text.ljust(74) + "│"


def help_area(raw):
    """The pixels of the help area, rows 1 to 6 inside the frame, from a raw
    dump."""
    return b"".join(raw[y * 640 + 8:y * 640 + 632] for y in range(14, 98))


class ScreenCase(unittest.TestCase):
    """Checks of whole screens and of single cells with their colours."""

    def assert_same_screen(self, expected, actual, what, skip=()):
        """Every cell alike, glyph and colours, but the cells in skip
        ((column, row, length) each)."""
        def masked(lines, row):
            line = lines[row]
            for column, r, length in skip:
                if r == row:
                    line = line[:column] + "?" * length + line[column + length:]
            return line
        for row in range(25):
            for block in ("chars", "fg", "bg"):
                self.assertEqual(masked(getattr(expected, block), row), masked(getattr(actual, block), row),
                                 "%s: %s of row %d" % (what, block, row))

    def assert_value(self, screen, column, row, text, colour="4", width=None):
        """A value cell: text at (column, row), its non-blank cells in colour
        on the background. With width, the cell is text filled with blanks
        to width cells, every one of them on the background."""
        if width is not None:
            self.assert_cells(screen, column, row, text.ljust(width), colour)
            return
        self.assertEqual(text, screen.at(column, row, len(text)), "(%d, %d)" % (column, row))
        fg, bg = screen.colours(column, row, len(text))
        for ch, f, b in zip(text, fg, bg):
            if ch != " ":
                self.assertEqual((colour, "0"), (f, b), "(%d, %d) %r" % (column, row, text))

    def assert_bar(self, screen, column, row, plain, what="", left_end=True):
        """The highlight XOR-drawn over a label: plain is what the frame
        draws in those cells from column. The last cell shows "▌" in colour 3
        on the background, and so does the first as "▐" when left_end; in
        between a blank becomes a full block of colour 3, any other character
        stands dark on colour 3."""
        shown = screen.at(column, row, len(plain))
        fg, bg = screen.colours(column, row, len(plain))
        for k, ch in enumerate(plain):
            if k == len(plain) - 1:
                expected = ("▌", "3", "0")
            elif k == 0 and left_end:
                expected = ("▐", "3", "0")
            elif ch == " ":
                expected = ("█", "3", "3")
            else:
                expected = (ch, "0", "3")
            self.assertEqual(expected, (shown[k], fg[k], bg[k]), "%s cell %d" % (what, column + k))

    def assert_cells(self, screen, column, row, text, colour, what=""):
        self.assertEqual(text, screen.at(column, row, len(text)), "%s (%d, %d)" % (what, column, row))
        fg, bg = screen.colours(column, row, len(text))
        self.assertEqual("0" * len(text), bg, "%s (%d, %d)" % (what, column, row))
        self.assertEqual({colour}, {f for ch, f in zip(text, fg) if ch != " "} or {colour},
                         "%s (%d, %d)" % (what, column, row))


def main():
    unittest.main(argv=[sys.argv[0]])
