"""dimtool from the command line: batch answers, UTF-8 texts, usage errors,
defaults and ranges, values that are no finite numbers, how refused texts
are typed, help, version, labels, the lookup of pictures, output errors,
special files."""
import os
import re
import shlex
import shutil
import struct
import subprocess
import tempfile
import unittest

from dimscript import DIMEDIT, DIMTOOL, SOURCE, main


def dimtool(*args, stdin="", cwd=None):
    return subprocess.run([DIMTOOL, *args], input=stdin, capture_output=True, text=True, cwd=cwd)


def dimtool_bytes(*args, cwd=None):
    return subprocess.run([DIMTOOL, *args], capture_output=True, cwd=cwd)


USAGE_LINES = {
    "format": "dimtool format [--units N] [--prec P] [--zin Z] [--width W] VALUE...",
    "parse": "dimtool parse [--units N] TEXT",
    "angle": "dimtool angle [--system S] [--prec P] [--base-deg] ANGLE",
    "parse-angle": "dimtool parse-angle [--system S] [--prec P] [--base RADIANS] TEXT",
    "batch": "dimtool batch",
    "picture": "dimtool picture [--picture-dir DIR] FILE.plt OUT.png",
    "rzf": "dimtool rzf [--labels] FILE",
}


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
        self.assertEqual((1, "*SYNTAX*"), (p.returncode, p.stderr.splitlines()[0]))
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
            if command == "picture":  # from any folder
                with tempfile.TemporaryDirectory() as work:
                    run = dimtool(*shlex.split(example.strip())[1:], cwd=work)
                    self.assertEqual((0, ""), (run.returncode, run.stderr))
        self.assertEqual(dimtool("format", "--help").stdout, dimtool("help", "format").stdout)

    def test_version_names_each_program_with_the_projects_version(self):
        with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
            version = re.search(r"project\(dimedit VERSION ([0-9.]+)", f.read()).group(1)
        tool = dimtool("--version")
        editor = subprocess.run([DIMEDIT, "--version"], capture_output=True, text=True)
        self.assertEqual((0, "dimtool (dimedit) %s\n" % version, ""), (tool.returncode, tool.stdout, tool.stderr))
        self.assertEqual((0, "dimedit %s\n" % version, ""), (editor.returncode, editor.stdout, editor.stderr))

    def test_a_usage_error_shows_the_misused_commands_usage_only(self):
        for args in (["format"], ["format", "--units"], ["format", "--bogus", "1"], ["format", "x"],
                     ["parse"], ["parse", "a", "b"], ["parse", "--units", "0", "1"],
                     ["angle"], ["angle", "--prec", "x", "1"], ["angle", "1", "2"],
                     ["parse-angle"], ["parse-angle", "--base", "x", "45"],
                     ["batch", "extra"], ["picture", "a.plt"], ["picture", "--picture-dir"],
                     ["rzf"], ["rzf", "--label", "x"]):
            command = args[0]
            p = dimtool(*args)
            self.assertEqual((2, ""), (p.returncode, p.stdout), args)
            lines = p.stderr.splitlines()
            self.assertEqual(3, len(lines), (args, p.stderr))
            self.assertTrue(lines[0].startswith("dimtool %s: " % command), (args, lines[0]))
            self.assertEqual("usage: " + USAGE_LINES[command], lines[1], args)
            self.assertIn("Try 'dimtool %s --help'" % command, lines[2], args)
        # Without a command to blame: the whole usage and the general help.
        for args in ([], ["bogus"], ["--bogus"]):
            p = dimtool(*args)
            self.assertEqual((2, ""), (p.returncode, p.stdout), args)
            for usage in USAGE_LINES.values():
                self.assertIn(usage + "\n", p.stderr, args)
            self.assertIn("Try 'dimtool --help'", p.stderr.splitlines()[-1], args)
        # The help shows the same usage lines as the errors.
        for command, usage in USAGE_LINES.items():
            self.assertTrue(dimtool(command, "--help").stdout.startswith("usage: " + usage + "\n"), command)
            self.assertIn(usage + "\n", dimtool("--help").stdout, command)

    def test_a_value_that_is_no_finite_number_is_a_bad_value(self):
        for args, word in ((["format", "nan"], "nan"), (["format", "1", "inf"], "inf"),
                           (["format", "--units", "4", "-inf"], "-inf"), (["format", "1e400"], "1e400"),
                           (["format", "-1e309", "2"], "-1e309"), (["format", "NAN"], "NAN"),
                           (["angle", "nan"], "nan"), (["angle", "--base-deg", "infinity"], "infinity"),
                           (["angle", "1e999"], "1e999"), (["parse-angle", "--base", "inf", "45"], "inf")):
            p = dimtool(*args)
            self.assertEqual((2, ""), (p.returncode, p.stdout), args)
            first = p.stderr.splitlines()[0]
            self.assertIn("'%s'" % word, first, args)
            self.assertIn("not a finite number", first, args)
        # Large and tiny finite numbers are values like any other.
        for args in (["format", "1e300"], ["format", "1e-400"], ["angle", "1e300"], ["angle", "-0"]):
            p = dimtool(*args)
            self.assertEqual((0, ""), (p.returncode, p.stderr), args)
            self.assertNotIn("nan", p.stdout.lower(), args)
            self.assertNotIn("inf", p.stdout.lower(), args)

    def test_a_refused_text_is_followed_by_how_that_system_is_typed(self):
        # The form's own text is not the typed form: the second line says how.
        p = dimtool("parse", "--units", "4", "1'-3 1/2\"")
        self.assertEqual((1, ""), (p.returncode, p.stdout))
        syntax, hint = p.stderr.splitlines()
        self.assertEqual("*SYNTAX*", syntax)
        self.assertIn("1'3-1/2\"", hint)
        self.assertEqual("15.5\n", dimtool("parse", "--units", "4", "1'3-1/2\"").stdout)
        p = dimtool("parse-angle", "--system", "5", "N45°30'E")
        self.assertEqual(1, p.returncode)
        syntax, hint = p.stderr.splitlines()
        self.assertEqual("*SYNTAX*", syntax)
        self.assertIn("N45d30'E", hint)
        self.assertTrue(dimtool("parse-angle", "--system", "5", "--prec", "2", "N45d30'E").stdout.startswith("N45°30'E\t"))
        # In every system each example the line gives is read as typed, and
        # the lines of the systems differ.
        for command, option, refused in (("parse", "--units", "1'-3 1/2\""), ("parse-angle", "--system", "45 d")):
            hints = set()
            for system in "12345":
                p = dimtool(command, option, system, refused)
                self.assertEqual(1, p.returncode, (command, system))
                lines = p.stderr.splitlines()
                self.assertEqual(["*SYNTAX*"], lines[:1], (command, system))
                self.assertEqual(2, len(lines), (command, system))
                hints.add(lines[1])
                examples = re.split(r", | or ", lines[1].split(": ", 1)[1])
                self.assertGreaterEqual(len(examples), 2, lines[1])
                for example in examples:
                    r = dimtool(command, option, system, example)
                    self.assertEqual((0, ""), (r.returncode, r.stderr), (command, system, example))
            self.assertEqual(5, len(hints), command)
        # A refusal for range is not one of notation.
        p = dimtool("parse", "1e100")
        self.assertEqual((1, "*RANGE*\n"), (p.returncode, p.stderr))

    def test_picture_is_looked_up_as_the_editor_does(self):
        pictures = os.path.join(os.path.dirname(DIMTOOL), "pictures")
        with tempfile.TemporaryDirectory() as work:
            elsewhere = os.path.join(work, "elsewhere")
            mine = os.path.join(work, "mine")
            os.mkdir(elsewhere)
            os.mkdir(mine)
            # The help's example from a folder without pictures: the build's own.
            p = dimtool_bytes("picture", "asz.plt", "asz.png", cwd=elsewhere)
            self.assertEqual((0, b""), (p.returncode, p.stderr))
            p = dimtool_bytes("picture", os.path.join(pictures, "asz.plt"), "direct.png", cwd=elsewhere)
            self.assertEqual(0, p.returncode)
            with open(os.path.join(elsewhere, "asz.png"), "rb") as a, \
                    open(os.path.join(elsewhere, "direct.png"), "rb") as b:
                build_asz = a.read()
                self.assertEqual(b.read(), build_asz)
            # --picture-dir is searched instead of the installed folder ...
            shutil.copy(os.path.join(pictures, "units.plt"), os.path.join(mine, "asz.plt"))
            p = dimtool_bytes("picture", "--picture-dir", "../mine", "asz.plt", "from-mine.png", cwd=elsewhere)
            self.assertEqual((0, b""), (p.returncode, p.stderr))
            dimtool_bytes("picture", os.path.join(pictures, "units.plt"), "units.png", cwd=elsewhere)
            with open(os.path.join(elsewhere, "from-mine.png"), "rb") as a, \
                    open(os.path.join(elsewhere, "units.png"), "rb") as b:
                units = b.read()
                self.assertEqual(units, a.read())
            self.assertNotEqual(units, build_asz)
            p = dimtool("picture", "--picture-dir", mine, "blk.plt", "x.png", cwd=elsewhere)
            self.assertEqual(1, p.returncode)
            self.assertIn("blk.plt", p.stderr)
            self.assertIn(mine, p.stderr)
            # ... and the current directory before either.
            shutil.copy(os.path.join(pictures, "blk.plt"), os.path.join(elsewhere, "units.plt"))
            for args in (["units.plt", "here.png"], ["--picture-dir", mine, "units.plt", "here.png"]):
                p = dimtool_bytes("picture", *args, cwd=elsewhere)
                self.assertEqual(0, p.returncode, args)
                with open(os.path.join(elsewhere, "here.png"), "rb") as f:
                    self.assertNotEqual(units, f.read(), args)
            # A name found nowhere, and a --picture-dir that is no folder.
            p = dimtool("picture", "nowhere.plt", "x.png", cwd=elsewhere)
            self.assertEqual((1, ""), (p.returncode, p.stdout))
            self.assertIn("nowhere.plt", p.stderr)
            self.assertIn(pictures, p.stderr)
            for folder in (os.path.join(work, "missing"), os.path.join(elsewhere, "asz.png")):
                p = dimtool("picture", "--picture-dir", folder, "asz.plt", "x.png", cwd=elsewhere)
                self.assertEqual(2, p.returncode, folder)
                self.assertIn(folder, p.stderr.splitlines()[0])
            self.assertFalse(os.path.exists(os.path.join(elsewhere, "x.png")))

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
