"""dimtool from the command line: batch answers, UTF-8 texts, usage errors."""
import subprocess
import unittest

from dimscript import DIMTOOL, main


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


if __name__ == "__main__":
    main()
