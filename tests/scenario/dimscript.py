"""Runs the headless editor on a script in a fresh drawing directory and
reads its dumps back."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DIMEDIT, DIMTOOL, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4]) if len(sys.argv) >= 4 else (None, None, None)

DEFAULT_DIM_DAT = open(os.path.join(SOURCE, "examples", "drawing", "dim.dat")).read() if SOURCE else ""


def _form_table():
    """The form table, as the build writes it beside the editor: the cells
    of every field and box, the help area and the screen's cells."""
    if not DIMEDIT:
        return None
    with open(os.path.join(os.path.dirname(DIMEDIT), "form_table.json"), encoding="utf-8") as f:
        return json.load(f)


FORM = _form_table()


def field(label):
    """The field of the form table with that label ("ASZ", "SYS UNITS",
    "Exit", ...)."""
    return next(f for f in FORM["fields"] if f["label"] == label)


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


# Folders made for runs since the current test began (or, outside any test,
# since the last test ended). A test that passes removes its folders; one
# that fails keeps them and names them in its failure message.
_made = []


def make_dir(prefix="dimedit-"):
    """A new folder in the temporary directory, removed when the test that
    made it passes."""
    directory = tempfile.mkdtemp(prefix=prefix)
    _made.append(directory)
    return directory


def _remove(directory):
    def writable_again(function, path, _):
        # A folder made read-only by a test: open it up and try once more.
        os.chmod(os.path.dirname(path), 0o755)
        if os.path.isdir(path) and not os.path.islink(path):
            os.chmod(path, 0o755)
        function(path)
    if os.path.isdir(directory):
        os.chmod(directory, 0o755)
        shutil.rmtree(directory, onerror=writable_again)


def _take_made():
    made = list(_made)
    del _made[:]
    return made


class _Result(unittest.TextTestResult):
    """Removes the folders of each test that passes (or is skipped) and
    names those of a failing test in its report."""

    def startTest(self, test):
        self._kept_outside = getattr(self, "_kept_outside", []) + _take_made()
        super().startTest(test)

    def _done(self):
        for directory in _take_made():
            _remove(directory)

    def _keep(self, reports):
        made = _take_made()
        if made:
            test, text = reports[-1]
            reports[-1] = (test, text + "\nFolders kept for this case:\n" + "".join("  %s\n" % d for d in made))

    def addSuccess(self, test):
        super().addSuccess(test)
        self._done()

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self._done()

    def addExpectedFailure(self, test, err):
        super().addExpectedFailure(test, err)
        self._done()

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._keep(self.failures)

    def addError(self, test, err):
        super().addError(test, err)
        self._keep(self.errors)

    def addUnexpectedSuccess(self, test):
        super().addUnexpectedSuccess(test)
        made = _take_made()
        if made:
            self.stream.writeln("Folders kept for %s: %s" % (test, " ".join(made)))


def run(script, files=None, dim_dat=DEFAULT_DIM_DAT, args=(), keep=None):
    """Plays script (a text) in a new directory holding dim_dat (None: no
    dim.dat) and the given files {name: bytes or str}."""
    directory = keep or make_dir()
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
    """A pointer position that lands on the cell (column, row): its middle."""
    width, height = FORM["screen"]["cell_width"], FORM["screen"]["cell_height"]
    return width * column + width // 2, height * row + height // 2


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


_HELP_AREA = FORM["help_area"] if FORM else None
BLANK_ROW = "│" + " " * (_HELP_AREA["last_column"] - _HELP_AREA["first_column"] + 1) + "│" if FORM else None


def help_row(text):
    """A row of the help area holding text from the help text column."""
    before = _HELP_AREA["text_column"] - _HELP_AREA["first_column"]
    return "│" + " " * before + text.ljust(len(BLANK_ROW) - 2 - before) + "│"


def help_area(raw):
    """The pixels of the help area, inside the frame's top box, from a raw
    dump."""
    screen = FORM["screen"]
    line = screen["columns"] * screen["cell_width"]
    left = _HELP_AREA["first_column"] * screen["cell_width"]
    right = (_HELP_AREA["last_column"] + 1) * screen["cell_width"]
    top = _HELP_AREA["first_row"] * screen["cell_height"]
    bottom = (_HELP_AREA["last_row"] + 1) * screen["cell_height"]
    return b"".join(raw[y * line + left:y * line + right] for y in range(top, bottom))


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
    program = unittest.main(argv=[sys.argv[0]], exit=False,
                            testRunner=unittest.TextTestRunner(resultclass=_Result))
    result = program.result
    # Folders made outside any test (at import, in setUpClass): removed when
    # the whole file passed, else named.
    outside = getattr(result, "_kept_outside", []) + _take_made()
    if result.wasSuccessful():
        for directory in outside:
            _remove(directory)
    elif outside:
        sys.stderr.write("Folders kept (made outside a test):\n" + "".join("  %s\n" % d for d in outside))
    sys.exit(0 if result.wasSuccessful() else 1)


# The status words in the label colour; the others are in the value colour.
STATUS_COLOURS = {"*SELECT*": "3", " *EDIT*  ": "3"}


class EntryChecks(ScreenCase):
    """Checks of the line editor's field (by default ASZ's value cell, 19
    cells from column 20) and of the status word at (2, 23)."""

    def assert_status(self, screen, word):
        self.assertEqual(word, screen.at(2, 23, len(word)))
        fg, bg = screen.colours(2, 23, len(word))
        colour = STATUS_COLOURS.get(word, "4")
        self.assertEqual({colour}, {f for ch, f in zip(word, fg) if ch != " "}, word)
        self.assertEqual({"0"}, set(bg), word)

    def assert_field(self, screen, row, text, column=20, width=19):
        """The value cell holds text in yellow on the background: the
        entry's bar is gone from every one of its cells."""
        self.assertEqual(text.ljust(width), screen.at(column, row, width), "row %d" % row)
        fg, bg = screen.colours(column, row, width)
        self.assertEqual("0" * width, bg, "row %d" % row)
        if text.strip():
            self.assertEqual({"4"}, {f for ch, f in zip(text, fg) if ch != " "}, "row %d" % row)

    def assert_entry_bar(self, screen, row, text, column=20, width=19):
        """Cells of an open entry: text dark on the cyan bar, the rest of
        the cells cyan blocks, except a mark "_" where given."""
        shown = screen.at(column, row, width)
        fg, bg = screen.colours(column, row, width)
        for k in range(width):
            ch = text[k] if k < len(text) else "█"
            if ch == "█":
                self.assertEqual(("█", "3", "3"), (shown[k], fg[k], bg[k]), "cell %d" % (column + k))
            else:
                self.assertEqual((ch, "0", "3"), (shown[k], fg[k], bg[k]), "cell %d" % (column + k))
