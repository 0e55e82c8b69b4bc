"""The editor in a terminal against what a terminal and its surroundings can
do to it: a flood of Esc bytes, escape sequences of keys from terminals of
every kind (and of no key at all), a terminal that goes away without a
SIGHUP, signals that end the process, a stop and a continue from outside,
and a file-size limit at EXIT. Each time the editor neither crashes nor
hangs nor loses an edit, and the terminal is put back as it was: its modes
(stty -a), the screen, the cursor, the mouse reporting, the keypad and
meta modes.

Most cases run the editor on a pseudo-terminal of their own and read what
it writes; the stop and continue, and keys as tmux sends them, run it in
tmux."""
import fcntl
import os
import pty
import re
import resource
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenario"))
sys.path.insert(0, HERE)
import dimscript  # noqa: E402
import tmux  # noqa: E402

DIMEDIT, SOURCE = dimscript.DIMEDIT, dimscript.SOURCE
DRAWING = os.path.join(SOURCE, "examples", "drawing") if SOURCE else ""

# DEC private modes as a terminal has them when nothing changed them: all
# off but the cursor shown and the automatic margins.
DEFAULT_MODES = {7: True, 25: True}
MODE = re.compile(rb"\x1b\[\?([0-9;]+)([hl])")


def modes_left(output):
    """The DEC private modes the output leaves other than a terminal has
    them by default (1049: the alternate screen, 1003 and 1006: mouse
    reporting, 1: the keypad's cursor mode, 1034: the meta mode, ...)."""
    state = {}
    for m in MODE.finditer(output):
        for number in m.group(1).split(b";"):
            if number:
                state[int(number)] = m.group(2) == b"h"
    return sorted(n for n, on in state.items() if on != DEFAULT_MODES.get(n, False))


def text_of(output):
    """What the output writes, without its colours."""
    return re.sub(rb"\x1b\[[0-9;]*m", b"", bytes(output))


def cell_report(button, column, row, final="M"):
    """An SGR mouse report on a cell (counted from 0)."""
    return b"\x1b[<%d;%d;%d%s" % (button, column + 1, row + 1, final.encode())


class PtyEditor:
    """dimedit --terminal on a pseudo-terminal of 80 x 25, in a copy of the
    sample drawing. In a session of its own the terminal is not its
    controlling one: closing it sends no SIGHUP."""

    def __init__(self, term="xterm-256color", new_session=True, preexec=None):
        self.dir = tempfile.mkdtemp(prefix="dimedit-attack-")
        for name in ("dim.dat", "blk.dat"):
            shutil.copy(os.path.join(DRAWING, name), self.dir)
        self.master, self.slave = pty.openpty()
        os.set_blocking(self.master, False)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.before = termios.tcgetattr(self.slave)
        self.output = bytearray()
        env = {"PATH": "/usr/bin:/bin", "HOME": self.dir, "TERM": term, "LANG": "C.UTF-8", "COLORTERM": ""}

        def child():
            if preexec:
                preexec()
        self.process = subprocess.Popen([DIMEDIT, "--terminal"], stdin=self.slave, stdout=self.slave,
                                        stderr=self.slave, cwd=self.dir, env=env, start_new_session=new_session,
                                        preexec_fn=child)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for fd in (self.master, self.slave):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
        shutil.rmtree(self.dir, ignore_errors=True)

    def pump(self, seconds):
        """Reads what the editor writes for up to seconds; the bytes read."""
        got = bytearray()
        end = time.monotonic() + seconds
        while True:
            left = max(0, end - time.monotonic())
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                break
            try:
                chunk = os.read(self.master, 65536)
            except BlockingIOError:
                continue
            except OSError:  # the editor has gone and the terminal with it
                break
            if not chunk:
                break
            got += chunk
        self.output += got
        return bytes(got)

    def quiet(self, seconds=0.3, timeout=30):
        """Reads until the editor has written nothing for seconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.pump(seconds):
                return
        raise AssertionError("the editor never went quiet")

    def wait_form(self):
        """Reads until the form stands after the start-up pause: the help of
        its first field shown."""
        end = time.monotonic() + 30
        while b"Suppress" not in self.output and time.monotonic() < end:
            self.pump(0.1)
        if b"Suppress" not in self.output:
            raise AssertionError("no form: %r" % bytes(self.output[-300:]))
        self.quiet()

    def send(self, data):
        """Writes data to the terminal's input, reading its output meanwhile
        (so that neither side waits on the other)."""
        data = memoryview(data)
        while data:
            readable, writable, _ = select.select([self.master], [self.master], [], 5)
            if readable:
                self.pump(0)
            if writable:
                try:
                    n = os.write(self.master, data[:4096])
                except BlockingIOError:
                    n = 0
                data = data[n:]
            if self.process.poll() is not None:
                break

    def ended(self, timeout):
        """The exit status once the editor has ended within timeout
        seconds (reading what it writes), else None."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                self.pump(0.05)
                return self.process.returncode
            self.pump(0.02)
        return self.process.poll()

    def assert_put_back(self, case):
        case.assertEqual([], modes_left(bytes(self.output)), "modes left set")
        case.assertNotIn(b"\x1b[?1034h", self.output, "the meta mode is never set")
        case.assertEqual(self.before, termios.tcgetattr(self.slave), "stty -a")

    def files(self):
        return sorted(os.listdir(self.dir))


DRAWING_FILES = ["blk.dat", "dim.dat"]

# Sequences of keys of the PC keyboard, as the terminals of the issue send
# them: none may end the editor.
KEYS = {
    "screen": [b"\x1b[1;2A", b"\x1b[1;5D", b"\x1b[1;3D", b"\x1b[15;2~", b"\x1b[1;5P", b"\x1b[1;2H",
               b"\x1b[1;5H"],
    "tmux-256color": [b"\x1b\r", b"\x1b."],
    "xterm-256color": [b"\x1b[1~", b"\x1b[4~", b"\x1b[11~", b"\x1b[12~", b"\x1b[7~", b"\x1b[[A",
                       b"\x1b[27;5;9~", b"\x1b[97;5u"],
}
# Sequences of no key at all: nothing reaches the system, nothing changes.
NO_KEYS = [b"\x1b[29~", b"\x1b[I", b"\x1b[O", b"\x1b[?1;2c", b"\x1b[200~", b"\x1b[201~", b"\x1b[5y",
           b"\x1b[1;999A", b"\x1b[" + b"1;" * 500 + b"x", b"\x1b[25~", b"\x1b[>0;95;0c"]


class OnAPseudoTerminal(unittest.TestCase):
    def setUp(self):
        self.editors = []

    def tearDown(self):
        for e in self.editors:
            e.close()

    def editor(self, **options):
        e = PtyEditor(**options)
        self.editors.append(e)
        e.wait_form()
        return e

    def test_a_flood_of_esc_bytes_ends_it_cleanly(self):
        e = self.editor()
        e.send(b"\x1b" * 150000)
        self.assertEqual(0, e.ended(20), "ended by the first Esc, as Esc ends it")
        e.assert_put_back(self)
        self.assertEqual(DRAWING_FILES, e.files(), "nothing written")

    def test_sequences_of_no_key_change_nothing(self):
        for term in ("xterm-256color", "screen"):
            with self.subTest(term=term):
                e = self.editor(term=term)
                for sequence in NO_KEYS:
                    e.send(sequence)
                    time.sleep(0.05)
                shown = e.pump(0.5)
                self.assertIsNone(e.process.poll(), "still running")
                self.assertEqual(b"", shown, "nothing reached the system: the screen stays as it was")
                e.send(b"\x1b")
                self.assertEqual(0, e.ended(10))
                e.assert_put_back(self)

    def test_the_keys_of_other_terminals_never_end_it(self):
        for term, sequences in KEYS.items():
            with self.subTest(term=term):
                e = self.editor(term=term)
                for sequence in sequences:
                    e.send(sequence)
                    e.quiet(0.2)
                    self.assertIsNone(e.process.poll(), "ended by %r" % sequence)
                e.process.send_signal(signal.SIGTERM)
                self.assertEqual(128 + signal.SIGTERM, e.ended(10))
                e.assert_put_back(self)
                self.assertEqual(DRAWING_FILES, e.files())

    def test_a_terminal_gone_without_a_sighup_ends_it_as_the_hang_up(self):
        e = self.editor(new_session=True)
        os.close(e.master)
        e.master = None
        start = time.monotonic()
        while e.process.poll() is None and time.monotonic() - start < 1.0:
            time.sleep(0.01)
        self.assertEqual(128 + signal.SIGHUP, e.process.poll(), "ended within a second, as a hang-up")

    def test_signals_that_end_it_put_the_terminal_back(self):
        for sig in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGSEGV):
            with self.subTest(signal=sig.name):
                e = self.editor()
                e.process.send_signal(sig)
                self.assertEqual(-sig, e.ended(10), "ended by the signal")
                e.assert_put_back(self)

    def test_exit_under_a_file_size_limit_shows_why_and_keeps_the_form(self):
        e = self.editor(preexec=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0)))
        e.send(cell_report(35, 70, 13))
        e.quiet()
        e.send(cell_report(0, 70, 13) + cell_report(0, 70, 13, "m"))
        message = b"dimout.dat NOT written: File too large"
        end = time.monotonic() + 10
        while message not in text_of(e.output) and time.monotonic() < end:
            e.pump(0.1)
        self.assertIn(message, text_of(e.output))
        e.quiet()
        self.assertIsNone(e.process.poll(), "the form stays")
        self.assertEqual(DRAWING_FILES, e.files(), "no dimout.dat, no temporary")
        e.process.send_signal(signal.SIGTERM)
        self.assertEqual(128 + signal.SIGTERM, e.ended(10))
        e.assert_put_back(self)


def cell(column, row):
    return "move %d %d" % (8 * column, 14 * row + 11)


def read(path):
    with open(path) as f:
        return f.read()


@unittest.skipIf(tmux.TMUX is None, "tmux is not installed (scripts/deps.sh installs it)")
class InTmux(unittest.TestCase):
    SHELL = "env -i PATH=/usr/bin:/bin HOME=/tmp TERM=tmux-256color PS1='$ ' bash --norc --noprofile"

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dimedit-attack-")
        for name in ("dim.dat", "blk.dat"):
            shutil.copy(os.path.join(DRAWING, name), self.dir)
        self.pane = tmux.Pane(self.SHELL, self.dir)
        self.pane.wait_for(lambda lines: lines[0].startswith("$"), what="the shell prompt")

    def tearDown(self):
        self.pane.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def screen(self, script):
        return dimscript.run(script + "text t.txt\n", dim_dat=read(os.path.join(DRAWING, "dim.dat"))).screen("t.txt")

    def start(self, term="tmux-256color"):
        """The editor started from the shell's prompt, on its own command
        line (job control acts on it alone); its pid once the form stands."""
        self.shell("stty -a > stty-before; echo MARKER-LINE", "BEFORE")
        self.pane.literal("TERM=%s %s --terminal" % (term, DIMEDIT))
        self.pane.keys("Enter")
        form = self.screen("").chars
        self.pane.wait_for(lambda lines: lines == form, what="the settled form")
        pid = tmux.child_of(self.pane.pane_pid())
        self.assertIsNotNone(pid)
        return pid

    def at_prompt(self, what):
        return self.pane.wait_for(lambda lines: [l for l in lines if l][-1] == "$", what=what)

    def check_modes(self, alternate, mouse):
        for flag, value in (("alternate_on", alternate), ("mouse_any_flag", mouse), ("mouse_sgr_flag", mouse),
                            ("cursor_flag", 1 - alternate), ("keypad_cursor_flag", 0)):
            self.assertEqual(str(value), self.pane.flag(flag), flag)

    def shell(self, command, mark):
        """Types a command line at the prompt and waits for it to be done."""
        self.pane.literal("%s; echo %s-DONE" % (command, mark))
        self.pane.keys("Enter")
        return self.pane.wait_for(lambda lines: "%s-DONE" % mark in lines, what=command)

    def end_and_check(self):
        self.pane.play("key Esc")
        self.at_prompt("the prompt after the end")
        lines = self.shell("s=$?; stty -a > stty-after; echo STATUS=$s", "AFTER")
        self.assertIn("STATUS=0", lines)
        self.assertIn("MARKER-LINE", lines, "the screen from before is back")
        self.assertEqual(read(os.path.join(self.dir, "stty-before")), read(os.path.join(self.dir, "stty-after")))
        self.check_modes(0, 0)

    def test_a_stop_puts_the_terminal_back_and_a_continue_sets_it_up(self):
        pid = self.start()
        os.kill(pid, signal.SIGTSTP)
        self.pane.wait_for(lambda lines: any("Stopped" in l for l in lines), what="the job stopped")
        lines = self.at_prompt("the prompt while it is stopped")
        self.assertIn("MARKER-LINE", lines, "the screen from before is back")
        # No mouse reporting: a mouse moved over the shell types nothing.
        self.check_modes(0, 0)
        self.shell("stty -a > stty-stopped", "STTY")
        self.assertEqual(read(os.path.join(self.dir, "stty-before")), read(os.path.join(self.dir, "stty-stopped")))
        self.pane.literal("fg")
        self.pane.keys("Enter")
        form = self.screen("").chars
        self.pane.wait_for(lambda lines: lines == form, what="the form shown again")
        self.check_modes(1, 1)
        self.pane.play("key Down")
        down = self.screen("key Down\n").chars
        self.pane.wait_for(lambda lines: lines == down, what="a key taken after the continue")
        self.end_and_check()

    def test_keys_as_tmux_sends_them_under_term_screen(self):
        # Keys with modifiers as tmux sends them to a TERM=screen pane, whose
        # terminfo entry knows none of them: each is the key it is, as the
        # headless editor takes its code.
        self.start(term="screen")
        keys = [("S-Down", "Down"), ("S-Up", "Up"), ("C-Left", "0x7300"), ("M-Left", "0x9B00"),
                ("S-F5", "0x5800"), ("C-F1", "0x5E00"), ("S-Home", "Home"), ("C-Home", "0x7700"),
                ("S-Down", "Down")]
        script = ""
        for tmux_key, code in keys:
            self.pane.keys(tmux_key)
            script += "key %s\n" % code
            expected = self.screen(script).chars
            self.pane.wait_for(lambda lines: lines == expected, what="%s taken as %s" % (tmux_key, code))
        self.end_and_check()


if __name__ == "__main__":
    dimscript.main()
