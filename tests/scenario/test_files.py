"""The files of the editor: values handed back in dimout.dat and read back to
the same state, settings files of any case and with bytes after their last
line, the dialog line's messages whole, files that are not regular files
(FIFOs, devices) refused at once, huge dim.dat lines, and saves killed in the
middle."""
import os
import signal
import struct
import subprocess
import tempfile
import time
import unittest

import dimscript
from dimscript import BLANK_ROW, go, help_row, main

# A run that takes longer than this has hung: every pause of the headless
# editor returns at once, so a normal run ends in a fraction of it.
HANG = 10

FILE = go(70, 15)
EXIT = go(70, 13)
MISSING_BLOCK = "BLOCK NAME DOES NOT EXIST IN CURRENT DRAWING"
NOT_FOUND = "dim.dat NOT found: defaults shown"


class Played:
    def __init__(self, directory, result):
        self.dir = directory
        self.returncode = result.returncode
        self.stderr = result.stderr

    def path(self, name):
        return os.path.join(self.dir, name)

    def screen(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return dimscript.Screen(f.read())

    def state(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return dimscript.read_state(f.read())

    def file(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()


def play(case, directory, script, dim_dat=dimscript.DEFAULT_DIM_DAT, files=None, args=(), timeout=HANG):
    """Plays script in directory, which gets dim_dat (None: none) and files
    {name: bytes or str}. A run that does not end in time fails the case."""
    if dim_dat is not None:
        with open(os.path.join(directory, "dim.dat"), "wb" if isinstance(dim_dat, bytes) else "w") as f:
            f.write(dim_dat)
    for name, content in (files or {}).items():
        with open(os.path.join(directory, name), "wb" if isinstance(content, bytes) else "w") as f:
            f.write(content)
    with open(os.path.join(directory, "script.txt"), "w", encoding="utf-8") as f:
        f.write(script)
    try:
        result = subprocess.run([dimscript.DIMEDIT, "--headless", "--script", "script.txt", *args],
                                cwd=directory, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        case.fail("the editor hung (%s)" % script.splitlines()[-1])
    return Played(directory, result)


def rzf_bytes(ints, reals, post=b".", apost=b"."):
    return struct.pack("<21h17d", *ints, *reals) + post + b"\n" + apost + b"\n"


DEFAULT_INTS = [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 1, 0, 0]
DEFAULT_REALS = [0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0, 0, 0, 0, 1, 1, 25.4, 0, 0.2]
NUMBERS = ["ints[%d]" % i for i in range(21)] + ["reals[%d]" % i for i in range(17)]


class HandedBack(unittest.TestCase):
    def test_extreme_values_come_back_as_they_went(self):
        # Integers at both ends of their range, reals at the edges of theirs,
        # texts of 31 characters, with dots inside, empty and beginning with
        # a dot.
        ints = [-32768, 32767, 1, 0, -1, 32767, -32768, 5, 0, 1, 0, 1, 0, 1, 5, 15, 5, 8, 4, 8, 32767]
        reals = ["1.7976931348623157e+308", "-1.7976931348623157e+308", "5e-324", "-5e-324",
                 "2.2250738585072014e-308", "-0", "0.30000000000000004", "1e+300", "-1e-300",
                 "0.1", "123456789012345680", "inf", "-inf", "4.9406564584124654e-324", "25.4",
                 "6.283185307179586", "1e-07"]
        texts = ["a.b.c.", "", ".in.x", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345.", "A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P."]
        start = "\n".join([str(i) for i in ints] + reals + texts) + "\n"
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            r = play(self, first, "state before.st\n" + EXIT + "key Space\n", dim_dat=start)
            self.assertEqual(0, r.returncode, r.stderr)
            before = r.state("before.st")
            self.assertEqual('"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"', before["texts[3]"])
            self.assertEqual('"a.b.c"', before["texts[0]"])
            self.assertEqual('""', before["texts[1]"])
            dimout = r.file("dimout.dat").decode()
            self.assertEqual(["a.b.c.", "", ".in.x", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345.",
                              "A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P."], dimout.split("\n")[38:43])
            again = play(self, second, "state after.st\n", dim_dat=dimout)
            self.assertEqual(0, again.returncode, again.stderr)
            after = again.state("after.st")
            self.assertEqual(before, after)

    def test_a_typed_31_character_block_name_and_minus_zero(self):
        name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"
        script = (go(41, 22) + "key Space\ntype %s\nkey Enter\n" % name +
                  go(20, 12) + "key Space\ntype -0\nkey Enter\ntext t.txt\nstate before.st\n" + EXIT + "key Space\n")
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            r = play(self, first, script, files={"blk.dat": "ARROW\n" + name + "\n"})
            self.assertEqual(0, r.returncode, r.stderr)
            before = r.state("before.st")
            self.assertEqual('"%s"' % name, before["texts[3]"])
            self.assertEqual("0", before["reals[4]"])  # EXO: «-0» is stored as zero
            self.assertNotIn("-", r.screen("t.txt").at(20, 12, 19))
            dimout = r.file("dimout.dat").decode()
            self.assertEqual(name + ".", dimout.split("\n")[41])
            again = play(self, second, "state after.st\n", dim_dat=dimout)
            after = again.state("after.st")
            for key in NUMBERS + ["texts[%d]" % i for i in range(5)]:
                self.assertEqual(before[key], after[key], key)


    def test_a_dim_dat_with_cr_lf_line_ends_reads_as_text(self):
        # The same drawing with CR LF line ends gives the same values, texts
        # without a CR (a cut one and ones kept whole), the same form, and
        # a dimout.dat of plain line feeds.
        lines = dimscript.DEFAULT_DIM_DAT.split("\n")[:38] + ["mm.", ".", "in", "AB.CD.", "BLOCK"]
        script = "state s.st\ntext t.txt\n" + EXIT + "key Space\n"
        with tempfile.TemporaryDirectory() as lf_dir, tempfile.TemporaryDirectory() as crlf_dir:
            lf = play(self, lf_dir, script, dim_dat="\n".join(lines) + "\n")
            crlf = play(self, crlf_dir, script, dim_dat=("\r\n".join(lines) + "\r\n").encode())
            self.assertEqual((0, 0), (lf.returncode, crlf.returncode), crlf.stderr)
            st = crlf.state("s.st")
            self.assertEqual(['"mm"', '"."', '"in"', '"AB.CD"', '"BLOCK"'], [st["texts[%d]" % i] for i in range(5)])
            self.assertEqual(lf.state("s.st"), st)
            self.assertEqual(lf.screen("t.txt").chars, crlf.screen("t.txt").chars)
            self.assertNotIn(b"\r", crlf.file("dimout.dat"))
            self.assertEqual(lf.file("dimout.dat"), crlf.file("dimout.dat"))


class SettingsFiles(unittest.TestCase):
    def read(self, directory, typed, files):
        return play(self, directory, FILE + "key Space\nkey R\ntype %s\nat-pause text p.txt\nkey Enter\n"
                    "state s.st\n" % typed, files=files)

    def test_bytes_after_the_apost_line_are_ignored(self):
        ints = [1] * 14 + [3, 2, 3, 6, 2, 4, 1]
        reals = [0.5 + k for k in range(17)]
        for rest in (b"\x1a", b"\r\n\x1a", b"anything at all\n" * 100):
            with tempfile.TemporaryDirectory() as d:
                r = self.read(d, "EOF", {"EOF.RZF": rzf_bytes(ints, reals, b"mm", b"in") + rest})
                self.assertEqual(0, r.returncode, r.stderr)
                st = r.state("s.st")
                self.assertEqual([str(v) for v in ints], [st[k] for k in NUMBERS[:21]], rest)
                self.assertEqual(('"mm"', '"in"'), (st["texts[0]"], st["texts[1]"]))
                self.assertFalse(os.path.exists(r.path("p.txt")), "no message paused the run")

    def test_names_in_any_case_are_listed_and_read(self):
        files = {"low.rzf": rzf_bytes(DEFAULT_INTS[:14] + [5, 0, 2, 4, 1, 0, 0], DEFAULT_REALS),
                 "UP.RZF": rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), "Mixed.Rzf": rzf_bytes(DEFAULT_INTS, DEFAULT_REALS),
                 "other.txt": "x"}
        with tempfile.TemporaryDirectory() as d:
            r = play(self, d, FILE + "key Space\nkey D\ntext list.txt\nkey Space\n", files=files)
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("list.txt")
            self.assertEqual(("│   " + "Mixed.Rzf".ljust(15) + "UP.RZF".ljust(15) + "low.rzf").ljust(79) + "│", s.row(1))
        for typed in ("low", "LOW", "Low"):
            with tempfile.TemporaryDirectory() as d:
                r = self.read(d, typed, files)
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertEqual("5", r.state("s.st")["ints[14]"], typed)

    def test_the_exact_spelling_first_then_byte_order(self):
        files = {"mine.RZF": rzf_bytes(DEFAULT_INTS, DEFAULT_REALS, b"exact"),
                 "MINE.RZF": rzf_bytes(DEFAULT_INTS, DEFAULT_REALS, b"upper"),
                 "Mine.rzf": rzf_bytes(DEFAULT_INTS, DEFAULT_REALS, b"mixed")}
        for typed, post in (("mine", '"exact"'), ("MINE", '"upper"'), ("mInE", '"upper"')):
            with tempfile.TemporaryDirectory() as d:
                r = self.read(d, typed, files)
                self.assertEqual(post, r.state("s.st")["texts[0]"], typed)

    def test_names_match_whole(self):
        # ABC.RZF.bak is no ABC.RZF: Read ABC finds nothing, Save ABC asks
        # nothing and writes ABC.RZF beside it.
        bak = rzf_bytes([9] * 21, [9.0] * 17, b"bak", b"bak")
        with tempfile.TemporaryDirectory() as d:
            r = play(self, d, FILE + "key Space\nkey R\ntype ABC\nat-pause text p.txt\nkey Enter\nstate s.st\n"
                     + FILE + "key Space\nkey S\ntype ABC\nkey Enter\ntext q.txt\n", files={"ABC.RZF.bak": bak})
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("File NOT found".ljust(56), r.screen("p.txt").at(5, 3, 56))
            self.assertEqual('"."', r.state("s.st")["texts[0]"])
            self.assertEqual("Retrieve or Save RZF FILES", r.screen("q.txt").at(27, 3, 26))
            self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), r.file("ABC.RZF"))
            self.assertEqual(bak, r.file("ABC.RZF.bak"))

    def test_save_over_a_file_of_another_case_replaces_it(self):
        old = rzf_bytes([9] * 21, [9.0] * 17, b"old", b"old")
        for answer, replaced in (("Y", True), ("N", False)):
            with tempfile.TemporaryDirectory() as d:
                r = play(self, d, FILE + "key Space\nkey S\ntype mine\nkey Enter\ntext q.txt\nkey %s\n" % answer,
                         files={"Mine.rzf": old})
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertEqual("File already exists: Replace EXISTING file <Y/N>".ljust(56),
                                 r.screen("q.txt").at(5, 3, 56))
                self.assertEqual(["Mine.rzf", "dim.dat", "q.txt", "script.txt"], sorted(os.listdir(d)), answer)
                self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS) if replaced else old, r.file("Mine.rzf"))

    def test_failures_say_so_whole_and_give_the_reason_below(self):
        fixed = struct.pack("<21h17d", *([3] * 21), *([3.5] * 17))
        cases = [(b"", "too short: 0 of the 178 bytes of numbers"),
                 (b"x", "too short: 1 of the 178 bytes of numbers"),
                 (fixed[:100], "too short: 100 of the 178 bytes of numbers"),
                 (fixed + b"mm\nin", "too short: no line end after APOST")]
        for content, why in cases:
            with tempfile.TemporaryDirectory() as d:
                r = play(self, d, FILE + "key Space\nkey R\ntype BAD\nat-pause text p.txt\nkey Enter\ntext t.txt\n"
                         + go(70, 16) + "text left.txt\n", files={"BAD.RZF": content})
                self.assertEqual(0, r.returncode, r.stderr)
                s = r.screen("p.txt")
                self.assertEqual("File NOT read: the reason is shown below".ljust(56), s.at(5, 3, 56), why)
                self.assertEqual(help_row("BAD.RZF: " + why), s.row(4), why)
                self.assertEqual(" *ERROR*", s.at(2, 23, 8))
                self.assertEqual(help_row("BAD.RZF: " + why), r.screen("t.txt").row(4), "it stays on the field")
                self.assertEqual(BLANK_ROW, r.screen("left.txt").row(4), "and goes with it")
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "DIR.RZF", "inside"))
            r = play(self, d, FILE + "key Space\nkey S\ntype DIR\nat-pause text p.txt\nkey Enter\n")
            s = r.screen("p.txt")
            self.assertEqual("File NOT saved: the reason is shown below".ljust(56), s.at(5, 3, 56))
            self.assertTrue(s.at(5, 4, 74).startswith("DIR.RZF: "), s.row(4))
            self.assertGreater(len(s.at(14, 4, 60).strip()), 3, "the reason is named")


class NotRegularFiles(unittest.TestCase):
    """FIFOs and devices are files that are not there, with their own
    message, and the editor never waits on them."""

    def test_dim_dat(self):
        for make in (lambda p: os.mkfifo(p), lambda p: os.symlink("/dev/zero", p), lambda p: os.mkdir(p)):
            with tempfile.TemporaryDirectory() as d:
                make(os.path.join(d, "dim.dat"))
                r = play(self, d, "at-pause text p.txt\nstate s.st\n", dim_dat=None)
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertEqual(NOT_FOUND, r.screen("p.txt").at(41, 5, len(NOT_FOUND)))
                self.assertEqual('"."', r.state("s.st")["texts[0]"])

    def test_blk_dat(self):
        for target in ("fifo", "/dev/zero", "/dev/urandom"):
            with tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "blk.dat")
                os.mkfifo(path) if target == "fifo" else os.symlink(target, path)
                r = play(self, d, go(41, 21) + "key Space\ntype ARROW\nkey Enter\ntext q.txt\nkey Y\n"
                         "text list.txt\nkey Space\nkey Enter\nstate s.st\n")
                self.assertEqual(0, r.returncode, (target, r.stderr))
                self.assertEqual(help_row(MISSING_BLOCK), r.screen("q.txt").row(3), target)
                self.assertEqual(help_row("[*NO MORE BLOCKS*]"), r.screen("list.txt").row(1), target)

    def test_a_block_list_of_one_endless_word_ends(self):
        # A huge regular file of one word: no block name is that long, and
        # the list ends with it.
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "blk.dat"), "wb") as f:
                f.truncate(1 << 34)  # 16 GiB of NUL bytes, taking no room
            r = play(self, d, go(41, 21) + "key Space\ntype ARROW\nkey Enter\ntext q.txt\nkey N\nkey Enter\n")
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(help_row(MISSING_BLOCK), r.screen("q.txt").row(3))

    def test_pictures(self):
        with tempfile.TemporaryDirectory() as d, tempfile.TemporaryDirectory() as pictures:
            # ad.plt is the picture of SE2's neighbour TIH; in both places it
            # is no regular file.
            os.mkfifo(os.path.join(d, "ad.plt"))
            os.symlink("/dev/zero", os.path.join(pictures, "ad.plt"))
            os.mkfifo(os.path.join(pictures, "rzlogo.plt"))
            r = play(self, d, go(5, 10) + "key F1\ntext t.txt\nstate s.st\n", args=("--picture-dir", pictures))
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("t.txt")
            for row in range(1, 7):
                self.assertEqual(BLANK_ROW, s.row(row), row)  # the picture is not there
            self.assertEqual("2", r.state("s.st")["help_state"])

    def test_a_huge_picture_is_read_only_as_far_as_the_screen_can_show(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "ad.plt"), "wb") as f:
                f.truncate(1 << 34)  # 16 GiB of records that draw nothing
            r = play(self, d, go(5, 10) + "key F1\nstate s.st\n")
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("2", r.state("s.st")["help_state"])

    def test_font(self):
        with tempfile.TemporaryDirectory() as d:
            fifo = os.path.join(d, "font.psf")
            os.mkfifo(fifo)
            r = play(self, d, "", args=("--font", fifo))
            self.assertNotEqual(0, r.returncode)
            self.assertIn("font.psf", r.stderr)


class HugeLines(unittest.TestCase):
    def test_text_lines_of_5_and_50_megabytes(self):
        lines = dimscript.DEFAULT_DIM_DAT.split("\n")
        for size in (5 << 20, 50 << 20):
            with tempfile.TemporaryDirectory() as d:
                with open(os.path.join(d, "dim.dat"), "w") as f:
                    f.write("\n".join(lines[:38] + ["P" * size + ".", "A.", "B" * size, "C.", "D."]) + "\n")
                r = play(self, d, "at-pause text p.txt\nstate s.st\n", dim_dat=None)
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertNotIn("dim.dat", r.screen("p.txt").row(5), size)  # no damage message
                st = r.state("s.st")
                self.assertEqual(('"%s"' % ("P" * 31), '"A"', '"%s"' % ("B" * 31), '"C"', '"D"'),
                                 tuple(st["texts[%d]" % i] for i in range(5)), size)


class KilledSaves(unittest.TestCase):
    def test_the_next_save_leaves_no_temporary_file(self):
        save = FILE + "key Space\nkey S\ntype KEEP\nkey Enter\nkey Y\n"
        with tempfile.TemporaryDirectory() as d:
            play(self, d, save)  # the file exists: every later save asks
            with open(os.path.join(d, "script.txt"), "w") as f:
                f.write(save * 2000)
            for delay in (0.05, 0.1, 0.15, 0.2, 0.3):
                editor = subprocess.Popen([dimscript.DIMEDIT, "--headless", "--script", "script.txt"], cwd=d,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(delay)
                editor.send_signal(signal.SIGKILL)
                editor.wait()
                with open(os.path.join(d, "KEEP.RZF"), "rb") as f:
                    self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), f.read())
            r = play(self, d, save, dim_dat=None)
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(["KEEP.RZF", "dim.dat", "script.txt"], sorted(os.listdir(d)))


if __name__ == "__main__":
    main()
