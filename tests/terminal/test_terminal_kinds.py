"""The editor on terminals of every kind: a terminal that cannot address the
cursor (TERM=dumb) or has no terminfo entry is refused at once; with 8
colours (TERM=xterm, linux, screen) the bright colours show as bold, each
palette colour as distinct as with 16; without colour (TERM=vt100) bars and
the cursor are reverse video; and a help picture's words show as
characters amid its braille."""
import os
import pty
import re
import select
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The terminal tests' own helpers: the drawing, cells, tmux (skipped, 77,
# without it).
from test_terminal_tmux import DIMEDIT, DRAWING, cell, dimscript, drawing_copy, tmux  # noqa: E402


class Cell:
    def __init__(self, char, fg, bg, bold, reverse):
        self.char, self.fg, self.bg, self.bold, self.reverse = char, fg, bg, bold, reverse

    def __repr__(self):
        return "%r fg %s bg %s%s%s" % (self.char, self.fg, self.bg, " bold" if self.bold else "",
                                      " reverse" if self.reverse else "")


SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def cells(capture):
    """The 80 x 25 cells of a capture with its escapes (tmux capture-pane
    -e): each with its character, ANSI colours (0..15, or None for the
    default), bold and reverse. A row goes on in the attributes that the
    one before it ended in."""
    rows = []
    fg = bg = None
    bold = reverse = False
    for text in capture.split("\n")[:25]:
        row = []
        pos = 0
        while pos < len(text):
            m = SGR.match(text, pos)
            if not m:
                row.append(Cell(text[pos], fg, bg, bold, reverse))
                pos += 1
                continue
            numbers = [int(p or 0) for p in re.split("[;:]", m.group(1) or "0")]
            k = 0
            while k < len(numbers):
                n = numbers[k]
                if n == 0:
                    fg = bg = None
                    bold = reverse = False
                elif n == 1:
                    bold = True
                elif n == 22:
                    bold = False
                elif n == 7:
                    reverse = True
                elif n == 27:
                    reverse = False
                elif 30 <= n <= 37 or 90 <= n <= 97:
                    fg = n - 30 if n < 90 else n - 90 + 8
                elif 40 <= n <= 47 or 100 <= n <= 107:
                    bg = n - 40 if n < 100 else n - 100 + 8
                elif n in (38, 48) and k + 2 < len(numbers) and numbers[k + 1] == 5:
                    if n == 38:
                        fg = numbers[k + 2]
                    else:
                        bg = numbers[k + 2]
                    k += 2
                elif n == 39:
                    fg = None
                elif n == 49:
                    bg = None
                k += 1
            pos = m.end()
        row += [Cell(" ", fg, bg, bold, reverse)] * (80 - len(row))
        rows.append(row[:80])
    return rows


class Refused(unittest.TestCase):
    """A terminal that cannot show the screen: one line saying why, status
    2 at once, nothing written to the terminal or the drawing."""

    def test_dumb_and_unknown_terminals(self):
        directory = drawing_copy()
        for term, words in (("dumb", "cannot address the cursor"), ("no-such-terminal-type", "unknown")):
            for args in (["--terminal"], []):
                with self.subTest(term=term, args=args):
                    master, slave = pty.openpty()
                    env = {k: v for k, v in os.environ.items()
                           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
                    env["TERM"] = term
                    try:
                        # A hang fails through the time-out.
                        result = subprocess.run([DIMEDIT, *args], cwd=directory, stdin=slave, stdout=slave,
                                                stderr=subprocess.PIPE, env=env, timeout=10, text=True)
                        ready, _, _ = select.select([master], [], [], 0.2)
                        shown = os.read(master, 4096) if ready else b""
                    finally:
                        os.close(master)
                        os.close(slave)
                    self.assertEqual(2, result.returncode, result.stderr)
                    lines = result.stderr.splitlines()
                    self.assertEqual(1, len(lines), result.stderr)
                    self.assertIn(words, lines[0])
                    self.assertIn(term, lines[0])
                    self.assertEqual(b"", shown, "nothing is written to the terminal")
                    self.assertEqual(["blk.dat", "dim.dat"], sorted(os.listdir(directory)))


class Looks(unittest.TestCase):
    def run_in(self, term, lines_to_play=()):
        """The cells of the editor in a pane whose terminal type is term,
        after start-up and the lines played, once it shows what headless
        text dumps after the same lines show."""
        directory = drawing_copy()
        expected = dimscript.run("".join(l + "\n" for l in lines_to_play) + "text t.txt\n",
                                 dim_dat=open(os.path.join(DRAWING, "dim.dat")).read()).screen("t.txt")
        pane = tmux.Pane("env TERM=%s COLORTERM= %s --terminal" % (term, DIMEDIT), directory)
        try:
            pane.wait_for(lambda lines: lines[3].startswith("│    dim∙SE1"), what="the settled form")
            for line in lines_to_play:
                pane.play(line)
                time.sleep(0.2)
            # The frame and the rows below the help area as the dump has them.
            pane.wait_for(lambda lines: lines[7:] == expected.chars[7:], what="the screen after the steps")
            time.sleep(0.3)
            return cells(pane.capture(colours=True)), expected
        finally:
            pane.close()

    def test_8_colours_show_the_bright_ones_as_bold(self):
        # The cursor on SYS UNITS and its picture; on the console (whose F1
        # is another sequence than the one tmux sends) the cursor alone.
        picture = (cell(41, 8), "key F1")
        references = {}
        for term, steps in (("xterm", picture), ("screen", picture), ("linux", picture[:1])):
            with self.subTest(term=term):
                if steps not in references:
                    references[steps] = self.run_in("xterm-256color", steps)
                sixteen, screen = references[steps]
                eight, _ = self.run_in(term, steps)
                for row in range(25):
                    for column in range(80):
                        a, b = sixteen[row][column], eight[row][column]
                        self.assertEqual(a.char, b.char, (column, row))
                        where = "%r of (%d, %d): %r with 16 colours, %r with 8" % (a.char, column, row, a, b)
                        if screen.fg[row][column] != screen.bg[row][column]:
                            # The bright colours as bold over their dark twins.
                            self.assertEqual(a.fg, b.fg + (8 if b.bold else 0), where)
                        self.assertEqual(a.bg % 8, b.bg, where)
                # The yellow values are yellow, the light cyan labels cyan.
                asz_value = eight[8][20]
                self.assertEqual(("0", 3, True), (asz_value.char, asz_value.fg, asz_value.bold))
                label = eight[8][14]
                self.assertEqual(("A", 6, True), (label.char, label.fg, label.bold))

    def test_without_colour_bars_and_the_cursor_are_reverse_video(self):
        shown, screen = self.run_in("vt100")
        for row in range(25):
            for column in range(80):
                c = shown[row][column]
                self.assertEqual((None, None), (c.fg, c.bg), "no colours on a terminal without them")
        # The cursor's bar on SE1: the label in reverse video, the value
        # and the labels beside it not.
        self.assertEqual("█SE1▌", "".join(c.char for c in shown[8][2:7]))
        self.assertEqual([True] * 3, [c.reverse for c in shown[8][3:6]])
        self.assertEqual([False] * 3, [c.reverse for c in shown[8][8:11]])
        self.assertFalse(any(c.reverse for c in shown[9][1:11]), "SE2 without the cursor")
        # The title bar's words: dark on light, so reverse.
        self.assertEqual("Name", "".join(c.char for c in shown[0][5:9]))
        self.assertTrue(all(c.reverse for c in shown[0][5:9]))

    def test_a_help_pictures_words_show_as_characters(self):
        cases = [
            ("SYS UNITS", (41, 8), {1: ["1 scientific", "2 decimal", "3 engineering", "4 architectural",
                                        "5 fractional"],
                                    3: ["1.55E+01", "15.50", "1'-3.50\"", "1'-3 1/2\"", "15 1/2"]}),
            ("SE1", (3, 8), {5: ["extension", "no extension"], 6: ["lines 1 and 2", "line 1", "line 2"]}),
        ]
        for field, (column, row), words in cases:
            with self.subTest(field=field):
                shown, screen = self.run_in("xterm-256color", [cell(column, row), "key F1"])
                text = ["".join(c.char for c in r) for r in shown]
                for r, expected in words.items():
                    for word in expected:
                        self.assertIn(word, text[r], "row %d" % r)
                    # Each word in the colour of its lettering, on the help
                    # area's background.
                    first = text[r].index(expected[0])
                    self.assertEqual(shown[r][first].bg, shown[2][1].bg)
                # The lines of the picture stay braille.
                self.assertTrue(any(0x2800 < ord(ch) <= 0x28FF for ch in "".join(text[1:7])))
                # In the dump they are picture cells: only the terminal spells them.
                self.assertNotIn(words[min(words)][0], screen.chars[min(words)])
        # Moving on clears the picture and its words.
        shown, _ = self.run_in("xterm-256color", [cell(41, 8), "key F1", "key Down"])
        self.assertNotIn("scientific", "".join(c.char for r in shown[1:7] for c in r))


if __name__ == "__main__":
    dimscript.main()
