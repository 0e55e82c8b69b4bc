"""The Units panel: the integer entries of SYS UNITS, UNIT PREC and ALTD
PREC with their ranges as a user meets them, the redraw of every distance
after a new unit system or precision, the STYLE HT range and the precision
example. (The bars, help texts and pictures of the fields are in
test_panel_skeleton.py.)"""
from dimscript import BLANK_ROW, ScreenCase, dim_dat, enter, fresh, go, main, run
from fields import help_line

LABELS = ["SYS UNITS", "UNIT PREC", "ALTD PREC", "STYLE HT"]

FIELD_HELP = [None] + [help_line(label) for label in LABELS[1:]]

SYS_UNITS, UNIT_PREC, ALTD_PREC, STYLE_HT = 16, 17, 14, 16  # STYLE HT is reals[16]


class UnitsPanel(ScreenCase):
    def test_new_unit_system_redraws_every_distance(self):
        # (loaded SYS UNITS, how the entry is opened, typed): afterwards the
        # form stands exactly as a start with the new system shows it: the
        # twelve sizes, STYLE HT, the samples and the name. The factors stay
        # decimal. A system without a notation (7) had left those cells
        # blank; a number of two cells (10) leaves none of its digits.
        cases = [(2, "Space", "4"), (2, "Space", "1"), (2, "click", "3"), (4, "Space", "5"),
                 (5, "Space", "2"), (7, "Space", "2"), (10, "Space", "4")]
        for loaded, how, typed in cases:
            what = "SYS UNITS %d to %s" % (loaded, typed)
            opener = "key Space\n" if how == "Space" else "click left\n"
            r = run(go(44, 8) + opener + "type %s\nkey Enter\ntext t.txt\nstate s.txt\n" % typed,
                    dim_dat=dim_dat(ints={SYS_UNITS: loaded}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(typed, r.state("s.txt")["ints[16]"], what)
            s = r.screen("t.txt")
            self.assert_same_screen(fresh(44, 8, dim_dat(ints={SYS_UNITS: int(typed)})), s, what)
        # A visible check of the architectural redraw (ASZ 0.18, STYLE HT 0.2,
        # the samples), independent of the start-up display.
        r = run(enter(44, 8, "4") + "text t.txt\n")
        s = r.screen("t.txt")
        self.assert_cells(s, 20, 8, '3/16"'.ljust(19), "4")
        self.assert_cells(s, 52, 11, '3/16"'.ljust(16), "4")
        self.assert_cells(s, 54, 8, "Architectural", "3")
        self.assert_cells(s, 72, 10, '#/#"', "4")
        self.assert_cells(s, 73, 11, '0"', "4")

    def test_refused_integer_entries_keep_the_value(self):
        # (field, typed, mid-entry status or None): the range of SYS UNITS is
        # 1 to 5 (range code 0x15), of the precisions 0 to 8 (0x08). Each is
        # refused with " *RANGE*" and the form is as before but the status.
        cases = [(0, "0"), (0, "6"), (0, "9"), (0, ""), (0, "-"), (0, "a"),
                 (1, "9"), (1, ""), (1, "+"), (2, "9"), (2, " ")]
        for field, typed in cases:
            row = 8 + field
            what = "%s %r" % (LABELS[field], typed)
            r = run(enter(44, row, typed) + "text t.txt\nstate s.txt\n")
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual(("2", "4", "2"), (st["ints[16]"], st["ints[17]"], st["ints[14]"]), what)
            s = r.screen("t.txt")
            self.assert_cells(s, 2, 23, " *RANGE*", "4", what)
            self.assert_same_screen(fresh(44, row), s, what, skip=[(2, 23, 8)])

    def test_precision_typed_as_a_user_meets_it(self):
        # The precision fields are one cell wide: of «08» the 0 fills the
        # field and the 8 is refused with "*SYNTAX*" while editing; the entry
        # then takes 0.
        r = run(go(44, 9) + "key Space\ntype 08\ntext mid.txt\nkey Enter\ntext t.txt\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        mid = r.screen("mid.txt")
        self.assert_cells(mid, 2, 23, "*SYNTAX*", "4")
        self.assertEqual(("0", "0", "3"), (mid.at(52, 9, 1),) + mid.colours(52, 9, 1))
        self.assertEqual("0", r.state("s.txt")["ints[17]"])
        self.assert_same_screen(fresh(44, 9, dim_dat(ints={UNIT_PREC: 0})), r.screen("t.txt"), "UNIT PREC 08")

    def test_new_precision_redraws_sizes_factors_and_style_height(self):
        # (SYS UNITS, loaded UNIT PREC, typed): the form afterwards is what
        # a start with the new precision shows. In architectural units too
        # the factors are reprinted in decimal notation at the new precision.
        # A loaded precision of two cells (-1) leaves no digit behind.
        cases = [(2, 4, "0"), (2, 4, "8"), (1, 4, "2"), (4, 4, "6"), (3, 2, "3"), (2, -1, "4")]
        for units, loaded, typed in cases:
            what = "SYS UNITS %d, UNIT PREC %d to %s" % (units, loaded, typed)
            r = run(enter(44, 9, typed) + "text t.txt\nstate s.txt\n",
                    dim_dat=dim_dat(ints={SYS_UNITS: units, UNIT_PREC: loaded}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(typed, r.state("s.txt")["ints[17]"], what)
            s = r.screen("t.txt")
            self.assert_same_screen(fresh(44, 9, dim_dat(ints={SYS_UNITS: units, UNIT_PREC: int(typed)})), s, what)
            if units == 4:
                self.assert_cells(s, 20, 21, "1.000000".ljust(19), "4", what)
                self.assert_cells(s, 20, 23, "25.400000".ljust(19), "4", what)

    def test_alternate_precision_is_stored_only(self):
        for loaded, typed in [(2, "5"), (2, "0"), (-1, "3")]:
            what = "ALTD PREC %d to %s" % (loaded, typed)
            r = run(enter(44, 10, typed) + "text t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={ALTD_PREC: loaded}))
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual((typed, "4"), (st["ints[14]"], st["ints[17]"]), what)
            self.assert_same_screen(fresh(44, 10, dim_dat(ints={ALTD_PREC: int(typed)})), r.screen("t.txt"), what)

    def test_style_height_is_zero_or_more(self):
        # (SYS UNITS, typed, value kept, cell text, status word).
        cases = [
            (2, "-1", 0.2, "0.2000", " *RANGE*"),
            (2, "0", 0.0, "0.0000", "*SELECT*"),
            (2, "1.5", 1.5, "1.5000", "*SELECT*"),
            (2, "abc", 0.2, "0.2000", "*SYNTAX*"),
            (2, "nan", 0.2, "0.2000", " *RANGE*"),
            (4, "1'", 12.0, "1'", "*SELECT*"),
            (4, "-1'", 0.2, '3/16"', " *RANGE*"),
            # No notation for SYS UNITS: the value is read, the cell is left
            # blank as the form shows such a value.
            (7, "0.5", 0.5, "", "*SELECT*"),
        ]
        for units, typed, kept, shown, word in cases:
            what = "SYS UNITS %d, STYLE HT %r" % (units, typed)
            r = run(enter(44, 11, typed) + "text t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={SYS_UNITS: units}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(kept, float(r.state("s.txt")["reals[16]"]), what)
            s = r.screen("t.txt")
            self.assert_cells(s, 52, 11, shown.ljust(16), "4", what)
            self.assert_cells(s, 2, 23, word, "3" if word == "*SELECT*" else "4", what)
            self.assertEqual(FIELD_HELP[3], s.at(5, 3, 63), what)
            self.assertEqual("▐", s.at(40, 11, 1), what)

    def test_precision_example(self):
        # STYLE HT at precisions 0 to 8 beside "(0)" to "(8)": decimal as the
        # example of the help, and in the current system for any other.
        decimal = ["0", "0.2", "0.20", "0.200", "0.2000", "0.20000", "0.200000", "0.2000000", "0.20000000"]
        # Architectural: 0.2 plus half a step of 1/2**p, cut to whole steps
        # and reduced; at p = 0 and 1 that leaves no fraction at all.
        architectural = ['0"', '0"', '1/4"', '1/4"', '3/16"', '3/16"', '13/64"', '13/64"', '51/256"']
        for units, expected in [(2, decimal), (4, architectural)]:
            r = run(go(44, 9) + "key F1\ntext t.txt\nstate s.txt\nkey Down\ntext down.txt\nstate down.st\n",
                    dim_dat=dim_dat(ints={SYS_UNITS: units}))
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("t.txt")
            for p in range(9):
                column, row = (20, p + 1) if p <= 4 else (47, p - 4)
                self.assert_cells(s, column - 4, row, "(%d)" % p, "3", "units %d" % units)
                self.assert_cells(s, column, row, expected[p].ljust(19), "4", "units %d p %d" % (units, p))
            self.assert_cells(s, 16, 6, "Example of STYLE HT for LUPREC (0..8)", "3")
            self.assertEqual("│" + " " * 15 + "Example of STYLE HT for LUPREC (0..8)".ljust(63) + "│", s.row(6))
            st = r.state("s.txt")
            self.assertEqual(("4", "2"), (st["ints[17]"], st["help_state"]))
            # Leaving clears the example; the next field shows its line.
            d = r.screen("down.txt")
            self.assertEqual("0", r.state("down.st")["help_state"])
            for row in (1, 2, 4, 5, 6):
                self.assertEqual(BLANK_ROW, d.row(row))
            self.assertEqual(FIELD_HELP[2], d.at(5, 3, 63))
            self.assertEqual("4", r.state("down.st")["ints[17]"])


if __name__ == "__main__":
    main()
