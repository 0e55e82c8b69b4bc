"""The Scalars panel: highlight and help line of each factor, the rule that a
factor is greater than 0 on every entry, the redraw of the form after each
entry, and the help pictures."""
from dimscript import BLANK_ROW, ScreenCase, dim_dat, enter, go, help_area, main, run

LABELS = ["SCALE", "LFAC", "ALTF"]

HELP_LINES = [
    "dim∙SCALE 1.0000      overall SCALE factor           >  0.0   ",
    "dim∙LFAC  1.0000      Linear unit scale FACtor       >  0.0   ",
    "dim∙ALTF  25.4000     ALTernate unit scale Factor    >  0.0   ",
]

DEFAULTS = [1.0, 1.0, 25.4]


class ScalarsPanel(ScreenCase):
    def test_bar_and_help_line_of_every_factor(self):
        r = run(go(14, 21) + "text r21.txt\nkey Down\ntext r22.txt\nkey Down\ntext r23.txt\nkey Up\ntext back.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        for i, label in enumerate(LABELS):
            row = 21 + i
            s = r.screen("r%d.txt" % row)
            self.assertEqual(HELP_LINES[i], s.at(5, 3, 62), label)
            fg, _ = s.colours(5, 3, 62)
            self.assertEqual({"3"}, {f for ch, f in zip(HELP_LINES[i], fg) if ch != " "})
            # "▐█████▌" XOR-drawn over columns 13 to 19.
            self.assert_bar(s, 13, row, (" " + label).ljust(7), label)
        # Back up from ALTF: its label is plain again.
        s = r.screen("back.txt")
        self.assertEqual(" ALTF  ", s.at(13, 23, 7))
        self.assertEqual("0000000", s.colours(13, 23, 7)[1])
        self.assertEqual(HELP_LINES[1], s.at(5, 3, 62))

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

    def test_help_pictures(self):
        script = ""
        for field in range(3):
            script += go(14, 21 + field) + "key F1\nraw p%d.raw\nstate p%d.txt\n" % (field, field)
        script += go(3, 10) + "key F1\nraw tih.raw\n"
        script += go(14, 21) + "key F1\nkey Down\ntext down.txt\nstate down.st\n"
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        pictures = [help_area(r.raw("p%d.raw" % f)) for f in range(3)]
        for f in range(3):
            self.assertEqual("2", r.state("p%d.txt" % f)["help_state"])
            self.assertGreater(len(set(pictures[f])), 1)
        self.assertNotEqual(pictures[0], pictures[1])  # scale.plt, ad.plt
        self.assertEqual(pictures[1], pictures[2])
        self.assertEqual(pictures[1], help_area(r.raw("tih.raw")))
        s = r.screen("down.txt")
        self.assertEqual("0", r.state("down.st")["help_state"])
        for row in (1, 2, 4, 5, 6):
            self.assertEqual(BLANK_ROW, s.row(row))
        self.assertEqual("│    " + HELP_LINES[1] + " " * 12 + "│", s.row(3))


if __name__ == "__main__":
    main()
