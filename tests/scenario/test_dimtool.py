"""dimtool from the command line: batch answers, UTF-8 texts, usage errors,
defaults and ranges, help, version, labels, output errors, special files."""
import os
import re
import shlex
import struct
import subprocess
import tempfile
import unittest

from dimscript import DIMEDIT, DIMTOOL, SOURCE, main


def dimtool(*args, stdin=""):
    return subprocess.run([DIMTOOL, *args], input=stdin, capture_output=True, text=True)


class Dimtool(unittest.TestCase):
    def test_batch_answers_in_order(self):
        cases = [
            ("fd\t2\t2\t0\t10\t15.5", "15.50     "),
            ("fd\t4\t2\t0\t19\t15.5", "1'-3 1/2\"".ljust(19)),
            ("fd\t7\t2\t0\t10\t15.5", ""),
            ("pd\t4\t1'-3 1/2\"", None),  # the blank rule refuses it
            ("pd\t5\t3Ç1/2", "ok\t3.5"),  # UTF-8 in, code page 437 to the reader
            ("pd\t2\t", "SYNTAX"),
            ("pd\t2\t1e100", "RANGE"),
            ("fa\t2\t0\t0.78539816339744828", "45°".ljust(16) + "\t0.78539816339744828"),
            ("pa\t5\t0\t0\tn45de", "N45°E".ljust(16) + "\tok\t0.78539816339744828"),
            ("pa\t1\t4\t0\tgarbage", None),
            ("zz\t1", "error"),
            ("fd\t2\t2", "error"),
        ]
        p = dimtool("batch", stdin="".join(c + "\n" for c, _ in cases))
        self.assertEqual(0, p.returncode)
        answers = p.stdout.split("\n")
        self.assertEqual(len(cases) + 1, len(answers))
        for (case, expected), answer in zip(cases, answers):
            if expected is not None:
                self.assertEqual(expected, answer, case)
        self.assertEqual("SYNTAX", answers[3])
        self.assertEqual("SYNTAX", answers[9].split("\t")[1])
        self.assertIn("line 11", p.stderr)
        self.assertIn("line 12", p.stderr)

    def test_commands(self):
        self.assertEqual("1'-3 1/2\"\n", dimtool("format", "--units", "4", "--prec", "2", "--zin", "0", "15.5").stdout)
        p = dimtool("parse", "--units", "2", "x")
        self.assertEqual((1, "*SYNTAX*"), (p.returncode, p.stderr.strip()))
        self.assertEqual("45°\n", dimtool("angle", "--system", "2", "--prec", "0", "0.7853981633974483").stdout)
        for args in ([], ["bogus"], ["format", "--units", "2"], ["batch", "extra"]):
            p = dimtool(*args)
            self.assertEqual(2, p.returncode, args)
            self.assertIn("usage:", p.stderr)

    def test_zero_before_the_point_and_texts_that_are_no_distance(self):
        # ZIN 4 to 7 and 12 to 15 leave the zero out in decimal and
        # engineering units; blanks alone and a fraction of 1 or more are no
        # distance in any unit system.
        for units, zin, expected in (("2", "7", ".50"), ("3", "7", '.50"'), ("2", "4", ".50"),
                                     ("2", "3", "0.50"), ("3", "8", '0.5"'), ("2", "15", ".5")):
            p = dimtool("format", "--units", units, "--prec", "2", "--zin", zin, "0.5")
            self.assertEqual((0, expected + "\n"), (p.returncode, p.stdout), (units, zin))
        for units, text in [(u, " ") for u in "12345"] + [("2", "   "), ("4", "1/1"), ("5", "4/4"),
                                                          ("4", "15-2/2"), ("4", "2'3-4/4")]:
            p = dimtool("parse", "--units", units, text)
            self.assertEqual((1, ""), (p.returncode, p.stdout), (units, text))
            self.assertEqual("*SYNTAX*", p.stderr.splitlines()[0], (units, text))

    def test_defaults_are_the_forms(self):
        # units 2, precision 4, ZIN 0; angle system 1, precision 0
        for args, expected in ((["format", "15.5"], "15.5000"),
                               (["format", "--units", "2", "--prec", "4", "--zin", "0", "15.5"], "15.5000"),
                               (["format", "--units", "4", "15.5"], "1'-3 1/2\""),
                               (["format", "--prec", "2", "--zin", "12", "0.5", "-15.5"], ".5\n-15.5"),
                               (["parse", "1.5"], "1.5"),
                               (["angle", "0.78539816339744828"], "45"),
                               (["parse-angle", "45"], "45\t0.78539816339744828")):
            p = dimtool(*args)
            self.assertEqual((0, expected + "\n", ""), (p.returncode, p.stdout, p.stderr), args)

    def test_codes_out_of_range_are_usage_errors(self):
        for args, option, limits in ((["format", "--units", "9", "1"], "--units", "1 to 5"),
                                     (["format", "--units", "0", "1"], "--units", "1 to 5"),
                                     (["format", "--prec", "9", "1"], "--prec", "0 to 8"),
                                     (["format", "--prec", "-1", "1"], "--prec", "0 to 8"),
                                     (["format", "--zin", "16", "1"], "--zin", "0 to 15"),
                                     (["format", "--zin", "1.5", "1"], "--zin", "0 to 15"),
                                     (["format", "--width", "35", "1"], "--width", "1 to 34"),
                                     (["parse", "--units", "6", "1"], "--units", "1 to 5"),
                                     (["angle", "--system", "6", "1"], "--system", "1 to 5"),
                                     (["angle", "--prec", "9", "1"], "--prec", "0 to 8"),
                                     (["parse-angle", "--system", "0", "1"], "--system", "1 to 5")):
            p = dimtool(*args)
            self.assertEqual((2, ""), (p.returncode, p.stdout), args)
            first = p.stderr.splitlines()[0]
            self.assertIn(option, first, args)
            self.assertIn(limits, first, args)
            self.assertIn("usage:", p.stderr)
        for args in (["format", "--bogus", "1"], ["angle", "--base", "1", "1"], ["rzf", "--label", "x"]):
            p = dimtool(*args)
            self.assertEqual(2, p.returncode, args)
            self.assertIn(args[1], p.stderr.splitlines()[0], args)

    def test_help_names_every_code_with_an_example_per_command(self):
        p = dimtool("--help")
        self.assertEqual((0, ""), (p.returncode, p.stderr))
        for name in ("scientific", "decimal", "engineering", "architectural", "fractional",
                     "decimal degrees", "degrees/minutes/seconds", "grads", "radians", "surveyor's units"):
            self.assertIn(name, p.stdout)
        self.assertRegex(p.stdout, r"\n +4 +decimal, engineering: no zero before the point")
        self.assertRegex(p.stdout, r"\n +8 +decimal, engineering: no trailing zeros")
        commands = ("format", "parse", "angle", "parse-angle", "batch", "picture", "rzf")
        for command in commands:
            self.assertRegex(p.stdout.split("Examples:")[1], r"(?m)^  (printf .*\| )?dimtool %s( |$)" % command)
            h = dimtool(command, "--help")
            self.assertEqual((0, ""), (h.returncode, h.stderr), command)
            self.assertTrue(h.stdout.startswith("usage: dimtool " + command), command)
            # The example runs and prints what the help says it prints.
            example, shown = h.stdout.split("Example:\n")[1].split("\n")[:2]
            if command in ("format", "parse", "angle", "parse-angle"):
                run = dimtool(*shlex.split(example.strip())[1:])
                self.assertEqual(shown.strip(), run.stdout.strip(), command)
        self.assertEqual(dimtool("format", "--help").stdout, dimtool("help", "format").stdout)

    def test_version_is_the_editors(self):
        tool = dimtool("--version")
        editor = subprocess.run([DIMEDIT, "--version"], capture_output=True, text=True)
        self.assertEqual((0, 0), (tool.returncode, editor.returncode))
        self.assertEqual(editor.stdout, tool.stdout)
        with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
            version = re.search(r"project\(dimedit VERSION ([0-9.]+)", f.read())
        self.assertIn(version.group(1), tool.stdout)

    def test_angle_in_degrees(self):
        for system, prec, degrees, expected in (("2", "4", "45.5", "45°30'0\""), ("2", "4", "-90", "-90°0'0\""),
                                                ("1", "2", "45", "45.00"), ("5", "0", "45", "N45°E"),
                                                ("3", "0", "90", "100g")):
            p = dimtool("angle", "--system", system, "--prec", prec, "--base-deg", degrees)
            self.assertEqual((0, expected + "\n"), (p.returncode, p.stdout), (system, degrees))
        # Without --base-deg the same number is radians.
        self.assertEqual("58.31\n", dimtool("angle", "--prec", "2", "45").stdout)
        self.assertEqual("58.31\n", dimtool("angle", "--prec", "2", "--base-deg", "58.31").stdout)

    def test_rzf_labels(self):
        ints = list(range(21))
        reals = [0.5 + k for k in range(17)]
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "MINE.RZF")
            with open(path, "wb") as f:
                f.write(struct.pack("<21h17d", *ints, *reals) + b"mm\n\x94in\n")
            plain = dimtool("rzf", path)
            labelled = dimtool("rzf", "--labels", path)
            self.assertEqual((0, 0), (plain.returncode, labelled.returncode))
        labels = ["SE1", "SE2", "TIH", "TOH", "TAD", "TOL", "LIM", "ALT", "ASO", "SHO", "TOFL", "TIX",
                  "SOXD", "SAH", "ALTD PREC", "ZIN", "SYS UNITS", "UNIT PREC", "SYS ANGLE", "ANGL PREC",
                  "CLOCKWISE", "ASZ", "TSZ", "TXT", "CEN", "EXO", "EXE", "DLE", "DLI", "RND", "TVP", "TP",
                  "TM", "SCALE", "LFAC", "ALTF", "BASEANGLE", "STYLE HT", "POST", "APOST"]
        lines = labelled.stdout.splitlines()
        self.assertEqual(labels, [line.partition("=")[0] for line in lines])
        self.assertEqual([line.partition("=")[2] for line in plain.stdout.splitlines()],
                         [line.partition("=")[2] for line in lines])
        self.assertEqual(["ZIN=15", "ASZ=0.5", "STYLE HT=16.5", 'POST="mm"', 'APOST="öin"'],
                         [lines[15], lines[21], lines[37], lines[38], lines[39]])

    def test_batch_takes_crlf_and_escapes_what_it_repeats(self):
        lines = ["fd\t2\t2\t0\t10\t15.5", "pd\t2\t1.5", "fa\t2\t0\t0.78539816339744828",
                 "pa\t5\t0\t0\tn45de"]
        lf = dimtool("batch", stdin="".join(line + "\n" for line in lines))
        crlf = dimtool("batch", stdin="".join(line + "\r\n" for line in lines))
        self.assertEqual((0, "", 0, ""), (lf.returncode, lf.stderr, crlf.returncode, crlf.stderr))
        self.assertEqual(lf.stdout, crlf.stdout)
        self.assertEqual(["15.50     ", "ok\t1.5"], crlf.stdout.splitlines()[:2])
        p = dimtool("batch", stdin="zz\x1b]0;owned\x07\t1\r\nfd\t2\t2\t0\t10\t1\x1b[2J\n")
        self.assertEqual("error\nerror\n", p.stdout)
        self.assertNotIn("\x1b", p.stderr)
        self.assertNotIn("\x07", p.stderr)
        self.assertIn("zz\\x1b]0;owned\\x07", p.stderr)
        self.assertIn("1\\x1b[2J", p.stderr)
        p = dimtool("format", "1\x1b[2J")
        self.assertEqual(2, p.returncode)
        self.assertIn("1\\x1b[2J", p.stderr)

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full")
    def test_output_that_cannot_be_written_is_an_error(self):
        with tempfile.TemporaryDirectory() as work:
            rzf = os.path.join(work, "A.RZF")
            with open(rzf, "wb") as f:
                f.write(struct.pack("<21h17d", *([0] * 21), *([0.0] * 17)) + b"\n\n")
            picture = os.path.join(os.path.dirname(DIMTOOL), "pictures", "asz.plt")
            runs = [(["format", "15.5"], ""), (["parse", "1.5"], ""), (["angle", "1"], ""),
                    (["parse-angle", "45"], ""), (["batch"], "fd\t2\t2\t0\t10\t15.5\n"),
                    (["rzf", rzf], ""), (["rzf", "--labels", rzf], ""), (["--help"], ""),
                    (["format", "--help"], ""), (["--version"], "")]
            for args, stdin in runs:
                with open("/dev/full", "w") as full:
                    p = subprocess.run([DIMTOOL, *args], input=stdin, stdout=full, stderr=subprocess.PIPE,
                                       text=True)
                self.assertEqual(1, p.returncode, args)
                self.assertIn("cannot write", p.stderr, args)
            if os.path.exists(picture):
                p = dimtool("picture", picture, "/dev/full")
                self.assertEqual(1, p.returncode)
                self.assertNotEqual("", p.stderr)
            for args in (["--help"], ["--version"]):
                with open("/dev/full", "w") as full:
                    p = subprocess.run([DIMEDIT, *args], stdout=full, stderr=subprocess.PIPE, text=True)
                self.assertEqual(1, p.returncode, args)
                self.assertIn("cannot write", p.stderr, args)

    def test_special_files_end_at_once(self):
        with tempfile.TemporaryDirectory() as work:
            fifo = os.path.join(work, "X.RZF")
            os.mkfifo(fifo)
            png = os.path.join(work, "out.png")
            for args in (["rzf", fifo], ["rzf", "/dev/zero"], ["picture", fifo, png],
                         ["picture", "/dev/zero", png], ["rzf", work]):
                # A hang fails through the time-out; how soon it ends is
                # measured in bench/ending_bench.py.
                p = subprocess.run([DIMTOOL, *args], capture_output=True, text=True, timeout=5)
                self.assertEqual((1, ""), (p.returncode, p.stdout), args)
                self.assertIn("not a regular file", p.stderr, args)
            self.assertFalse(os.path.exists(png))


if __name__ == "__main__":
    main()
