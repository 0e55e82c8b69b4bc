"""The Text Extension panel: the text entry of POST and APOST (any text as
typed, codes up to 129, "." and "dot" at once, the empty entry refused),
long texts from dim.dat, the left click, and the help picture. (The bars and
help lines are in test_panel_skeleton.py.)"""
from dimscript import BLANK_ROW, ScreenCase, dim_dat, go, main, run
from fields import help_line

HELP_LINES = {18: help_line("POST"), 19: help_line("APOST")}


def blank_help_rows(screen):
    return all(screen.row(r) == BLANK_ROW for r in (1, 2, 4, 5, 6))


class TextExtensionPanel(ScreenCase):
    def test_texts_are_taken_as_typed(self):
        # (row, typed, stored as the state dump writes it)
        cases = [
            (18, "mm", "mm"),
            (19, "in", "in"),
            (18, ".", "."),
            (19, "DOT", "DOT"),  # no case change in this panel
            (18, "dot", "dot"),
            (19, 'a_b-c.d "x"', 'a_b-c.d \\"x\\"'),  # blanks and punctuation as typed
            (18, " mm", " mm"),
            (19, "abcdefghijklmno", "abcdefghijklmno"),  # the whole field of 15
        ]
        for row, typed, stored in cases:
            r = run(go(41, row) + "key Space\ntype %s\nkey Enter\nstate s.txt\ntext t.txt\n" % typed)
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual('"%s"' % stored, st["texts[%d]" % (row - 18)], typed)
            self.assertEqual('"."', st["texts[%d]" % (19 - row)], typed)  # the other one untouched
            s = r.screen("t.txt")
            self.assert_value(s, 47, row, typed, width=15)
            self.assertEqual("*SELECT*", s.at(2, 23, 8))
            # Left and entered again: bar and help line stand anew.
            self.assertEqual("▌", s.at(46, row, 1))
            self.assertEqual(HELP_LINES[row], s.at(5, 3, 63))

    def test_codes_up_to_129_are_stored_and_from_130_ignored(self):
        # ü is code 129, é code 130 (typed as a character and as a key code).
        r = run(go(41, 18) + "key Space\ntype aü\nkey 0x0082\ntype éb\nkey Enter\nstate s.txt\ntext t.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual('"aüb"', r.state("s.txt")["texts[0]"])
        self.assert_value(r.screen("t.txt"), 47, 18, "aüb", width=15)
        self.assertEqual("*SELECT*", r.screen("t.txt").at(2, 23, 8))

    def test_long_texts_from_the_file_are_shown_in_fifteen_cells(self):
        # Kept whole, shown in the 15 cells from column 47; the rest of the
        # row up to the frame stays blank.
        post, apost = "P" * 14 + "QRSTU", "abcdefghijklmnopqrstuvwxyz01234"
        r = run("text t.txt\nstate s.txt\n", dim_dat=dim_dat(texts={0: post + ".", 1: apost + "."}))
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.txt")
        self.assertEqual(('"%s"' % post, '"%s"' % apost), (st["texts[0]"], st["texts[1]"]))
        s = r.screen("t.txt")
        for row, label, text in ((18, " POST  ", post), (19, " APOST ", apost)):
            self.assertEqual(label + text[:15] + " " * 17 + "│", s.row(row)[40:], label)
            self.assert_value(s, 47, row, text[:15], width=32)

    def test_a_full_field_refuses_more(self):
        r = run(go(41, 18) + "key Space\ntype abcdefghijklmnoXY\ntext during.txt\nkey Enter\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("*SYNTAX*", r.screen("during.txt").at(2, 23, 8))
        self.assertEqual('"abcdefghijklmno"', r.state("s.txt")["texts[0]"])

    def test_empty_entry_restores_the_old_text(self):
        # A long suffix read from dim.dat is kept whole and shown cut to 15.
        long_text = "abcdefghijklmnopqrstuvwxyz"
        r = run(go(41, 19) + "key Space\nkey Enter\nstate s.txt\ntext t.txt\n"
                + go(41, 18) + "key Space\ntype xy\nkey Backspace Backspace\nkey Enter\nstate s2.txt\ntext t2.txt\n",
                dim_dat=dim_dat(texts={0: long_text + ".", 1: "in."}))
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("t.txt")
        self.assertEqual('"in"', r.state("s.txt")["texts[1]"])
        self.assertEqual(" *ERROR*", s.at(2, 23, 8))
        self.assertEqual(("04444444", "00000000"), s.colours(2, 23, 8))  # the blank is one colour
        self.assert_value(s, 47, 19, "in", width=15)
        self.assertEqual('"%s"' % long_text, r.state("s2.txt")["texts[0]"])
        self.assertEqual(" *ERROR*", r.screen("t2.txt").at(2, 23, 8))
        self.assert_value(r.screen("t2.txt"), 47, 18, long_text[:15], width=15)

    def test_left_click_opens_the_entry(self):
        r = run(go(45, 19) + "click left\ntext edit.txt\ntype cm\nkey Enter\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("edit.txt")
        self.assertEqual(" *EDIT*  ", s.at(2, 23, 9))
        self.assertEqual("_" + "█" * 14, s.at(47, 19, 15))
        st = r.state("s.txt")
        self.assertEqual(('"cm"', "0"), (st["texts[1]"], st["button"]))

    def test_keys_that_do_not_act(self):
        r = run(go(41, 18) + "key Enter a 1 Tab\nstate s.txt\ntext t.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual('"."', r.state("s.txt")["texts[0]"])
        self.assertEqual("*SELECT*", r.screen("t.txt").at(2, 23, 8))

    def test_help_picture(self):
        r = run(go(41, 18) + "key F1\ntext p.txt\nstate p.st\nkey Down\ntext a.txt\nkey F1\ntext q.txt\n"
                "key Right\ntext gone.txt\nstate gone.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("2", r.state("p.st")["help_state"])
        picture = [r.screen("p.txt").row(k) for k in range(1, 7)]
        self.assertIn("¤", "".join(picture))
        # Moving to APOST clears it; F1 there draws the same picture.
        self.assertTrue(blank_help_rows(r.screen("a.txt")))
        self.assertEqual(picture, [r.screen("q.txt").row(k) for k in range(1, 7)])
        # Right from APOST goes to TIX; the help area is cleared on the way.
        self.assertEqual(("3", "19", "0"), tuple(r.state("gone.st")[k] for k in ("column", "row", "help_state")))
        self.assertTrue(blank_help_rows(r.screen("gone.txt")))


if __name__ == "__main__":
    main()
