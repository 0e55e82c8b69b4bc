"""The Option panel: bars and help texts, Help, Exit handing the values back
in dimout.dat (and what happens when it cannot be written), Quit and Esc
writing nothing, and the File menu: saving, reading back, damaged files,
illegal names, the PATH search, the directory listing; dimtool rzf."""
import os
import struct
import subprocess
import unittest

import dimscript
from dimscript import BLANK_ROW, ScreenCase, dim_dat, go, main, run

BAR_CELLS = {13: "  Exit    ", 14: "  Help    ", 15: "  File    ", 16: "  Quit    "}  # columns 69 to 78
HELP_TEXT = [
    "EXIT                  EXIT and make changes                     ",
    "         Hilite       ∙  ← → ↑ ↓      Mouse  Summa",
    "         Edit/Toggle  ∙  [spc] L  1   ┌─┴─┐  ┌(+)┐",
    "HELP     End Edit     ∙  ◄─┘   R  2   │▒ ▒│  │ 1 │             ",
    "         Clear field  ∙  Esc          │L R│  │2 ♦│",
    "         Backspace    ∙  ◄-           │   │  │ ♦ │",
    "         Graphic Help ∙  F1           ╘═══╛  ╘═══╛",
    "FILE                  Retrieve or Save RZF FILES                ",
    "QUIT                  QUIT, cancel changes and return           ",
]
MENU = "Directory of xxx.RZF   Read in xxx.RZF   Save to xxx.RZF"
CLOCKWISE = 20
EXIT, HELP, FILE, QUIT = "go 70 13\n", "go 70 14\n", "go 70 15\n", "go 70 16\n"


def script_of(text):
    """Lets a script say "go C R" for a mouse move onto cell (C, R)."""
    out = []
    for line in text.splitlines():
        if line.startswith("go "):
            _, c, r = line.split()
            out.append(go(int(c), int(r)).rstrip("\n"))
        else:
            out.append(line)
    return "\n".join(out) + "\n"


def play(text, files=None, keep=None, **kw):
    """Plays text in a new folder (or keep) holding files, whose names may
    hold folders."""
    directory = keep or dimscript.make_dir()
    for name in files or {}:
        os.makedirs(os.path.dirname(os.path.join(directory, name)), exist_ok=True)
    return run(script_of(text), files=files, keep=directory, **kw)


def dialog(text):
    """Row 3 from column 5, 56 cells."""
    return text.ljust(56)


def values_of(state):
    """The saved part of a state dump: integers, reals, POST and APOST."""
    return [state["ints[%d]" % i] for i in range(21)] + [state["reals[%d]" % i] for i in range(17)] + \
        [state["texts[0]"], state["texts[1]"]]


def whole_set(state):
    return values_of(state) + [state["texts[%d]" % i] for i in range(2, 5)]


def rzf_bytes(ints, reals, post=b".", apost=b"."):
    return struct.pack("<21h17d", *ints, *reals) + post + b"\n" + apost + b"\n"


DEFAULT_INTS = [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 1, 0, 0]  # SYS ANGLE counted from 1
DEFAULT_REALS = [0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0, 0, 0, 0, 1, 1, 25.4, 0, 0.2]


def rzf(*args):
    return subprocess.run([dimscript.DIMTOOL, "rzf", *args], capture_output=True, text=True)


class OptionPanel(ScreenCase):
    def test_bars_and_help_texts(self):
        r = play("key Left Down\ntext exit.txt\nkey Down\ntext help.txt\nstate help.st\nkey Space\ntext help2.txt\n"
                 "key Down\ntext file.txt\nkey Down\ntext quit.txt\nkey Up Up\ntext back.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        shots = {13: "exit.txt", 14: "help.txt", 15: "file.txt", 16: "quit.txt"}
        for row, name in shots.items():
            s = r.screen(name)
            self.assert_bar(s, 69, row, BAR_CELLS[row], name)
            if row > 13:
                self.assertEqual(BAR_CELLS[row - 1], s.at(69, row - 1, 10), name)
        for name, line in (("exit.txt", 0), ("file.txt", 7), ("quit.txt", 8)):
            s = r.screen(name)
            self.assertEqual(HELP_TEXT[line], s.at(5, 3, 64), name)
            self.assertEqual({"3"}, {f for ch, f in zip(HELP_TEXT[line], s.colours(5, 3, 64)[0]) if ch != " "})
        # Help: six lines on rows 1 to 6; Space does nothing.
        for name in ("help.txt", "help2.txt"):
            s = r.screen(name)
            for k in range(1, 7):
                self.assertEqual(HELP_TEXT[k], s.at(5, k, len(HELP_TEXT[k])), (name, k))
                self.assertEqual(" " * (74 - len(HELP_TEXT[k])), s.at(5 + len(HELP_TEXT[k]), k, 74 - len(HELP_TEXT[k])))
        self.assertEqual("*SELECT*", r.screen("help2.txt").at(2, 23, 8))
        # Leaving Help blanks the help area; File shows its line on row 3.
        s = r.screen("file.txt")
        for row in (1, 2, 4, 5, 6):
            self.assertEqual(BLANK_ROW, s.row(row))
        self.assertEqual(HELP_TEXT[1], r.screen("back.txt").at(5, 1, 50))

    def test_f1_has_no_effect(self):
        r = play(EXIT + "key F1\nstate a.st\ntext a.txt\nkey Down\nstate b.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(HELP_TEXT[0], r.screen("a.txt").at(5, 3, 64))
        self.assertEqual("0", r.state("b.st")["help_state"])

    def test_quit_and_esc_write_nothing(self):
        for way in (QUIT + "key Space\n", QUIT + "click left\n", "key Esc\n", FILE + "key Esc\n",
                    EXIT + "key Esc\n"):
            r = play("key Space\n" + way + "state after.st\n", files={"blk.dat": "A\n"})
            self.assertEqual(0, r.returncode, (way, r.stderr))
            self.assertEqual(["blk.dat", "dim.dat", "script.txt"], sorted(os.listdir(r.dir)), way)

    def test_exit_writes_dimout_dat_that_reads_back(self):
        start = dim_dat(ints={0: 7, 15: 12, 18: 3, 20: -1}, reals={0: 0.30000000000000004, 3: -1e-300, 14: 1 / 3},
                        texts={0: "mm.", 1: ".in", 2: "ab.cd.", 3: "BLOCK ONE."})
        r = play("key Space\ngo 41 23\nkey Space\ntype dot\nkey Enter\n" + EXIT +
                 "state before.st\nkey Space\nstate never.st\n", dim_dat=start)
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertFalse(r.exists("never.st"))
        self.assertEqual(["before.st", "dim.dat", "dimout.dat", "script.txt"], sorted(os.listdir(r.dir)))
        text = r.file("dimout.dat").decode()
        lines = text.split("\n")
        self.assertEqual(44, len(lines))  # 43 items, each ended by a line feed
        self.assertEqual("", lines[43])
        self.assertEqual(["0", "0", "1", "1"], lines[0:4])  # SE1 toggled from 7 to 0
        self.assertEqual(("12", "3", "-1"), (lines[15], lines[18], lines[20]))  # SYS ANGLE counted from 0 again
        self.assertEqual(("0.30000000000000004", "-1e-300", "0.3333333333333333", "0.18"),
                         (lines[21], lines[24], lines[35], lines[23]))
        self.assertEqual(["mm.", ".in", "ab.cd.", "BLOCK ONE.", "DOT."], lines[38:43])
        before = r.state("before.st")
        again = run("state s.st\n", dim_dat=text)
        self.assertEqual(0, again.returncode, again.stderr)
        self.assertEqual(whole_set(before), whole_set(again.state("s.st")))

    def test_exit_with_the_sample_drawing(self):
        r = play(EXIT + "click left\n")
        self.assertEqual(0, r.returncode, r.stderr)
        expected = "\n".join(str(v) for v in DEFAULT_INTS[:18] + [0, 0, 0]) + "\n" + \
            "0.18\n0\n0.18\n0.09\n0.0625\n0.18\n0\n0.38\n0\n0\n0\n0\n1\n1\n25.4\n0\n0.2\n" + ".\n" * 5
        self.assertEqual(expected, r.file("dimout.dat").decode())

    def test_exit_that_cannot_write_keeps_the_form(self):
        # A folder stands where dimout.dat should go: the file cannot be
        # replaced. The form stays, a second EXIT tries again, QUIT leaves.
        directory = dimscript.make_dir()
        os.makedirs(os.path.join(directory, "dimout.dat", "inside"))
        r = play(EXIT + "key Space\ntext fail.txt\nstate fail.st\nkey Up\nkey Down\ntext left.txt\nkey Space\n"
                 "text again.txt\nkey Down Down Down Space\n", keep=directory)
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("fail.txt")
        self.assertEqual(" *ERROR*", s.at(2, 23, 8))
        self.assertTrue(s.at(5, 3, 64).startswith("dimout.dat NOT written: "), s.row(3))
        self.assertGreater(len(s.at(29, 3, 40).strip()), 3, "the reason is named")
        self.assertEqual({"4"}, set(s.colours(5, 3, 20)[0]) - {"0"})
        st = r.state("fail.st")
        self.assertEqual(("70", "13"), (st["column"], st["row"]))
        self.assertEqual(HELP_TEXT[0], r.screen("left.txt").at(5, 3, 64))
        self.assertTrue(r.screen("again.txt").at(5, 3, 64).startswith("dimout.dat NOT written: "))
        self.assertFalse([n for n in os.listdir(directory) if n.endswith(".tmp")])
        self.assertEqual(["inside"], os.listdir(os.path.join(directory, "dimout.dat")))

    @unittest.skipIf(os.geteuid() == 0, "the super-user may write into a read-only folder")
    def test_exit_in_a_read_only_folder(self):
        directory = dimscript.make_dir()
        with open(os.path.join(directory, "dim.dat"), "w") as f:
            f.write(dimscript.DEFAULT_DIM_DAT)
        with open(os.path.join(directory, "script.txt"), "w") as f:
            f.write(script_of(EXIT + "key Space\nat-pause text never.txt\nkey Down Down Down Space\n"))
        os.chmod(directory, 0o555)
        try:
            result = subprocess.run([dimscript.DIMEDIT, "--headless", "--script", "script.txt"], cwd=directory,
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(0, result.returncode, result.stderr)
            self.assertEqual(["dim.dat", "script.txt"], sorted(os.listdir(directory)))
        finally:
            os.chmod(directory, 0o755)


class FileMenu(ScreenCase):
    def test_menu_marks_the_key_letters(self):
        r = play(FILE + "key Space\ntext m.txt\nkey x\ntext after.txt\nstate after.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("m.txt")
        shown = s.at(5, 3, 56)
        fg, bg = s.colours(5, 3, 56)
        self.assertEqual(MENU, shown)
        for k in range(56):
            marked = k in (0, 23, 41)
            if MENU[k] != " ":
                self.assertEqual(("0", "3") if marked else ("3", "0"), (fg[k], bg[k]), k)
        # Any other key leaves the menu; the panel shows its help line again.
        self.assertEqual(HELP_TEXT[7], r.screen("after.txt").at(5, 3, 64))

    def test_a_mouse_button_cancels_the_menu(self):
        r = play(FILE + "key Space\nclick left\ntext t.txt\nstate t.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(HELP_TEXT[7], r.screen("t.txt").at(5, 3, 64))
        self.assertEqual("0", r.state("t.st")["button"])
        self.assertEqual(sorted(["dim.dat", "script.txt", "t.txt", "t.st"]), sorted(os.listdir(r.dir)))

    def test_save_as_abc_then_read_abc_back(self):
        # Save, change numbers, suffixes and block names, read back: the
        # numbers and suffixes return exactly, the block names stay new.
        start = dim_dat(ints={16: 4, 18: 2, 15: 3}, reals={0: 0.1 + 0.2, 16: 1e-5}, texts={0: "mm.", 1: "in."})
        r = play(FILE + "key Space\nkey S\ntext prompt.txt\ntype ABC\nkey Enter\nstate saved.st\ntext saved.txt\n"
                 "go 3 8\nkey Space\n"
                 "go 14 8\nkey Space\ntype 7\nkey Enter\n"
                 "go 41 18\nkey Space\ntype xx\nkey Enter\n"
                 "go 41 21\nkey Space\ntype dot\nkey Enter\nstate changed.st\n"
                 + FILE + "key Space\nkey r\ntext read.txt\ntype ABC\nkey Enter\nstate read.st\ntext form.txt\n",
                 dim_dat=start)
        self.assertEqual(0, r.returncode, r.stderr)
        # The prompts, with the name field over columns 20 to 27.
        for name, prompt in (("prompt.txt", "Save to file:"), ("read.txt", "Read in file:")):
            s = r.screen(name)
            self.assertEqual(dialog(prompt + "  " + "_" + "█" * 7 + ".RZF"), s.at(5, 3, 56), name)
            self.assertEqual({"3"}, set(s.colours(5, 3, 27)[0]) - {"0"}, name)
        saved, changed, back = r.state("saved.st"), r.state("changed.st"), r.state("read.st")
        self.assertNotEqual(values_of(saved), values_of(changed))
        self.assertEqual(values_of(saved), values_of(back))
        self.assertEqual('"DOT"', back["texts[2]"])
        self.assertEqual(HELP_TEXT[7], r.screen("saved.txt").at(5, 3, 64))  # no message confirms the save
        # The file itself: 180 + 2 + 2 bytes, as the layout says.
        ints = [int(saved["ints[%d]" % i]) for i in range(21)]
        reals = [float(saved["reals[%d]" % i]) for i in range(17)]
        self.assertEqual(rzf_bytes(ints, reals, b"mm", b"in"), r.file("ABC.RZF"))
        # The form shows the values read: SE1 back to off, ASZ in
        # architectural units, POST mm.
        s = r.screen("form.txt")
        self.assertEqual("off", s.at(8, 8, 3))
        self.assertEqual("mm".ljust(15), s.at(47, 18, 15))
        self.assertEqual("4 Architectural", s.at(52, 8, 15))
        # dimtool rzf prints the file as the state dump does.
        out = rzf(os.path.join(r.dir, "ABC.RZF"))
        self.assertEqual(0, out.returncode, out.stderr)
        expected = [line for line in r.file("saved.st").decode().splitlines()
                    if line.startswith(("ints", "reals", "texts[0]", "texts[1]"))]
        self.assertEqual(expected, out.stdout.splitlines())

    def test_default_texts_make_a_182_byte_file(self):
        r = play(FILE + "key Space\nkey s\ntype Set1\nkey Enter\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), r.file("Set1.RZF"))
        self.assertEqual(182, len(r.file("Set1.RZF")))

    def test_names_of_letters_and_digits_with_zero(self):
        for typed in ("SET0", "0", "A0B9", "09az"):
            r = play(FILE + "key Space\nkey S\ntype %s\nkey Enter\ntext t.txt\n" % typed)
            self.assertEqual(0, r.returncode, (typed, r.stderr))
            self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), r.file(typed + ".RZF"), typed)
            self.assertEqual(HELP_TEXT[7], r.screen("t.txt").at(5, 3, 64), typed)

    def test_illegal_names(self):
        for typed in ("A B", "A.B", "a_b", "x-1", "", " ", "ab/cd"):
            r = play(FILE + "key Space\nkey S\ntype %s\nat-pause text p.txt\nkey Enter\ntext t.txt\n" % typed)
            self.assertEqual(0, r.returncode, (typed, r.stderr))
            s = r.screen("p.txt")
            self.assertEqual(dialog("ILLEGAL CHARACTERS in filename"), s.at(5, 3, 56), typed)
            self.assertEqual({"4"}, set(s.colours(5, 3, 30)[0]) - {"0"})
            self.assertFalse([n for n in os.listdir(r.dir) if n.endswith(".RZF")], typed)
            self.assertEqual(HELP_TEXT[7], r.screen("t.txt").at(5, 3, 64))

    def test_replacing_an_existing_file(self):
        old = rzf_bytes([9] * 21, [9.0] * 17, b"old", b"old")
        # (answer, whether the file is replaced)
        for answer, replaced in (("N", False), ("n", False), ("Y", True), ("x", True), ("Space", True)):
            r = play(FILE + "key Space\nkey S\ntype OLD\nkey Enter\ntext q.txt\nkey %s\n" % answer,
                     files={"OLD.RZF": old})
            self.assertEqual(0, r.returncode, (answer, r.stderr))
            s = r.screen("q.txt")
            self.assertEqual(dialog("File already exists: Replace EXISTING file <Y/N>"), s.at(5, 3, 56), answer)
            self.assertEqual({"4"}, set(s.colours(5, 3, 48)[0]) - {"0"})
            self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS) if replaced else old, r.file("OLD.RZF"), answer)
            self.assertFalse([n for n in os.listdir(r.dir) if n.endswith(".tmp")], answer)

    def test_a_save_that_fails_is_reported(self):
        # A folder named like the file: the question is not asked (it is not
        # a settings file), the save fails and says so; nothing is left over.
        directory = dimscript.make_dir()
        os.makedirs(os.path.join(directory, "DIR.RZF", "inside"))
        r = play(FILE + "key Space\nkey S\ntype DIR\nat-pause text p.txt\nkey Enter\ntext t.txt\n", keep=directory)
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("p.txt")
        self.assertEqual(dialog("File NOT saved: the reason is shown below"), s.at(5, 3, 56))
        self.assertTrue(s.at(5, 4, 74).startswith("DIR.RZF: "), s.row(4))
        self.assertGreater(len(s.at(14, 4, 60).strip()), 3)
        self.assertEqual(" *ERROR*", s.at(2, 23, 8))
        self.assertEqual(sorted(["DIR.RZF", "dim.dat", "p.txt", "script.txt", "t.txt"]), sorted(os.listdir(directory)))

    def test_read_a_file_that_is_not_there(self):
        r = play(FILE + "key Space\nkey R\ntype NONE\nat-pause text p.txt\nkey Enter\nstate s.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("p.txt")
        self.assertEqual(dialog("File NOT found"), s.at(5, 3, 56))
        self.assertEqual({"4"}, set(s.colours(5, 3, 14)[0]) - {"0"})

    def test_files_along_path(self):
        # A file found only along PATH is not read ("File NOT found"); a save
        # of that name asks first and, answered yes, writes into the current
        # folder, leaving the one along PATH alone.
        along = dimscript.make_dir(prefix="dimedit-path-")
        other = rzf_bytes([5] * 21, [5.0] * 17)
        with open(os.path.join(along, "FAR.RZF"), "wb") as f:
            f.write(other)
        saved_path = os.environ.get("PATH", "")
        os.environ["PATH"] = along + os.pathsep + saved_path
        try:
            r = play("state before.st\n" + FILE + "key Space\nkey R\ntype FAR\nat-pause text p.txt\nkey Enter\nstate s.st\n"
                     + FILE + "key Space\nkey S\ntype FAR\nkey Enter\ntext q.txt\nkey N\n"
                     + FILE + "key Space\nkey S\ntype FAR\nkey Enter\nkey Y\n")
        finally:
            os.environ["PATH"] = saved_path
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(dialog("File NOT found"), r.screen("p.txt").at(5, 3, 56))
        self.assertEqual(whole_set(r.state("before.st")), whole_set(r.state("s.st")))
        self.assertEqual(dialog("File already exists: Replace EXISTING file <Y/N>"), r.screen("q.txt").at(5, 3, 56))
        self.assertEqual(rzf_bytes(DEFAULT_INTS, DEFAULT_REALS), r.file("FAR.RZF"))
        with open(os.path.join(along, "FAR.RZF"), "rb") as f:
            self.assertEqual(other, f.read())

    def test_read_from_a_folder_and_values_without_range_test(self):
        nan = float("nan")
        content = rzf_bytes([1] * 14 + [20, 99, 4, 2, 3, 12, 5], [nan, float("inf")] + [2.5] * 15, b"P", b"A")
        r = play(FILE + "key Space\nkey R\ntype sub/X\nkey Enter\nstate s.st\ntext t.txt\n", files={"sub/X.RZF": content})
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.st")
        # Only the form's own rule applies: precisions above 8 shown as 8.
        self.assertEqual(["1"] * 14 + ["8", "99", "4", "2", "3", "8", "5"], [st["ints[%d]" % i] for i in range(21)])
        self.assertEqual(("nan", "inf", "2.5"), (st["reals[0]"].lstrip("-"), st["reals[1]"], st["reals[16]"]))
        self.assertEqual(('"P"', '"A"'), (st["texts[0]"], st["texts[1]"]))
        s = r.screen("t.txt")
        self.assertEqual("nan", s.at(20, 8, 3))  # ASZ in architectural units, not finite
        self.assertEqual("on ", s.at(8, 8, 3))

    def test_damaged_files_are_refused_whole(self):
        fixed = struct.pack("<21h17d", *([3] * 21), *([3.5] * 17))
        # (content, the reason below the dialog line after "BAD.RZF: ")
        cases = [
            (b"", "too short: 0 of the 178 bytes of numbers"),
            (fixed[:100], "too short: 100 of the 178 bytes of numbers"),
            (fixed, "too short: no line end after POST"),
            (fixed + b"mm\nin", "too short: no line end after APOST"),
        ]
        for content, why in cases:
            r = play("state before.st\n" + FILE + "key Space\nkey R\ntype BAD\nat-pause text p.txt\nkey Enter\n"
                     "state after.st\ntext t.txt\n", files={"BAD.RZF": content})
            self.assertEqual(0, r.returncode, (why, r.stderr))
            s = r.screen("p.txt")
            self.assertEqual(dialog("File NOT read: the reason is shown below"), s.at(5, 3, 56), why)
            self.assertEqual(("BAD.RZF: " + why).ljust(74), s.at(5, 4, 74), why)
            self.assertEqual(" *ERROR*", s.at(2, 23, 8), why)
            self.assertEqual(whole_set(r.state("before.st")), whole_set(r.state("after.st")), why)
            self.assertEqual("2 Decimal", r.screen("t.txt").at(52, 8, 9))

    def test_clockwise_redrawn_after_a_settings_file_is_read(self):
        # "yes" from dim.dat, "no" from the file: the whole cell is redrawn,
        # no letter of "yes" is left.
        ints = [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 1, 0, 0]
        reals = [0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0, 0, 0, 0, 1, 1, 25.4, 0, 0.2]
        settings = struct.pack("<21h17d", *ints, *reals) + b".\n.\n"
        r = run("text before.txt\n" + go(70, 15) + "key Space\nkey R\ntype CW\nkey Enter\ntext t.txt\nstate s.txt\n",
                files={"CW.RZF": settings}, dim_dat=dim_dat(ints={CLOCKWISE: 1}))
        self.assertEqual(0, r.returncode, r.stderr)
        self.assert_cells(r.screen("before.txt"), 52, 16, "yes".ljust(16), "4")
        self.assertEqual("0", r.state("s.txt")["ints[20]"])
        self.assert_cells(r.screen("t.txt"), 52, 16, "no".ljust(16), "4")

    def test_long_text_lines_keep_sixteen_characters(self):
        content = struct.pack("<21h17d", *DEFAULT_INTS, *DEFAULT_REALS) + b"abcdefghijklmnopqrstuvwxyz\nAPOST\n"
        r = play(FILE + "key Space\nkey R\ntype LONG\nkey Enter\nstate s.st\ntext t.txt\n", files={"LONG.RZF": content})
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.st")
        self.assertEqual(('"abcdefghijklmnop"', '"APOST"'), (st["texts[0]"], st["texts[1]"]))
        self.assertEqual("abcdefghijklmno", r.screen("t.txt").at(47, 18, 15))


class Directory(unittest.TestCase):
    def listing(self, names, extra_files=None, script_tail="key Space\n"):
        files = {n: rzf_bytes(DEFAULT_INTS, DEFAULT_REALS) for n in names}
        files.update(extra_files or {})
        return play(FILE + "key Space\nkey D\ntext p1.txt\n" + script_tail, files=files)

    def test_thirty_files_make_two_pages(self):
        names = ["F%02d.RZF" % k for k in range(30, 0, -1)]  # made in reverse, listed by name
        r = self.listing(names, script_tail="key Space\ntext p2.txt\nstate p2.st\nkey Down\ntext end.txt\nstate end.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        ordered = sorted(names)
        s = r.screen("p1.txt")
        for n, name in enumerate(ordered[:29]):
            column, row = 4 + 15 * (n % 5), 1 + n // 5
            self.assertEqual(name, s.at(column, row, len(name)), n)
            self.assertEqual({"4"}, set(s.colours(column, row, len(name))[0]))
        self.assertEqual("[*MORE*]", s.at(64, 6, 8))
        self.assertEqual({"3"}, set(s.colours(64, 6, 8)[0]) - {"0"})
        s = r.screen("p2.txt")
        self.assertEqual(("│   " + ordered[29]).ljust(79) + "│", s.row(1))
        for row in range(2, 7):
            self.assertEqual(BLANK_ROW, s.row(row))
        # At the end a movement key moves the cursor: Down from File to Quit.
        st = r.state("end.st")
        self.assertEqual(("70", "16"), (st["column"], st["row"]))
        self.assertEqual(HELP_TEXT[8], r.screen("end.txt").at(5, 3, 64))
        self.assertEqual(BLANK_ROW, r.screen("end.txt").row(1))

    def test_exactly_twenty_nine_files_make_one_page(self):
        names = ["N%02d.RZF" % k for k in range(29)]
        r = self.listing(names, script_tail="state p1.st\nkey Space\ntext after.txt\nstate after.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("p1.txt")
        self.assertEqual("N28.RZF", s.at(49, 6, 7))
        self.assertEqual(" " * 8, s.at(64, 6, 8))
        self.assertNotIn("[*MORE*]", "".join(s.row(k) for k in range(1, 7)))
        # Space at the end only ends the listing; the cursor stays on File.
        st = r.state("after.st")
        self.assertEqual(("70", "15"), (st["column"], st["row"]))
        self.assertEqual(HELP_TEXT[7], r.screen("after.txt").at(5, 3, 64))

    def test_only_ordinary_settings_files_are_listed(self):
        extra = {"notes.txt": "x", "lower.rzf": b"x", ".HIDDEN.RZF": b"x", "dir.RZF/inside": "x", "B.RZF.bak": "x"}
        r = self.listing(["B.RZF", "A.RZF", "LONGERNAMEOFAFILE.RZF"], extra_files=extra)
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("p1.txt")
        # Names in any case, in byte order.
        self.assertEqual(("│   " + "A.RZF".ljust(15) + "B.RZF".ljust(15) + "LONGERNAMEOFAF " + "lower.rzf").ljust(79)
                         + "│", s.row(1))
        for row in range(2, 7):
            self.assertEqual(BLANK_ROW, s.row(row))

    def test_no_settings_file(self):
        r = play(FILE + "key Space\nat-pause text p.txt\nkey D\nkey Space\ntext t.txt\n", files={"x.txt": "x"})
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(dialog("File NOT found"), r.screen("p.txt").at(5, 3, 56))

    def test_keys_at_more_are_discarded_and_esc_at_the_end_quits(self):
        names = ["F%02d.RZF" % k for k in range(31)]
        r = self.listing(names, script_tail="burst Esc a Down\ntext p2.txt\nstate p2.st\nkey Esc\nstate never.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("p2.txt")
        self.assertEqual("F29.RZF", s.at(4, 1, 7))
        self.assertEqual("F30.RZF", s.at(19, 1, 7))
        st = r.state("p2.st")
        self.assertEqual(("70", "15"), (st["column"], st["row"]))
        self.assertFalse(r.exists("never.st"))
        self.assertFalse(r.exists("dimout.dat"))


class RzfCommand(unittest.TestCase):
    def write(self, content):
        directory = dimscript.make_dir(prefix="dimtool-rzf-")
        path = os.path.join(directory, "T.RZF")
        with open(path, "wb") as f:
            f.write(content)
        return path

    def test_prints_a_file_as_the_state_dump_does(self):
        ints = list(range(-10, 11))
        reals = [0.1, -0.0, 1e300, float("inf"), 2.0 / 3.0] + [0.5] * 12
        out = rzf(self.write(rzf_bytes(ints, reals, b'a"b\\c\xf8', b"")))
        self.assertEqual(0, out.returncode, out.stderr)
        lines = out.stdout.splitlines()
        self.assertEqual(40, len(lines))
        self.assertEqual(["ints[%d]=%d" % (i, v) for i, v in enumerate(ints)], lines[:21])
        self.assertEqual(["reals[0]=0.10000000000000001", "reals[1]=-0", "reals[2]=1.0000000000000001e+300",
                          "reals[3]=inf", "reals[4]=0.66666666666666663"], lines[21:26])
        self.assertEqual(['texts[0]="a\\"b\\\\c°"', 'texts[1]=""'], lines[38:])

    def test_files_too_short_or_too_long(self):
        fixed = struct.pack("<21h17d", *([0] * 21), *([0.0] * 17))
        for content, words in ((b"", "too short"), (fixed[:50], "too short"), (fixed + b"x\n", "too short"),
                               (fixed + b"\n\n\n", "too long")):
            path = self.write(content)
            out = rzf(path)
            self.assertEqual(1, out.returncode, words)
            self.assertEqual("", out.stdout)
            self.assertIn(words, out.stderr)
            self.assertIn(path, out.stderr)
        out = rzf("/nonexistent/X.RZF")
        self.assertEqual(1, out.returncode)
        self.assertIn("cannot open", out.stderr)
        self.assertEqual(2, rzf().returncode)
        self.assertEqual(2, rzf("a", "b").returncode)


if __name__ == "__main__":
    main()
