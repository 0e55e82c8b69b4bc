"""The Scalars panel: the rule that a factor is greater than 0 on every
entry, and the redraw of the form after each entry. (The bar, help line and
picture of each factor are in test_panel_skeleton.py.)"""
from dimscript import ScreenCase, dim_dat, enter, main, run
from fields import help_line

LABELS = ["SCALE", "LFAC", "ALTF"]

HELP_LINES = [help_line(label) for label in LABELS]

DEFAULTS = [1.0, 1.0, 25.4]


class ScalarsPanel(ScreenCase):
    def test_factors_must_be_greater_than_zero(self):
        # (SYS UNITS, loaded factors, field, typed, value kept, status word).
        # After every entry, taken or refused, the form is redrawn, so the
        # factor is shown in decimal notation: also in architectural units,
        # where the entry itself prints feet and inches, and where SYS UNITS
        # has no notation, where only the redraw replaces the entry's bar.
        cases = [
            (2, {}, 0, "0", 1.0, " *RANGE*"),
            (2, {}, 0, "-2", 1.0, " *RANGE*"),
            (2, {}, 0, "2.5", 2.5, "*SELECT*"),
            (4, {}, 0, "2.5", 2.5, "*SELECT*"),
            (4, {}, 0, "0", 1.0, " *RANGE*"),
            (4, {}, 1, "1'6\"", 18.0, "*SELECT*"),
            (7, {}, 1, "0.5", 0.5, "*SELECT*"),
            (7, {}, 1, "-0.5", 1.0, " *RANGE*"),
            (2, {}, 2, "25.4", 25.4, "*SELECT*"),
            (2, {}, 2, "abc", 25.4, "*SYNTAX*"),
            (2, {}, 2, "1e999", 25.4, " *RANGE*"),
            # A factor at 0 or below from the file is refused on every entry
            # that leaves it, an unreadable text included.
            (2, {12: 0.0}, 0, "abc", 0.0, " *RANGE*"),
            (2, {12: 0.0}, 0, "0", 0.0, " *RANGE*"),
            (2, {13: -1.0}, 1, "-1", -1.0, " *RANGE*"),
            (2, {12: 0.0}, 0, "3", 3.0, "*SELECT*"),
        ]
        for units, loaded, field, typed, kept, word in cases:
            row = 21 + field
            what = "SYS UNITS %d, %s %r typed %r" % (units, LABELS[field], loaded, typed)
            text = dim_dat(ints={16: units}, reals=loaded)
            r = run(enter(14, row, typed) + "text t.txt\nstate s.txt\n", dim_dat=text)
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual(kept, float(st["reals[%d]" % (12 + field)]), what)
            s = r.screen("t.txt")
            self.assert_cells(s, 20, row, ("%.4f" % kept).ljust(19), "4")
            self.assert_cells(s, 2, 23, word, "3" if word == "*SELECT*" else "4")
            # The panel entered again on the same field.
            self.assertEqual(HELP_LINES[field], s.at(5, 3, 62), what)
            self.assertEqual("▐", s.at(13, row, 1), what)
            for other in range(3):
                if other != field:
                    value = loaded.get(12 + other, DEFAULTS[other])
                    self.assertEqual(value, float(st["reals[%d]" % (12 + other)]), what)


if __name__ == "__main__":
    main()
