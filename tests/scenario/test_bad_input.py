"""Damaged drawings (and the largest integer a dim.dat may hold) and bad
scripts: a clear message, never a crash."""
import os
import subprocess
import unittest

from dimscript import DEFAULT_DIM_DAT, DIMEDIT, dim_dat, main, run

ZIN, SYS_UNITS, CLOCKWISE = 15, 16, 20


class DamagedDimDat(unittest.TestCase):
    def check(self, content, message):
        r = run("at-pause text pause.txt\nstate s.txt\nkey Right\nstate t.txt\n", dim_dat=content)
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(message, r.screen("pause.txt").at(41, 5, len(message)))
        self.assertEqual("14", r.state("t.txt")["column"])  # the form still works
        return r.state("s.txt")

    def test_empty_truncated_and_garbage(self):
        st = self.check("", "dim.dat damaged at item 1")
        self.assertEqual("2", st["ints[16]"])
        self.assertEqual("1", st["ints[18]"])
        st = self.check("1 1 1\n", "dim.dat damaged at item 4")
        self.assertEqual("1", st["ints[1]"])
        self.assertEqual("0", st["ints[4]"])
        self.check("\x00\x01garbage\xff" * 50, "dim.dat damaged at item 1")
        lines = DEFAULT_DIM_DAT.split("\n")
        self.check("\n".join(lines[:30]), "dim.dat damaged at item 31")
        self.check("\n".join(lines[:40]), "dim.dat damaged at item 41")

    def test_largest_integer_of_dim_dat(self):
        # (slot, value in dim.dat, value kept, cell, text shown): 32767 is
        # read as it stands, with no damage reported; 32768 is no 16-bit
        # integer and is damage, the default kept.
        cases = [
            (0, 32767, "32767", (8, 8), "on "),
            (ZIN, 32767, "32767", (75, 8), "32"),
            (SYS_UNITS, 32767, "32767", (52, 8), "32Unknown"),
            (CLOCKWISE, 32767, "32767", (52, 16), "yes"),
        ]
        for slot, value, kept, (column, row), shown in cases:
            what = "ints[%d] %d" % (slot, value)
            r = run("at-pause text pause.txt\ntext t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={slot: value}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(" " * 33, r.screen("pause.txt").at(41, 5, 33), what)
            self.assertEqual(kept, r.state("s.txt")["ints[%d]" % slot], what)
            s = r.screen("t.txt")
            self.assertEqual(shown, s.at(column, row, len(shown)), what)
        r = run("at-pause text pause.txt\nstate s.txt\n", dim_dat=dim_dat(ints={SYS_UNITS: 32768}))
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("dim.dat damaged at item 17", r.screen("pause.txt").at(41, 5, 26))
        self.assertEqual("2", r.state("s.txt")["ints[16]"])

    def test_long_text_line(self):
        lines = DEFAULT_DIM_DAT.split("\n")
        lines[38] = "x" * 200 + "."
        lines[39] = "y" * 200
        st = self.check("\n".join(lines), "")
        self.assertEqual('"' + "x" * 31 + '"', st["texts[0]"])
        self.assertEqual('"."', st["texts[2]"])

    def test_missing(self):
        st = self.check(None, "dim.dat NOT found: defaults shown")
        self.assertEqual(["0", "0", "1", "1"], [st["ints[%d]" % i] for i in range(4)])
        self.assertEqual("25.399999999999999", st["reals[14]"])
        self.assertEqual('"."', st["texts[0]"])


class BadScripts(unittest.TestCase):
    def test_unknown_command_names_its_line(self):
        r = run("key Right\n\n# a comment\nfrobnicate now\n")
        self.assertEqual(2, r.returncode)
        self.assertIn("line 4", r.stderr)
        r = run("key Nokey\n")
        self.assertEqual(2, r.returncode)
        self.assertIn("Nokey", r.stderr)
        r = run("text\n")
        self.assertEqual(2, r.returncode)

    def test_comments_after_blanks(self):
        r = run("   # key Esc\n\t# key Esc\n \t #\nkey Right\n    \nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("14", r.state("s.txt")["column"])

    def test_unreadable_script(self):
        p = subprocess.run([DIMEDIT, "--headless", "--script", "/nonexistent/script"],
                           capture_output=True, text=True)
        self.assertEqual(2, p.returncode)
        self.assertIn("/nonexistent/script", p.stderr)

    def test_no_script_ends_once_settled(self):
        r = run("")
        self.assertEqual(0, r.returncode)


if __name__ == "__main__":
    main()
