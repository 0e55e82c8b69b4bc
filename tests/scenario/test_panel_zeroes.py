"""The Zeroes panel: ZIN over the whole box, the entry with its range up to
its top of 15, the redraw of every distance and of the samples after a new
code, a code from the file outside 0 to 15, and the explanation on F1."""
from dimscript import BLANK_ROW, ScreenCase, dim_dat, enter, fresh, go, help_row, main, run
from fields import help_line

HELP_LINE = help_line("ZIN")

EXPLANATION = [
    ("3", "dim∙ZIN  0,1,2,3 are used in ARCHITECTURAL modes"),
    ("3", "         if value is > 3 then the remainder of ZIN/4 is used"),
    ("3", "dim∙ZIN  (0..3),(4..7),(8..11),(12..15) are used for"),
    ("3", "         DECIMAL and ENGINEERING modes"),
    ("4", "dim∙dat  Displays Size∙Distance dimvars & STYLE HT as"),
    ("4", "         DIMENSIONING TEXT appears on a real drawing."),
]

ZIN, SYS_UNITS, UNIT_PREC = 15, 16, 17


class ZeroesPanel(ScreenCase):
    def assert_zin_bar(self, screen, what):
        # "▐███▌" XOR-drawn over columns 69 to 73 of row 8, over " ZIN ".
        self.assert_bar(screen, 69, 8, " ZIN ", what)

    def test_the_whole_box_is_the_field(self):
        # The mouse on the rule and on the samples of the box (rows 9 to 11)
        # keeps the panel on ZIN, whose entry opens from there. (The bar and
        # help line of ZIN itself are in test_panel_skeleton.py.)
        cells = [(75, 9), (74, 10), (78, 11)]
        script = "".join(go(*cell) + "text c%d.txt\n" % k for k, cell in enumerate(cells))
        script += "key Space\ntype 1\nkey Enter\nstate s.txt\n"
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for k, cell in enumerate(cells):
            s = r.screen("c%d.txt" % k)
            self.assert_zin_bar(s, cell)
            self.assertEqual(help_row(HELP_LINE), s.row(3), cell)
            self.assert_cells(s, 5, 3, HELP_LINE, "3", cell)
            for row in (1, 2, 4, 5, 6):
                self.assertEqual(BLANK_ROW, s.row(row), cell)
        self.assertEqual("1", r.state("s.txt")["ints[15]"])

    def test_new_code_redraws_every_distance(self):
        # (SYS UNITS, UNIT PREC, loaded sizes {slot: value}, typed ZIN,
        # cells to see {(column, row): text}). Afterwards the form stands
        # exactly as a start with the new code shows it.
        cases = [
            (2, 2, {0: 0.5, 1: 3.0}, "12", {(20, 8): ".5", (20, 9): "3", (52, 11): ".2", (20, 21): "1"}),
            (2, 2, {0: 0.5, 1: 3.0}, "4", {(20, 8): ".50", (20, 9): "3.00"}),
            (4, 4, {0: 0.0, 1: 24.0}, "3", {(20, 8): '0"', (20, 9): "2'-0\""}),
            (4, 4, {0: 0.0, 1: 24.0}, "7", {(20, 8): '0"', (20, 9): "2'-0\""}),  # 7 acts as 3
            (4, 4, {0: 0.0, 1: 24.0}, "2", {(20, 8): "0'", (20, 9): "2'"}),
            (3, 2, {1: 24.5}, "12", {(20, 9): "2'-.5\""}),
        ]
        for units, prec, sizes, typed, cells in cases:
            what = "SYS UNITS %d, ZIN %s" % (units, typed)
            loaded = dim_dat(ints={SYS_UNITS: units, UNIT_PREC: prec}, reals=sizes)
            before = run(go(71, 8) + "text t.txt\n", dim_dat=loaded)
            r = run(enter(71, 8, typed) + "text t.txt\nstate s.txt\n", dim_dat=loaded)
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(typed, r.state("s.txt")["ints[15]"], what)
            s = r.screen("t.txt")
            after = dim_dat(ints={SYS_UNITS: units, UNIT_PREC: prec, ZIN: int(typed)}, reals=sizes)
            self.assert_same_screen(fresh(71, 8, after), s, what)
            for (column, row), text in cells.items():
                width = 16 if column == 52 else 19
                self.assert_cells(s, column, row, text.ljust(width), "4", what)
            self.assert_cells(s, 75, 8, typed.rjust(2), "4", what)
            self.assertEqual("*SELECT*", s.at(2, 23, 8), what)
            # The first row of samples tells ZIN 0 from the new code in the
            # decimal notations.
            if units != 4:
                self.assertNotEqual(before.screen("t.txt").row(10), s.row(10), what)

    def test_zin_takes_the_top_of_its_range(self):
        # 15 is the last code of 0 to 15: taken, shown in two cells, and the
        # distances redrawn as a start with ZIN 15 shows them.
        r = run(go(71, 8) + "key Space\ntype 15\nkey Enter\ntext t.txt\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("15", r.state("s.txt")["ints[15]"])
        s = r.screen("t.txt")
        self.assert_cells(s, 75, 8, "15", "4")
        self.assert_cells(s, 2, 23, "*SELECT*", "3")
        self.assert_cells(s, 20, 8, ".18".ljust(19), "4")
        self.assert_cells(s, 52, 11, ".2".ljust(16), "4")
        self.assert_same_screen(fresh(71, 8, dim_dat(ints={ZIN: 15})), s, "ZIN 15 typed")

    def test_refused_code_keeps_its_value(self):
        for typed in ["16", "99", "", "-1", "1a", " 5"]:
            what = "ZIN %r" % typed
            r = run(enter(71, 8, typed) + "text t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={ZIN: 12}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("12", r.state("s.txt")["ints[15]"], what)
            s = r.screen("t.txt")
            self.assert_cells(s, 2, 23, " *RANGE*", "4", what)
            self.assert_same_screen(fresh(71, 8, dim_dat(ints={ZIN: 12})), s, what, skip=[(2, 23, 8)])

    def test_code_from_the_file_outside_the_range(self):
        # A refused entry keeps the code of the file, which then becomes 0:
        # " 0" in colour 3, " *RANGE*", and the form redrawn for ZIN 0. A code
        # printed back over more cells than the field leaves the frame whole.
        sizes = {0: 0.5, 1: 3.0}
        for loaded, typed in [(20, ""), (20, "20"), (20, "16"), (-1, "x"), (-1000, ""), (-32768, "")]:
            what = "ZIN %d from the file, %r typed" % (loaded, typed)
            r = run(enter(71, 8, typed) + "text t.txt\nstate s.txt\n",
                    dim_dat=dim_dat(ints={ZIN: loaded, UNIT_PREC: 2}, reals=sizes))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("0", r.state("s.txt")["ints[15]"], what)
            s = r.screen("t.txt")
            self.assert_cells(s, 75, 8, " 0", "3", what)
            self.assert_cells(s, 2, 23, " *RANGE*", "4", what)
            self.assertEqual("  │", s.at(77, 8, 3), what)
            self.assert_cells(s, 20, 8, "0.50".ljust(19), "4", what)
            self.assert_same_screen(fresh(71, 8, dim_dat(ints={ZIN: 0, UNIT_PREC: 2}, reals=sizes)), s, what,
                                    skip=[(2, 23, 8), (75, 8, 2)])
        # A code in the range replaces one outside it as any other does.
        r = run(enter(71, 8, "5") + "state s.txt\ntext t.txt\n", dim_dat=dim_dat(ints={ZIN: 20}))
        self.assertEqual("5", r.state("s.txt")["ints[15]"])
        self.assert_cells(r.screen("t.txt"), 75, 8, " 5", "4")

    def test_explanation(self):
        script = go(71, 8) + "key F1\ntext f1.txt\nstate f1.st\n" + go(72, 12) + "text away.txt\nstate away.st\n"
        script += go(71, 8) + "key F1\nkey Space\ntype 3\nkey Enter\ntext entry.txt\nstate entry.st\n"
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("f1.txt")
        self.assertEqual("2", r.state("f1.st")["help_state"])
        for i, (colour, line) in enumerate(EXPLANATION):
            self.assertEqual(help_row(line), s.row(1 + i))
            self.assert_cells(s, 5, 1 + i, line, colour, "row %d" % (1 + i))
        self.assert_zin_bar(s, "explanation")
        # Leaving the box, or an entry, clears the help area.
        for name in ("away", "entry"):
            s = r.screen(name + ".txt")
            self.assertEqual("0", r.state(name + ".st")["help_state"], name)
            for row in (1, 2, 4, 5, 6):
                self.assertEqual(BLANK_ROW, s.row(row), name)
        self.assertEqual(BLANK_ROW, r.screen("away.txt").row(3))
        # After the entry the panel runs again and shows its help line.
        self.assertEqual(help_row(HELP_LINE), r.screen("entry.txt").row(3))
        self.assertEqual("3", r.state("entry.st")["ints[15]"])


if __name__ == "__main__":
    main()
