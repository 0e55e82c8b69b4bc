"""Drives a program in a tmux pane of its own (a private tmux server), turns
the event lines of headless scripts into what a terminal user types, and
holds the pane's screen against the headless editor's text dump."""
import os
import re
import shutil
import subprocess
import time

TMUX = shutil.which("tmux")

# Key names of scripts as tmux names them.
TMUX_KEYS = {"Esc": "Escape", "Space": "Space", "Enter": "Enter", "Tab": "Tab", "Backspace": "BSpace",
             "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right", "Home": "Home", "End": "End",
             "PgUp": "PPage", "PgDn": "NPage"}


class Pane:
    def __init__(self, command, cwd, width=80, height=25, env=None):
        self.socket = "dimedit-test-%d-%d" % (os.getpid(), int(time.time() * 1000) % 1000000)
        self.column = self.row = None
        environment = dict(os.environ)
        environment.pop("TMUX", None)
        environment.update(env or {})
        self.env = environment
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height), "-c", cwd,
                  command)
        self.tmux("set-option", "-g", "escape-time", "0")

    def tmux(self, *args, check=True):
        return subprocess.run([TMUX, "-L", self.socket, *args], capture_output=True, text=True, check=check,
                              env=self.env).stdout

    def close(self):
        self.tmux("kill-server", check=False)

    def capture(self, colours=False):
        return self.tmux("capture-pane", "-p", *(["-e"] if colours else []), "-t", "0")

    def lines(self):
        text = self.capture()
        return text.split("\n")[:25]

    def flag(self, name):
        return self.tmux("display-message", "-p", "-t", "0", "#{%s}" % name).strip()

    def keys(self, *names):
        self.tmux("send-keys", "-t", "0", *names)

    def literal(self, text):
        self.tmux("send-keys", "-t", "0", "-l", text)

    def bytes(self, data):
        self.tmux("send-keys", "-t", "0", "-H", *("%02x" % b for b in data))

    def mouse(self, button, column, row, final="M"):
        self.bytes(b"\x1b[<%d;%d;%d%s" % (button, column + 1, row + 1, final.encode()))

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "0", "-x", str(width), "-y", str(height))

    def pane_pid(self):
        return int(self.flag("pane_pid"))

    def wait_for(self, test, timeout=30.0, what="the pane"):
        """Captures until test(lines) holds; returns the last lines."""
        end = time.time() + timeout
        while True:
            lines = self.lines()
            if test(lines):
                return lines
            if time.time() > end:
                raise AssertionError("%s did not come within %.0f s; the pane shows:\n%s" %
                                     (what, timeout, "\n".join(lines)))
            time.sleep(0.02)

    def play(self, line):
        """Types one event line of a headless script (key, type, move, click)."""
        words = line.split()
        if words[0] == "key":
            for k in words[1:]:
                if k in TMUX_KEYS:
                    self.keys(TMUX_KEYS[k])
                elif k.startswith("F") and k[1:].isdigit():
                    self.keys(k)
                elif k.startswith("Ctrl+") and len(k) == 6:
                    self.keys("C-" + k[5].lower())
                else:
                    self.literal(k)
        elif words[0] == "type":
            self.literal(line[5:])
        elif words[0] == "move":
            # The pixel a cell stands for is its left edge, 11 pixels down.
            x, y = int(words[1]), int(words[2])
            self.column, self.row = x // 8, (y - 11) // 14
            self.mouse(35, self.column, self.row)
        elif words[0] == "click":
            button = 0 if words[1] == "left" else 2
            self.mouse(button, self.column, self.row)
            self.mouse(button, self.column, self.row, "m")
        else:
            raise ValueError("not an event line: " + line)


# The rows of the help area, where pictures letter their texts.
HELP_ROWS = range(1, 7)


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


def masked_screen(lines, want):
    """Every row of a captured screen masked against the dump's rows."""
    return [masked(line, w, row in HELP_ROWS) for row, (line, w) in enumerate(zip(lines, want))]


def wait_screen(case, pane, expected, what, timeout=30):
    """Waits until the pane shows the characters of expected (a text dump's
    Screen), braille standing for the picture cells; fails case with both
    screens when they do not come."""
    want = list(expected.chars)

    def alike(lines):
        return masked_screen(lines, want) == want
    try:
        pane.wait_for(alike, timeout=timeout, what=what)
    except AssertionError:
        got = masked_screen(pane.lines(), want)
        case.assertEqual("\n".join(want), "\n".join(got), what)


def check_colours(case, pane, expected):
    """The same colour index of expected (a text dump's Screen) shows as the
    same terminal colour everywhere on the pane, glyphs and backgrounds
    alike; picture cells aside."""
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
            if column < 80 and expected.chars[row][column] != "¤":
                key = ("fg", expected.fg[row][column])
                if expected.chars[row][column] not in " ":
                    case.assertEqual(seen.setdefault(key, fg), fg, "colour of (%d, %d)" % (column, row))
                key = ("bg", expected.bg[row][column])
                case.assertEqual(seen.setdefault(key, bg), bg, "background of (%d, %d)" % (column, row))
            column += 1
            pos += 1


def child_of(pid):
    """The process whose parent is pid (the program a shell runs)."""
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            return int(name)
    return None
