"""The Size/Distance panel: highlight and help line of each length, the range
rules of the fields, the help pictures, and the line editor as a user meets
it when entering a length."""
from dimscript import BLANK_ROW, ScreenCase, dim_dat, enter, fresh, go, help_area, main, run

LABELS = ["ASZ", "TSZ", "TXT", "CEN", "EXO", "EXE", "DLE", "DLI", "RND", "TVP", "TP", "TM"]

HELP_LINES = [
    "dim∙ASZ  0.1800       Arrow SiZe                     >= 0.0   ",
    "dim∙TSZ  0.0000       Tick SiZe                      >= 0.0   ",
    "dim∙TXT  0.1800       TeXT height                    >  0.0   ",
    "dim∙CEN  0.0900       CENter mark size               - 0 +    ",
    "dim∙EXO  0.0625       EXtension line Offset          >= 0.0   ",
    "dim∙EXE  0.1800       EXtension line Extension       >= 0.0   ",
    "dim∙DLE  0.0000       Dimension Line Extension       >= 0.0   ",
    "dim∙DLI  0.3800       Dimension Line Increment       >= 0.0   ",
    "dim∙RND  0.0000       RouNDing value                 >= 0.0   ",
    "dim∙TVP  0.0000       Text Vertical Placement offset - 0 +    ",
    "dim∙TP   0.0000       Tolerance Plus                 - 0 +    ",
    "dim∙TM   0.0000       Tolerance Minus                - 0 +    ",
]

DEFAULTS = [0.18, 0.0, 0.18, 0.09, 0.0625, 0.18, 0.0, 0.38, 0.0, 0.0, 0.0, 0.0]

STATUS_COLOURS = {"*SELECT*": "3", " *EDIT*  ": "3"}  # status words are colour 4


class Checks(ScreenCase):
    def assert_status(self, screen, word):
        self.assertEqual(word, screen.at(2, 23, len(word)))
        fg, bg = screen.colours(2, 23, len(word))
        colour = STATUS_COLOURS.get(word, "4")
        self.assertEqual({colour}, {f for ch, f in zip(word, fg) if ch != " "}, word)
        self.assertEqual({"0"}, set(bg), word)

    def assert_field(self, screen, row, text):
        """The value cell holds text in yellow on the background: the
        entry's bar is gone from every one of its 19 cells."""
        self.assertEqual(text.ljust(19), screen.at(20, row, 19), "row %d" % row)
        fg, bg = screen.colours(20, row, 19)
        self.assertEqual("0" * 19, bg, "row %d" % row)
        if text.strip():
            self.assertEqual({"4"}, {f for ch, f in zip(text, fg) if ch != " "}, "row %d" % row)

    def assert_entry_bar(self, screen, row, text):
        """Cells of an open entry: text dark on the cyan bar, the rest of
        the 19 cells cyan blocks, except a mark "_" where given."""
        shown = screen.at(20, row, 19)
        fg, bg = screen.colours(20, row, 19)
        for k in range(19):
            ch = text[k] if k < len(text) else "█"
            if ch == "█":
                self.assertEqual(("█", "3", "3"), (shown[k], fg[k], bg[k]), "cell %d" % (20 + k))
            else:
                self.assertEqual((ch, "0", "3"), (shown[k], fg[k], bg[k]), "cell %d" % (20 + k))


class SizeDistancePanel(Checks):
    def test_bar_and_help_line_of_every_field(self):
        script = "key Right\ntext r8.txt\n" + "".join("key Down\ntext r%d.txt\n" % r for r in range(9, 20))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for i, label in enumerate(LABELS):
            row = 8 + i
            s = r.screen("r%d.txt" % row)
            self.assertEqual(HELP_LINES[i], s.at(5, 3, 62), label)
            fg, bg = s.colours(5, 3, 62)
            self.assertEqual({"3"}, {f for ch, f in zip(HELP_LINES[i], fg) if ch != " "}, label)
            # "▐███▌" XOR-drawn over columns 13 to 17.
            self.assert_bar(s, 13, row, " " + label.rjust(3) + " ", label)
            if row > 8:
                above = LABELS[i - 1]
                self.assertEqual(" " + above.rjust(3) + " ", s.at(13, row - 1, 5), above)
                self.assertEqual("00000", s.colours(13, row - 1, 5)[1], above)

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

    def test_help_pictures(self):
        script = ""
        for field in (0, 1, 11):
            script += go(14, 8 + field) + "key F1\nraw p%d.raw\nstate p%d.txt\n" % (field, field)
        # ad.plt of the On/Off panel, for comparison.
        script += go(3, 10) + "key F1\nraw tih.raw\n"
        script += go(14, 9) + "key F1\nkey Down\ntext down.txt\nstate down.st\n"
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        pictures = {f: help_area(r.raw("p%d.raw" % f)) for f in (0, 1, 11)}
        for f in pictures:
            self.assertEqual("2", r.state("p%d.txt" % f)["help_state"])
            self.assertGreater(len(set(pictures[f])), 1)
        self.assertNotEqual(pictures[0], pictures[1])  # asz.plt, ad.plt
        self.assertEqual(pictures[1], pictures[11])
        self.assertEqual(pictures[1], help_area(r.raw("tih.raw")))
        s = r.screen("down.txt")
        self.assertEqual("0", r.state("down.st")["help_state"])
        for row in (1, 2, 4, 5, 6):
            self.assertEqual(BLANK_ROW, s.row(row))
        self.assertEqual("│    " + HELP_LINES[2] + " " * 12 + "│", s.row(3))


class LineEditor(Checks):
    """The line editor as met in the ASZ field (20, 8), width 19."""

    def test_esc_clears_during_a_one_second_pause(self):
        r = run("key Right Space\ntype 12\nat-pause text pause.txt\nkey Esc\ntext after.txt\n"
                "type 0.5\nkey Enter\ntext done.txt\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("pause.txt")
        self.assert_status(s, " *CLEAR*")
        self.assert_entry_bar(s, 8, "")  # the typed text is painted over
        s = r.screen("after.txt")
        self.assert_status(s, " *EDIT*  ")
        self.assert_entry_bar(s, 8, "_")
        # Only what was typed after the clear counts.
        self.assertEqual("0.5", r.state("s.txt")["reals[0]"])
        s = r.screen("done.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_backspace_at_the_start_and_left_arrow(self):
        r = run("key Right Space Backspace\ntext error.txt\ntype 0.55\nkey Left\ntext left.txt\n"
                "key Enter\nstate s.txt\ntext done.txt\n")
        s = r.screen("error.txt")
        self.assert_status(s, " *ERROR*")
        self.assert_entry_bar(s, 8, "_")
        s = r.screen("left.txt")
        self.assert_entry_bar(s, 8, "0.5_")
        self.assert_status(s, " *ERROR*")  # stays until the entry ends
        self.assertEqual("0.5", r.state("s.txt")["reals[0]"])
        s = r.screen("done.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_typing_into_a_full_field(self):
        full = "0.25000000000000000"
        self.assertEqual(19, len(full))
        r = run("key Right Space\ntype %s\ntext full.txt\nkey 9\ntext syntax.txt\nkey Enter\n"
                "state s.txt\ntext done.txt\n" % full)
        s = r.screen("full.txt")
        self.assert_entry_bar(s, 8, full)  # no mark at the full width
        self.assert_status(s, " *EDIT*  ")
        s = r.screen("syntax.txt")
        self.assert_entry_bar(s, 8, full)  # the last character stays
        self.assert_status(s, "*SYNTAX*")
        self.assertEqual("0.25", r.state("s.txt")["reals[0]"])
        self.assert_field(r.screen("done.txt"), 8, "0.2500")
        self.assert_status(r.screen("done.txt"), "*SELECT*")

    def test_right_click_ends_the_entry(self):
        r = run("key Right Space\ntype 0.5\nclick right\nstate s.txt\ntext t.txt\n")
        st = r.state("s.txt")
        self.assertEqual(("0.5", "0"), (st["reals[0]"], st["button"]))
        s = r.screen("t.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_only_the_first_waiting_key_is_taken(self):
        r = run("key Right Space\nburst 7 8 9\ntext t.txt\nkey Enter\nstate s.txt\n")
        self.assert_entry_bar(r.screen("t.txt"), 8, "7_")
        self.assertEqual("7", r.state("s.txt")["reals[0]"])
        # The key after Space in one burst is dropped as the entry opens.
        r = run("key Right\nburst Space 5\ntext t.txt\nkey Enter\nstate s.txt\n")
        self.assert_entry_bar(r.screen("t.txt"), 8, "_")

    def test_keys_without_a_character_and_control_keys(self):
        # Other arrows, function keys, Tab and control characters give
        # "*SYNTAX*" and change nothing typed; Esc is a clear, never an exit.
        for key in ("Up", "F2", "Tab", "Ctrl+A", "Home"):
            r = run("key Right Space\ntype 0.5\nkey %s\ntext t.txt\nkey Enter\nstate s.txt\n" % key)
            s = r.screen("t.txt")
            self.assert_status(s, "*SYNTAX*")
            self.assert_entry_bar(s, 8, "0.5_")
            self.assertEqual("0.5", r.state("s.txt")["reals[0]"], key)
        r = run("key Right Space Esc\nkey Enter\nstate s.txt\n")
        self.assertEqual(0, r.returncode)
        self.assertEqual("0.17999999999999999", r.state("s.txt")["reals[0]"])


if __name__ == "__main__":
    main()
