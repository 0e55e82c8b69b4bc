"""The editor in a terminal: `dimedit --terminal` run inside tmux on a copy of
the sample drawing shows, after every step, the cells the headless editor's
text dump shows after the same steps (picture cells as braille), hands back
the same dimout.dat, and leaves the terminal as it found it after EXIT,
SIGTERM, SIGHUP and a window made too small and large again."""
import atexit
import os
import shutil
import signal
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenario"))
sys.path.insert(0, HERE)
import dimscript  # noqa: E402
import tmux  # noqa: E402

if tmux.TMUX is None:
    print("skipped: tmux is not installed (scripts/deps.sh installs it)")
    sys.exit(77)

DIMEDIT, SOURCE = dimscript.DIMEDIT, dimscript.SOURCE
DRAWING = os.path.join(SOURCE, "examples", "drawing") if SOURCE else ""


def read(path):
    with open(path) as f:
        return f.read()


def cell(column, row):
    """The move line onto a cell: the pixel the terminal reports for it."""
    return "move %d %d" % (8 * column, 14 * row + 11)


# Each step: event lines, played alike headless and in the terminal.
STEPS = [
    ("down the On/Off panel", ["key Down", "key Down"]),
    ("a switch toggled", ["key Space"]),
    ("the mouse onto ASZ", [cell(14, 8)]),
    ("a distance typed", ["key Space", "type 0.25", "key Enter"]),
    ("the mouse onto BASEANGLE", [cell(41, 15)]),
    ("an angle typed", ["key Space", "type 30.5", "key Enter"]),
    ("a help picture", [cell(3, 8), "key F1"]),
    ("Ctrl+C is swallowed", ["key Ctrl+C"]),
    ("away from the picture", ["key Down"]),
    ("the File menu", [cell(70, 15), "key Space"]),
    ("a settings file saved", ["key S", "type TERM1", "key Enter"]),
    ("a distance changed", [cell(14, 9), "key Space", "type 2", "key Enter"]),
    ("the settings file read", [cell(70, 15), "key Space", "key R", "type TERM1", "key Enter"]),
    ("block names listed", [cell(41, 21), "key Space", "type zz", "key Enter", "key Y"]),
    ("the next page of names", ["key Space"]),
    ("the last page of names", ["key Space"]),
    ("the listing over", ["key Space"]),
    ("a block name typed", ["type dot", "key Enter"]),
    ("onto EXIT", [cell(70, 13)]),
]
EXIT = ["click left"]


def masked(chars, expected, lettered=False):
    """The captured row with each cell of a picture (¤ in the dump) taken as
    ¤ when the terminal shows a braille character there; in a row where a
    picture may letter, a character shown where the dump has a picture cell
    or a blank is taken as what the dump has (the picture's lettering)."""
    out = []
    for k, ch in enumerate(chars.ljust(80)[:80]):
        want = expected[k] if k < len(expected) else None
        if want == "¤" and 0x2800 <= ord(ch) <= 0x28FF:
            ch = "¤"
        elif lettered and want in ("¤", " ") and " " <= ch <= "~":
            ch = want
        out.append(ch)
    return "".join(out)


# The rows of the help area, where pictures letter their texts.
HELP_ROWS = range(1, 7)


def drawing_copy():
    directory = tempfile.mkdtemp(prefix="dimedit-term-")
    atexit.register(shutil.rmtree, directory, True)  # nothing left in the temporary directory
    for name in ("dim.dat", "blk.dat"):
        shutil.copy(os.path.join(DRAWING, name), directory)
    return directory


def stty_and_marker(directory):
    """The shell lines that note the terminal's modes and mark the screen."""
    return "stty -a > %s/stty-before; echo MARKER-LINE" % directory


SHELL = "env -i PATH=/usr/bin:/bin HOME=/tmp TERM=tmux-256color PS1='$ ' bash --norc --noprofile"


def events(steps):
    """The steps as single events (one key, one character, one movement),
    each with the name of its step: every event meets the system at rest."""
    out = []
    for what, lines in steps:
        for line in lines:
            word, _, rest = line.partition(" ")
            if word == "type":
                out += [(what, "type " + ch) for ch in rest]
            elif word == "key":
                out += [(what, "key " + k) for k in rest.split()]
            else:
                out.append((what, line))
    return out


class TerminalRun(unittest.TestCase):
    def headless(self, steps, exit_lines):
        """Plays the events headless; the text dump after each."""
        script = ["text step00.txt"]
        for k, (_, line) in enumerate(steps, 1):
            script += [line, "text step%02d.txt" % k]
        script += exit_lines
        run = dimscript.run("\n".join(script) + "\n", dim_dat=None, files={
            "dim.dat": read(os.path.join(DRAWING, "dim.dat")),
            "blk.dat": read(os.path.join(DRAWING, "blk.dat"))})
        self.assertEqual(0, run.returncode, run.stderr)
        return run, [run.screen("step%02d.txt" % k) for k in range(len(steps) + 1)]

    def wait_screen(self, pane, expected, what):
        want = [row for row in expected.chars]
        def alike(lines):
            return [masked(l, w, r in HELP_ROWS) for r, (l, w) in enumerate(zip(lines, want))] == want
        try:
            # Alike, and still alike a moment later: the system has taken the event.
            pane.wait_for(alike, timeout=30, what=what)
            time.sleep(0.05)
            pane.wait_for(alike, timeout=30, what=what)
        except AssertionError:
            got = [masked(l, w, r in HELP_ROWS) for r, (l, w) in enumerate(zip(pane.lines(), want))]
            self.assertEqual("\n".join(want), "\n".join(got), what)

    def test_steps_show_what_the_headless_editor_shows(self):
        steps = events(STEPS)
        run, screens = self.headless(steps, EXIT)
        directory = drawing_copy()
        pane = tmux.Pane("%s --terminal; echo STATUS=$?; sleep 60" % DIMEDIT, directory,
                         env={"TERM": "tmux-256color", "COLORTERM": ""})
        try:
            self.wait_screen(pane, screens[0], "the form after start-up")
            self.assertEqual("0", pane.flag("cursor_flag"), "the cursor is hidden while the form stands")
            self.assertEqual("1", pane.flag("mouse_sgr_flag"), "SGR mouse reports are on")
            for k, (what, line) in enumerate(steps, 1):
                pane.play(line)
                self.wait_screen(pane, screens[k], "%s (%s)" % (what, line))
                if line == "key F1":
                    self.assertTrue(any(0x2800 < ord(c) <= 0x28FF for c in "".join(pane.lines())),
                                    "the picture shows in braille")
                    self.check_colours(pane, screens[k])
            for line in EXIT:
                pane.play(line)
            pane.wait_for(lambda lines: any(l.startswith("STATUS=") for l in lines), what="the end")
            self.assertIn("STATUS=0", pane.capture())
            with open(os.path.join(directory, "dimout.dat")) as f:
                self.assertEqual(run.file("dimout.dat", "r"), f.read())
            self.assertTrue(os.path.exists(os.path.join(directory, "TERM1.RZF")))
        finally:
            pane.close()

    def check_colours(self, pane, screen):
        """The same colour index shows as the same terminal colour everywhere."""
        import re
        seen = {}
        sgr = re.compile(r"\x1b\[([0-9;]*)m")
        fg = bg = None  # a line goes on in the colours the one before ended in
        for row, text in enumerate(pane.capture(colours=True).split("\n")[:25]):
            column = 0
            pos = 0
            while pos < len(text):
                m = sgr.match(text, pos)
                if m:
                    for p in (m.group(1) or "0").split(";"):
                        n = int(p or 0)
                        if n == 0:
                            fg = bg = None
                        elif 30 <= n <= 37 or 90 <= n <= 97:
                            fg = n
                        elif 40 <= n <= 47 or 100 <= n <= 107:
                            bg = n
                    pos = m.end()
                    continue
                if column < 80 and screen.chars[row][column] != "¤":
                    key = ("fg", screen.fg[row][column])
                    if screen.chars[row][column] not in " ":
                        self.assertEqual(seen.setdefault(key, fg), fg, "colour of (%d, %d)" % (column, row))
                    key = ("bg", screen.bg[row][column])
                    self.assertEqual(seen.setdefault(key, bg), bg, "background of (%d, %d)" % (column, row))
                column += 1
                pos += 1


class TerminalPutBack(unittest.TestCase):
    """The terminal as it was: modes (stty -a), the screen before the editor
    started, the cursor shown, no mouse reporting left on."""

    def start(self):
        directory = drawing_copy()
        pane = tmux.Pane(SHELL, directory)
        pane.wait_for(lambda lines: lines[0].startswith("$"), what="the shell prompt")
        pane.literal("%s; %s --terminal; echo STATUS=$?; stty -a > stty-after" % (stty_and_marker(directory),
                                                                                  DIMEDIT))
        pane.keys("Enter")
        form = self.form()
        pane.wait_for(lambda lines: lines == form, what="the settled form")
        return pane, directory

    def form(self):
        """The settled form after start-up, as the headless editor shows it."""
        run = dimscript.run("text t.txt\n", dim_dat=read(os.path.join(DRAWING, "dim.dat")))
        return run.screen("t.txt").chars

    def check_put_back(self, pane, directory, status):
        lines = pane.wait_for(lambda lines: any(l.startswith("STATUS=") for l in lines), what="the end")
        self.assertIn("STATUS=%d" % status, lines)
        self.assertIn("MARKER-LINE", lines, "the screen from before is back")
        self.assertFalse(any("Size∙Distance" in l for l in lines), "no form left on the screen")
        for _ in range(100):
            if os.path.exists(os.path.join(directory, "stty-after")):
                break
            time.sleep(0.05)
        time.sleep(0.1)
        with open(os.path.join(directory, "stty-before")) as a, open(os.path.join(directory, "stty-after")) as b:
            self.assertEqual(a.read(), b.read(), "stty -a")
        for flag, value in (("cursor_flag", "1"), ("alternate_on", "0"), ("mouse_any_flag", "0"),
                            ("mouse_sgr_flag", "0"), ("keypad_cursor_flag", "0")):
            self.assertEqual(value, pane.flag(flag), flag)

    def test_exit(self):
        pane, directory = self.start()
        try:
            pane.play(cell(70, 13))
            pane.wait_for(lambda lines: "EXIT" in "".join(lines), what="the EXIT bar")
            pane.play("key Space")
            self.check_put_back(pane, directory, 0)
            self.assertTrue(os.path.exists(os.path.join(directory, "dimout.dat")))
        finally:
            pane.close()

    def test_signals(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                pane, directory = self.start()
                try:
                    pid = tmux.child_of(pane.pane_pid())
                    self.assertIsNotNone(pid)
                    os.kill(pid, sig)
                    self.check_put_back(pane, directory, 128 + sig)
                    self.assertFalse(os.path.exists(os.path.join(directory, "dimout.dat")))
                finally:
                    pane.close()

    def test_a_press_with_no_motion_report_before_it(self):
        # Terminals without any-motion tracking report a press on its own:
        # with the cursor on TIH, a press on SE1 acts on SE1 and on no other.
        pane, directory = self.start()
        try:
            expected = dimscript.run("key Down\nkey Down\n%s\nclick left\ntext t.txt\n" % cell(4, 8),
                                     dim_dat=read(os.path.join(DRAWING, "dim.dat"))).screen("t.txt")
            for _ in range(2):
                pane.play("key Down")
                time.sleep(0.1)
            pane.wait_for(lambda lines: "█TIH▌" in lines[10], what="the cursor on TIH")
            pane.mouse(0, 4, 8)
            pane.mouse(0, 4, 8, "m")
            pane.wait_for(lambda lines: lines == expected.chars, what="SE1 toggled, TIH as it was")
            pane.play("key Esc")
            self.check_put_back(pane, directory, 0)
        finally:
            pane.close()

    def test_too_small_and_back(self):
        pane, directory = self.start()
        try:
            pane.resize(60, 20)
            lines = pane.wait_for(lambda lines: "80 x 25" in lines[0], what="the line saying it is too small")
            self.assertEqual([""] * 19, [l.strip() for l in lines[1:20]])
            pane.play("key Down")  # typed while too small: it waits, it is not lost
            pane.resize(80, 25)
            expected = dimscript.run("key Down\ntext t.txt\n",
                                     dim_dat=read(os.path.join(DRAWING, "dim.dat"))).screen("t.txt")
            pane.wait_for(lambda lines: lines == expected.chars, what="the form again, one row down")
            pane.play("key Esc")
            self.check_put_back(pane, directory, 0)
        finally:
            pane.close()


if __name__ == "__main__":
    dimscript.main()
