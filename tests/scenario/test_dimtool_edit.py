"""dimtool show, set and diff against the editor: set gives the file that the
editor writes after the same keys (every field kind, every notation of
distances and angles, what a switch changes with it, a settings file), and
refuses what the editor's entries refuse with their status words, writing
nothing; show gives the values of the editor's state dump, as lines and as
JSON; diff shows the values that differ as the form shows them."""
import json
import os
import stat
import struct
import subprocess
import unittest

import dimscript
from dimscript import DIMTOOL, FORM, dim_dat, field, go, main, make_dir, run

STATUS = FORM["status_cell"]
EXIT = go(*field("Exit")["cursor"]) + "key Space\n"
FILE = go(*field("File")["cursor"])
BLOCKS = "ARROW1 ARROW2\nDOT tick\n\tA]B OPEN30\n"
FILES = {"blk.dat": BLOCKS}
DEFAULT_INTS = [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 1, 0, 0]
DEFAULT_REALS = [0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0, 0, 0, 0, 1, 1, 25.4, 0, 0.2]


def dimtool(*args, cwd=None):
    return subprocess.run([DIMTOOL, *args], capture_output=True, text=True, cwd=cwd)


def typed(label, text):
    """The editor's keys that type text into the field of that label."""
    return go(*field(label)["cursor"]) + "key Space\n" + ("type %s\n" % text if text else "") + "key Enter\n"


def toggled(label):
    return go(*field(label)["cursor"]) + "key Space\n"


def rzf_bytes(ints=DEFAULT_INTS, reals=DEFAULT_REALS, post=b".", apost=b"."):
    return struct.pack("<21h17d", *ints, *reals) + post + b"\n" + apost + b"\n"


def folder(files):
    """A new folder holding files {name: str or bytes}."""
    directory = make_dir("dimtool-edit-")
    for name, content in files.items():
        with open(os.path.join(directory, name), "wb" if isinstance(content, bytes) else "w") as f:
            f.write(content)
    return directory


def read(directory, name):
    with open(os.path.join(directory, name), "rb") as f:
        return f.read()


# A dim.dat whose values the form changes when it shows them: UNIT PREC 12
# becomes 8, BASEANGLE 7 radians is brought into one turn, a text without its
# "." keeps no line feed.
ODD = dim_dat(ints={17: 12, 18: 3, 6: 1}, reals={15: 7.0, 3: -0.5}, texts={0: "mm", 2: "ARROW1"})

# Edits that the editor takes: the file it writes after the keys, and the
# file dimtool set writes for the same values, are the same bytes. Each case:
# what it shows, the dim.dat it starts from, the NAME=VALUE words, the keys.
ACCEPTED = [
    ("TOL on turns LIM off", dim_dat(ints={6: 1}), ["TOL=on"], toggled("TOL")),
    ("LIM on turns TOL off", dim_dat(ints={5: 1}), ["LIM=ON"], toggled("LIM")),
    ("TOL off leaves LIM", dim_dat(ints={5: 1}), ["TOL=off"], toggled("TOL")),
    ("a switch already on stays as it is", dim_dat(ints={13: 5}), ["SAH=on", "TOH=on"], ""),
    ("a switch of 5 turned off, another on", dim_dat(ints={13: 5}), ["SAH=off", "SE1=on", "TIH=off"],
     toggled("SAH") + toggled("SE1") + toggled("TIH")),
    ("CLOCKWISE as yes and as off", None, ["CLOCKWISE=yes"], toggled("CLOCKWISE")),
    ("CLOCKWISE off", dim_dat(ints={20: 1}), ["clockwise=off"], toggled("CLOCKWISE")),
    ("the integers within their ranges", None,
     ["SYS UNITS=3", "UNIT PREC=2", "ALTD PREC=0", "ZIN=12", "ZIN=07"],
     typed("SYS UNITS", "3") + typed("UNIT PREC", "2") + typed("ALTD PREC", "0") + typed("ZIN", "12")
     + typed("ZIN", "07")),
    ("scientific units", None, ["SYS UNITS=1", "ASZ=1.5E-1", "TSZ=-0"],
     typed("SYS UNITS", "1") + typed("ASZ", "1.5E-1") + typed("TSZ", "-0")),
    ("decimal units", None, ["TXT=0.25", "CEN=-2", "DLE=+.5"],
     typed("TXT", "0.25") + typed("CEN", "-2") + typed("DLE", "+.5")),
    ("engineering units", None, ["SYS UNITS=3", "DLI=2'3.5", "EXO=15.5\"", "TVP=-2'"],
     typed("SYS UNITS", "3") + typed("DLI", "2'3.5") + typed("EXO", "15.5\"") + typed("TVP", "-2'")),
    ("architectural units", None, ["SYS UNITS=4", "EXE=1'3-1/2\"", "TP=2'3/4", "TM=-15-1/2", "RND=1/1024"],
     typed("SYS UNITS", "4") + typed("EXE", "1'3-1/2\"") + typed("TP", "2'3/4") + typed("TM", "-15-1/2")
     + typed("RND", "1/1024")),
    ("fractional units", None, ["SYS UNITS=5", "ASZ=3/16", "STYLE HT=0"],
     typed("SYS UNITS", "5") + typed("ASZ", "3/16") + typed("STYLE HT", "0")),
    ("the factors, and the form shown again after each", ODD, ["SCALE=2.5", "LFAC=1e-3", "ALTF=25.4"],
     typed("SCALE", "2.5") + typed("LFAC", "1e-3") + typed("ALTF", "25.4")),
    ("a value from a file outside its range entered again", dim_dat(reals={0: -1.0}), ["ASZ=-1", "TSZ=.5"],
     typed("ASZ", "-1") + typed("TSZ", ".5")),
    ("decimal degrees", None, ["BASEANGLE=-90", "ANGL PREC=4"], typed("BASEANGLE", "-90") + typed("ANGL PREC", "4")),
    ("degrees, minutes and seconds", None, ["SYS ANGLE=2", "ANGL PREC=6", "BASEANGLE=45d30'15.5\""],
     typed("SYS ANGLE", "2") + typed("ANGL PREC", "6") + typed("BASEANGLE", "45d30'15.5\"")),
    ("grads, and decimal degrees after <<", None, ["SYS ANGLE=3", "BASEANGLE=50", "BASEANGLE=<<90"],
     typed("SYS ANGLE", "3") + typed("BASEANGLE", "50") + typed("BASEANGLE", "<<90")),
    ("radians", None, ["SYS ANGLE=4", "BASEANGLE=7"], typed("SYS ANGLE", "4") + typed("BASEANGLE", "7")),
    ("surveyor's units", None, ["SYS ANGLE=5", "BASEANGLE=n45d30'e", "CLOCKWISE=on"],
     typed("SYS ANGLE", "5") + typed("BASEANGLE", "n45d30'e") + toggled("CLOCKWISE")),
    ("a new angle system shows the angle again", ODD, ["SYS ANGLE=2"], typed("SYS ANGLE", "2")),
    ("the suffixes as typed", None, ["POST=mm", "APOST=dot", "POST= in.", "APOST=."],
     typed("POST", "mm") + typed("APOST", "dot") + typed("POST", " in.") + typed("APOST", ".")),
    ("block names of blk.dat, in upper case", None, ["BLK=arrow1", "BLK1=dot", "BLK2=a]b", "BLK=Tick"],
     typed("BLK", "arrow1") + typed("BLK1", "dot") + typed("BLK2", "a]b") + typed("BLK", "Tick")),
    ("the special block names without blk.dat's words", None, ["BLK=.", "BLK1=DoT"],
     typed("BLK", ".") + typed("BLK1", "DoT")),
    ("state dump names and labels in any case", None, ["reals[0]=0.25", "INTS[5]=on", "sys units=4", "Texts[1]=x"],
     typed("ASZ", "0.25") + toggled("TOL") + typed("SYS UNITS", "4") + typed("APOST", "x")),
]

# Values that the entries refuse: dimtool says which field and the status
# word, exits with 1 and writes nothing; the editor shows that word at the
# status cell after the same keys (dumped at the pause where the word stands
# only then).
REFUSED = [
    ("ASZ=1'2", "*SYNTAX*", typed("ASZ", "1'2")),
    ("ASZ=1e100", " *RANGE*", typed("ASZ", "1e100")),
    ("ASZ=-1", " *RANGE*", typed("ASZ", "-1")),
    ("TXT=0", " *RANGE*", typed("TXT", "0")),
    ("SCALE=0", " *RANGE*", typed("SCALE", "0")),
    ("STYLE HT=-0.5", " *RANGE*", typed("STYLE HT", "-0.5")),
    ("SYS UNITS=6", " *RANGE*", typed("SYS UNITS", "6")),
    ("SYS ANGLE=0", " *RANGE*", typed("SYS ANGLE", "0")),
    ("UNIT PREC=x", " *RANGE*", typed("UNIT PREC", "x")),
    ("ZIN=16", " *RANGE*", typed("ZIN", "16")),
    ("ZIN=", " *RANGE*", typed("ZIN", "")),
    # More characters than the field's cells: the editor says so at the
    # first one too many.
    ("SYS UNITS=12", "*SYNTAX*", go(*field("SYS UNITS")["cursor"]) + "key Space\ntype 12\n"),
    ("BASEANGLE=45d", "*SYNTAX*", typed("BASEANGLE", "45d")),
    ("POST=", " *ERROR*", typed("POST", "")),
    ("BLK=", " *ERROR*", typed("BLK", "")),
    ("BLK=A-B", "*SYNTAX*", go(*field("BLK")["cursor"]) + "key Space\ntype A-B\nat-pause text t.txt\nkey Enter\n"),
    ("BLK1=ARROW", " *ERROR*", typed("BLK1", "ARROW")),
]


class Set(unittest.TestCase):
    def editor_file(self, start, script, files=FILES):
        """dimout.dat as the editor writes it on EXIT after the keys."""
        r = run(script + EXIT, dim_dat=start, files=files)
        self.assertEqual(0, r.returncode, r.stderr)
        return r.file("dimout.dat")

    def test_set_writes_what_the_editor_writes_after_the_same_keys(self):
        for what, start, words, keys in ACCEPTED:
            start = start or dimscript.DEFAULT_DIM_DAT
            with self.subTest(what):
                expected = self.editor_file(start, keys)
                if keys:
                    self.assertNotEqual(self.editor_file(start, ""), expected, "the keys change something")
                work = folder(dict(FILES, **{"dim.dat": start}))
                p = dimtool("set", "dim.dat", *words, "--out", "out.dat", cwd=work)
                self.assertEqual((0, "", ""), (p.returncode, p.stdout, p.stderr), words)
                self.assertEqual(expected.decode(), read(work, "out.dat").decode(), words)
                # In place, FILE itself is written.
                p = dimtool("set", "dim.dat", *words, cwd=work)
                self.assertEqual(0, p.returncode, p.stderr)
                self.assertEqual(expected, read(work, "dim.dat"), words)

    def test_a_settings_file_stays_one(self):
        start = rzf_bytes(ints=DEFAULT_INTS[:17] + [12, 2, 9, 0], reals=DEFAULT_REALS[:15] + [7.0, 0.2],
                          post=b"mm", apost=b"in") + b"\x1a"
        words = ["SYS UNITS=4", "ASZ=1'3-1/2\"", "TOL=on", "BASEANGLE=30d", "POST=cm", "ANGL PREC=3"]
        keys = (typed("SYS UNITS", "4") + typed("ASZ", "1'3-1/2\"") + toggled("TOL") + typed("BASEANGLE", "30d")
                + typed("POST", "cm") + typed("ANGL PREC", "3"))
        script = (FILE + "key Space\nkey R\ntype START\nkey Enter\n" + keys
                  + FILE + "key Space\nkey S\ntype END\nkey Enter\n")
        r = run(script, files={"START.RZF": start})
        self.assertEqual(0, r.returncode, r.stderr)
        expected = r.file("END.RZF")
        work = folder({"START.RZF": start})
        p = dimtool("set", "START.RZF", *words, "--out", "out.rzf", cwd=work)
        self.assertEqual((0, ""), (p.returncode, p.stderr))
        self.assertEqual(expected, read(work, "out.rzf"))
        self.assertEqual(start, read(work, "START.RZF"), "FILE is left as it was")
        # A settings file has no block names to set.
        p = dimtool("set", "START.RZF", "BLK=DOT", cwd=work)
        self.assertEqual(1, p.returncode)
        self.assertIn("BLK", p.stderr.splitlines()[0])
        self.assertIn(" *ERROR*", p.stderr)

    def test_refused_values_name_the_field_and_the_status_word_and_write_nothing(self):
        for words, word, keys in REFUSED:
            label = words.partition("=")[0]
            with self.subTest(words):
                r = run(keys + ("" if "at-pause" in keys else "text t.txt\n"), files=FILES)
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertEqual(word, r.screen("t.txt").at(STATUS[0], STATUS[1], len(word)), "the editor")
                work = folder(dict(FILES, **{"dim.dat": dimscript.DEFAULT_DIM_DAT}))
                p = dimtool("set", "dim.dat", "TOL=on", words, "--out", "out.dat", cwd=work)
                self.assertEqual((1, ""), (p.returncode, p.stdout))
                first = p.stderr.splitlines()[0]
                self.assertTrue(first.startswith("dimtool set: %s: " % label), first)
                self.assertIn(word, first)
                self.assertEqual(["blk.dat", "dim.dat"], sorted(os.listdir(work)), "nothing written")
                self.assertEqual(dimscript.DEFAULT_DIM_DAT, read(work, "dim.dat").decode())

    def test_values_no_entry_can_take(self):
        work = folder(dict(FILES, **{"dim.dat": dimscript.DEFAULT_DIM_DAT}))
        for words, word in (("TOL=maybe", "*SYNTAX*"), ("CLOCKWISE=1", "*SYNTAX*"),
                            ("POST=a\tb", "*SYNTAX*"), ("POST=°", "*SYNTAX*"),
                            ("POST=" + "x" * 16, "*SYNTAX*"), ("BLK=" + "A" * 32, "*SYNTAX*")):
            p = dimtool("set", "dim.dat", words, cwd=work)
            self.assertEqual(1, p.returncode, words)
            self.assertIn(": %s: " % word, p.stderr, words)
            self.assertNotIn("\t", p.stderr, "control characters are escaped")
        # The block names are looked up in the blk.dat beside FILE.
        os.mkdir(os.path.join(work, "sub"))
        with open(os.path.join(work, "sub", "dim.dat"), "w") as f:
            f.write(dimscript.DEFAULT_DIM_DAT)
        p = dimtool("set", "sub/dim.dat", "BLK=ARROW1", cwd=work)
        self.assertEqual(1, p.returncode)
        self.assertIn("sub/blk.dat", p.stderr)
        self.assertEqual(0, dimtool("set", os.path.join(work, "dim.dat"), "BLK=ARROW1").returncode)
        self.assertEqual(["blk.dat", "dim.dat", "sub"], sorted(os.listdir(work)))

    def test_usage_and_trouble(self):
        work = folder(dict(FILES, **{"dim.dat": dimscript.DEFAULT_DIM_DAT, "bad.dat": "1\n2\nx\n"}))
        for args in (["set"], ["set", "dim.dat"], ["set", "dim.dat", "ASZ"], ["set", "dim.dat", "NOPE=1"],
                     ["set", "dim.dat", "Exit=1"], ["set", "dim.dat", "ASZ=1", "--out"],
                     ["set", "dim.dat", "ASZ=1", "--bogus"], ["show"], ["show", "a", "b"], ["show", "--xml", "a"],
                     ["diff", "dim.dat"], ["diff", "a", "b", "c"]):
            p = dimtool(*args, cwd=work)
            self.assertEqual(2, p.returncode, args)
            self.assertIn("usage: dimtool %s" % args[0], p.stderr, args)
        for args, status in ((["set", "missing.dat", "ASZ=1"], 1), (["set", "bad.dat", "ASZ=1"], 1),
                             (["show", "bad.dat"], 1), (["show", "."], 1), (["diff", "dim.dat", "bad.dat"], 2),
                             (["diff", "missing.dat", "dim.dat"], 2)):
            p = dimtool(*args, cwd=work)
            self.assertEqual((status, ""), (p.returncode, p.stdout), args)
            self.assertTrue(p.stderr.startswith("dimtool %s: " % args[0]), (args, p.stderr))
        self.assertIn("damaged at item 3", dimtool("show", "bad.dat", cwd=work).stderr)
        # OUT must be a regular file or a new one; a FIFO stays a FIFO.
        os.mkfifo(os.path.join(work, "fifo"))
        p = dimtool("set", "dim.dat", "ASZ=1", "--out", "fifo", cwd=work)
        self.assertEqual(1, p.returncode)
        self.assertTrue(stat.S_ISFIFO(os.stat(os.path.join(work, "fifo")).st_mode))


def state_values(state):
    """The variable set of a state dump, without the cursor."""
    return {name: value for name, value in state.items() if name.startswith(("ints", "reals", "texts"))}


class Show(unittest.TestCase):
    def check_show(self, files, state):
        """show, show --json and show --labels of the one file of files agree
        with the editor's state dump after it has read that file."""
        name = next(iter(files))
        work = folder(files)
        plain = dimtool("show", name, cwd=work)
        self.assertEqual((0, ""), (plain.returncode, plain.stderr))
        self.assertEqual(["%s=%s" % item for item in state.items()], plain.stdout.splitlines())
        p = dimtool("show", "--json", name, cwd=work)
        self.assertEqual((0, ""), (p.returncode, p.stderr))
        shown = json.loads(p.stdout)
        self.assertEqual(list(state), list(shown))
        # Each member on a line of its own, its number written as the dump
        # writes it (%.17g), a real that is no number as that text.
        members = [line.strip().rstrip(",") for line in p.stdout.splitlines()[1:-1]]
        for (key, text), member in zip(state.items(), members):
            value = shown[key]
            if key.startswith("texts"):
                self.assertEqual(json.loads(text), value, key)
                self.assertEqual('"%s": %s' % (key, text), member)
            elif isinstance(value, str):
                self.assertEqual(text, value, key)
                self.assertIn("n", text, key)
            else:
                self.assertEqual(float(text), value, key)
                self.assertEqual('"%s": %s' % (key, text), member)
        labels = json.loads(dimtool("show", "--json", "--labels", name, cwd=work).stdout)
        self.assertEqual(list(shown.values()), list(labels.values()))
        self.assertEqual(["SE1", "SE2", "TIH"], list(labels)[:3])
        self.assertEqual(["SYS UNITS", "UNIT PREC", "SYS ANGLE"], list(labels)[16:19])
        lines = [line.partition("=") for line in dimtool("show", "--labels", name, cwd=work).stdout.splitlines()]
        self.assertEqual(list(labels), [label for label, _, _ in lines])
        self.assertEqual(list(state.values()), [value for _, _, value in lines])

    def test_show_gives_the_editors_state_of_a_dim_dat(self):
        odd_texts = dim_dat(texts={0: 'say "x"', 1: "back\\slash.", 3: "Ç1"})
        for start in (dimscript.DEFAULT_DIM_DAT, ODD, odd_texts,
                      dim_dat(reals={4: float("nan"), 5: float("inf"), 6: -0.0}, ints={18: 4})):
            with self.subTest(start=start):
                r = run("state s.st\n" + EXIT, dim_dat=start)
                self.check_show({"dim.dat": start}, state_values(r.state("s.st")))
                # dimout.dat is the same text, which the editor reads again.
                dimout = r.file("dimout.dat")
                again = run("state s.st\n", dim_dat=None, files={"dim.dat": dimout})
                self.check_show({"dimout.dat": dimout}, state_values(again.state("s.st")))

    def test_show_gives_the_editors_state_of_a_settings_file(self):
        start = rzf_bytes(ints=DEFAULT_INTS[:17] + [12, 5, 0, 0], reals=DEFAULT_REALS[:15] + [-1.0, 0.2],
                          post="µm".encode("cp437"), apost=b"")
        r = run(FILE + "key Space\nkey R\ntype MINE\nkey Enter\nstate s.st\n", files={"MINE.RZF": start})
        state = {k: v for k, v in state_values(r.state("s.st")).items() if k not in ("texts[2]", "texts[3]", "texts[4]")}
        self.check_show({"MINE.RZF": start}, state)


class Diff(unittest.TestCase):
    def test_a_file_against_itself(self):
        work = folder({"dim.dat": ODD, "MINE.RZF": rzf_bytes()})
        for name in ("dim.dat", "MINE.RZF"):
            p = dimtool("diff", name, name, cwd=work)
            self.assertEqual((0, "", ""), (p.returncode, p.stdout, p.stderr), name)

    def test_the_values_that_differ_as_the_form_shows_them(self):
        a = dim_dat(ints={16: 4, 5: 1}, texts={0: "mm"})
        b = dim_dat(ints={16: 4, 18: 1}, reals={0: 0.25, 15: 0.5}, texts={0: "mm", 3: "ARROW1"})
        work = folder({"a.dat": a, "b.dat": b})
        p = dimtool("diff", "a.dat", "b.dat", cwd=work)
        self.assertEqual((1, ""), (p.returncode, p.stderr))
        lines = [line.split("\t") for line in p.stdout.splitlines()]
        self.assertEqual(["TOL", "SYS ANGLE", "ASZ", "BASEANGLE", "BLK1"], [line[0] for line in lines])
        # Each value as the form of that file shows it.
        for name, text in (("a.dat", a), ("b.dat", b)):
            screen = dimscript.fresh(3, 8, dat=text)
            column = 1 if name == "a.dat" else 2
            for line in lines:
                f = field(line[0])
                self.assertEqual(screen.at(f["value"][0], f["value"][1], f["width"]).rstrip(), line[column],
                                 (name, line[0]))
        # A settings file against a dim.dat: the block names do not count.
        with open(os.path.join(work, "A.RZF"), "wb") as f:
            f.write(rzf_bytes(post=b"mm"))
        p = dimtool("diff", "A.RZF", "b.dat", cwd=work)
        self.assertEqual(["SYS UNITS", "SYS ANGLE", "ASZ", "BASEANGLE"], [l.split("\t")[0] for l in p.stdout.splitlines()])
        # Values that the form shows alike are shown in full.
        work = folder({"a.dat": dim_dat(reals={0: 0.18}), "b.dat": dim_dat(reals={0: 0.18000001}),
                       "c.dat": dim_dat(texts={0: "x" * 20}), "d.dat": dim_dat(texts={0: "x" * 21})})
        self.assertEqual("ASZ\t0.17999999999999999\t0.18000000999999999\n",
                         dimtool("diff", "a.dat", "b.dat", cwd=work).stdout)
        self.assertEqual('POST\t"%s"\t"%s"\n' % ("x" * 20, "x" * 21), dimtool("diff", "c.dat", "d.dat", cwd=work).stdout)


if __name__ == "__main__":
    main()
