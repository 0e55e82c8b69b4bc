"""The Size/Distance panel: the range rules of the lengths, entries in other
unit systems, texts that are no distance (a lone inch mark among them), and
the left click. (The bar, help
line and picture of each length are in test_panel_skeleton.py, the line
editor in test_line_editor.py.)"""
from dimscript import EntryChecks, dim_dat, enter, fresh, go, main, run
from fields import help_line

LABELS = ["ASZ", "TSZ", "TXT", "CEN", "EXO", "EXE", "DLE", "DLI", "RND", "TVP", "TP", "TM"]

HELP_LINES = [help_line(label) for label in LABELS]

DEFAULTS = [0.18, 0.0, 0.18, 0.09, 0.0625, 0.18, 0.0, 0.38, 0.0, 0.0, 0.0, 0.0]

class SizeDistancePanel(EntryChecks):
    def test_range_rules(self):
        # (field, typed, value kept, field shows, status word afterwards)
        cases = [
            (0, "-1", 0.18, "0.1800", " *RANGE*"),
            (0, "0", 0.0, "0.0000", "*SELECT*"),
            (0, "0.25", 0.25, "0.2500", "*SELECT*"),
            (1, "-0.1", 0.0, "0.0000", " *RANGE*"),
            (2, "0", 0.18, "0.1800", " *RANGE*"),
            (2, "-0.5", 0.18, "0.1800", " *RANGE*"),
            (2, "0.3", 0.3, "0.3000", "*SELECT*"),
            (3, "-0.09", -0.09, "-0.0900", "*SELECT*"),
            (4, "-1", 0.0625, "0.0625", " *RANGE*"),
            (5, "-1", 0.18, "0.1800", " *RANGE*"),
            (6, "-0.5", 0.0, "0.0000", " *RANGE*"),
            (7, "-2", 0.38, "0.3800", " *RANGE*"),
            (8, "-0.001", 0.0, "0.0000", " *RANGE*"),
            (8, "0.5", 0.5, "0.5000", "*SELECT*"),
            (9, "-2", -2.0, "-2.0000", "*SELECT*"),
            (10, "-0.01", -0.01, "-0.0100", "*SELECT*"),
            (11, "-0.02", -0.02, "-0.0200", "*SELECT*"),
            # The old value again: no range test and no message.
            (0, "0.18", 0.18, "0.1800", "*SELECT*"),
            # Texts the reader refuses: its own message, no range test.
            (2, "abc", 0.18, "0.1800", "*SYNTAX*"),
            (0, "", 0.18, "0.1800", "*SYNTAX*"),
            (7, "1e999", 0.38, "0.3800", " *RANGE*"),
            (3, "nan", 0.09, "0.0900", " *RANGE*"),
        ]
        for field, typed, kept, shown, word in cases:
            row = 8 + field
            r = run(enter(14, row, typed, empty_type=True) + "text t.txt\nstate s.txt\n")
            what = "%s typed %r" % (LABELS[field], typed)
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual(kept, float(st["reals[%d]" % field]), what)
            s = r.screen("t.txt")
            self.assert_field(s, row, shown)
            self.assert_status(s, word)
            # The panel entered again: bar and help line of the same field.
            self.assertEqual("▐", s.at(13, row, 1), what)
            self.assertEqual(HELP_LINES[field], s.at(5, 3, 62), what)
            self.assertEqual(("14", str(row), "0"), (st["column"], st["row"], st["button"]), what)
            # No other length changed.
            for other in range(12):
                if other != field:
                    self.assertEqual(DEFAULTS[other], float(st["reals[%d]" % other]), what)

    def test_texts_that_are_no_distance(self):
        # Blanks alone (Space, Space, Enter) in every unit system, and a
        # fraction whose numerator is not below its power of two: ASZ keeps
        # its value with "*SYNTAX*", the form otherwise as it stood.
        cases = [(units, "key Space Space\n") for units in range(1, 6)]
        cases += [(units, "type %s\n" % text) for units in (4, 5) for text in ("1/1", "4/4", "15-2/2")]
        cases += [(4, "type 2'3-4/4\n")]
        for units, typing in cases:
            what = "SYS UNITS %d, %r" % (units, typing)
            dat = dim_dat(ints={16: units})
            r = run(go(14, 8) + "key Space\n" + typing + "key Enter\ntext t.txt\nstate s.txt\n", dim_dat=dat)
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("0.17999999999999999", r.state("s.txt")["reals[0]"], what)
            s = r.screen("t.txt")
            self.assert_status(s, "*SYNTAX*")
            self.assert_same_screen(fresh(14, 8, dat), s, what, skip=[(2, 23, 8)])

    def test_a_lone_inch_mark_is_no_length(self):
        # In the notations that know the inch mark a text of the mark alone
        # is refused like any unreadable text: ASZ keeps 0.18, shown again
        # as the form shows it.
        for units, shown in [(3, '0.1800"'), (4, '3/16"')]:
            what = "SYS UNITS %d" % units
            r = run(go(14, 8) + 'key Space\ntype "\nkey Enter\ntext t.txt\nstate s.txt\n',
                    dim_dat=dim_dat(ints={16: units}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("0.17999999999999999", r.state("s.txt")["reals[0]"], what)
            s = r.screen("t.txt")
            self.assert_cells(s, 2, 23, "*SYNTAX*", "4", what)
            self.assert_cells(s, 20, 8, shown.ljust(19), "4", what)

    def test_loaded_value_outside_its_range(self):
        # The range test runs only on a changed value: a loaded -1 stays when
        # entered again, and another refused value brings the -1 back.
        text = dim_dat(reals={0: -1.0, 2: 0.0})
        r = run(enter(14, 8, "-1") + "text a.txt\nstate a.st\n" + enter(14, 8, "-2") + "text b.txt\nstate b.st\n"
                + enter(14, 10, "0") + "text c.txt\nstate c.st\n", dim_dat=text)
        self.assertEqual("-1", r.state("a.st")["reals[0]"])
        self.assert_status(r.screen("a.txt"), "*SELECT*")
        self.assertEqual("-1", r.state("b.st")["reals[0]"])
        self.assert_field(r.screen("b.txt"), 8, "-1.0000")
        self.assert_status(r.screen("b.txt"), " *RANGE*")
        self.assertEqual("0", r.state("c.st")["reals[2]"])
        self.assert_status(r.screen("c.txt"), "*SELECT*")

    def test_entry_in_other_unit_systems(self):
        # Feet and inches typed in architectural units; with a SYS UNITS that
        # has no notation the value is taken and the cell left blank.
        r = run(enter(14, 8, "1'6\"") + "text t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={16: 4}))
        self.assertEqual("18", r.state("s.txt")["reals[0]"])
        self.assert_field(r.screen("t.txt"), 8, "1'-6\"")
        r = run(enter(14, 9, "0.5") + "text t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={16: 7}))
        self.assertEqual("0.5", r.state("s.txt")["reals[1]"])
        self.assert_field(r.screen("t.txt"), 9, "")
        self.assert_status(r.screen("t.txt"), "*SELECT*")

    def test_left_click_opens_the_entry(self):
        r = run(go(14, 12) + "click left\ntext open.txt\ntype 0.5\nkey Enter\nstate s.txt\ntext t.txt\n")
        s = r.screen("open.txt")
        self.assert_status(s, " *EDIT*  ")
        self.assert_entry_bar(s, 12, "_")
        self.assertEqual("0.5", r.state("s.txt")["reals[4]"])
        self.assert_field(r.screen("t.txt"), 12, "0.5000")


if __name__ == "__main__":
    main()
