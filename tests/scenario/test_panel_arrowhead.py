"""The Arrowhead Name panel: block names checked against blk.dat (found in
any case, stored in upper case; only "dot" and "." need none), the refused
characters, the missing-name question and the paged listing, blk.dat of any
shape, and the help picture. (The bars and help lines are in
test_panel_skeleton.py.)"""
import unittest

from dimscript import BLANK_ROW, ScreenCase, dim_dat, go, help_row, main, run
from fields import help_line

HELP_LINES = {21: help_line("BLK"), 22: help_line("BLK1"), 23: help_line("BLK2")}
MISSING = "BLOCK NAME DOES NOT EXIST IN CURRENT DRAWING"
QUESTION = "LIST ALL BLOCK NAMES IN CURRENT DRAWING? Y/N"
REFUSED = "\" .?!@#$%^&*()_-+=\\|';:<>,`~{}[/"


def help_rows(screen):
    return [screen.row(r) for r in range(1, 7)]


class ArrowheadPanel(ScreenCase):
    def test_names_found_in_blk_dat_are_stored_in_upper_case(self):
        blk = "ARROW1 arrow2\n\tOpen30   my]blk\r\nDot_x\nLAST"  # no final line end
        # (row, typed, stored)
        cases = [
            (21, "arrow1", "ARROW1"),
            (22, "ARROW2", "ARROW2"),
            (23, "oPEN30", "OPEN30"),
            (21, "my]blk", "MY]BLK"),  # "]" passes the character test
            (22, "last", "LAST"),
            (23, "dot", "DOT"),  # special values need no blk.dat entry
            (21, "DoT", "DOT"),
            (22, ".", "."),
        ]
        script = ""
        for k, (row, typed, _) in enumerate(cases):
            script += go(41, row) + "key Space\ntype %s\nkey Enter\nstate s%d.txt\ntext t%d.txt\n" % (typed, k, k)
        r = run(script, files={"blk.dat": blk})
        self.assertEqual(0, r.returncode, r.stderr)
        for k, (row, typed, stored) in enumerate(cases):
            self.assertEqual('"%s"' % stored, r.state("s%d.txt" % k)["texts[%d]" % (row - 19)], typed)
            s = r.screen("t%d.txt" % k)
            self.assert_value(s, 47, row, stored, width=31)
            self.assertEqual("*SELECT*", s.at(2, 23, 8), typed)
            self.assertEqual(HELP_LINES[row], s.at(5, 3, 63), typed)

    def test_names_that_begin_with_dot_are_looked_up(self):
        # Only "dot" itself (in any case) is a special value: «dots» and the
        # like are block names, refused when blk.dat lacks them and stored
        # when it has them.
        for typed in ("dots", "DOTx", "Dot5", "dotdot"):
            r = run(go(41, 21) + "key Space\ntype %s\nkey Enter\ntext q.txt\nkey N\nkey Enter\nstate s.txt\n" % typed,
                    files={"blk.dat": "ARROW DOT\n"})
            self.assertEqual(0, r.returncode, r.stderr)
            q = r.screen("q.txt")
            self.assertEqual(help_row(MISSING), q.row(3), typed)
            self.assertEqual(" *ERROR*", q.at(2, 23, 8), typed)
            self.assertEqual('"."', r.state("s.txt")["texts[2]"], typed)
            r = run(go(41, 21) + "key Space\ntype %s\nkey Enter\nstate s.txt\n" % typed,
                    files={"blk.dat": "ARROW DOTS dotx DOT5 DotDot\n"})
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual('"%s"' % typed.upper(), r.state("s.txt")["texts[2]"], typed)

    def test_special_values_without_blk_dat(self):
        r = run(go(41, 21) + "key Space\ntype dot\nkey Enter\n" + go(41, 22) + "key Space\ntype .\nkey Enter\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.txt")
        self.assertEqual(('"DOT"', '"."'), (st["texts[2]"], st["texts[3]"]))

    def test_every_refused_character_gets_syntax_and_a_new_entry(self):
        # One entry: each refused name shows "*SYNTAX*" during a pause of one
        # second and opens a fresh field; at last a name that passes.
        script = go(41, 21) + "key Space\n"
        for k, ch in enumerate(REFUSED):
            script += "type a%sb\nat-pause text p%d.txt\nkey Enter\n" % (ch, k)
        script += "type dot\nkey Enter\nstate end.txt\n"
        r = run(script, files={"blk.dat": "AB A]B\n"})
        self.assertEqual(0, r.returncode, r.stderr)
        for k, ch in enumerate(REFUSED):
            s = r.screen("p%d.txt" % k)
            self.assertEqual("*SYNTAX*", s.at(2, 23, 8), repr(ch))
            self.assertEqual(("a%sb█" % ch).replace(" ", "█"), s.at(47, 21, 4), repr(ch))  # a typed blank leaves the bar
        s = r.screen("p0.txt")
        self.assertEqual(HELP_LINES[21], s.at(5, 3, 63))
        self.assertEqual('"DOT"', r.state("end.txt")["texts[2]"])

    def test_missing_name_answered_no_then_empty_entry(self):
        r = run(go(41, 22) + "key Space\ntype nothere\nkey Enter\ntext q.txt\nkey N\ntext again.txt\n"
                "key Enter\ntext end.txt\nstate s.txt\n",
                files={"blk.dat": "ARROW\n"}, dim_dat=dim_dat(texts={3: "oldname."}))
        self.assertEqual(0, r.returncode, r.stderr)
        q = r.screen("q.txt")
        self.assertEqual(" *ERROR*", q.at(2, 23, 8))
        self.assertEqual(help_row(MISSING), q.row(3))
        self.assertEqual(help_row(QUESTION), q.row(4))
        self.assertEqual({"3"}, set(q.colours(5, 3, len(MISSING))[0].replace("0", "")))
        self.assertEqual({"4"}, set(q.colours(5, 4, len(QUESTION))[0].replace("0", "")))
        for row in (1, 2, 5, 6):
            self.assertEqual(BLANK_ROW, q.row(row))
        # N: the help area is cleared and a fresh entry opens.
        a = r.screen("again.txt")
        self.assertEqual([BLANK_ROW] * 6, help_rows(a))
        self.assertEqual(" *EDIT*  ", a.at(2, 23, 9))
        self.assertEqual("_" + "█" * 30, a.at(47, 22, 31))
        # Enter on the empty field: the old name comes back (upper-cased on
        # the way, as every accepted block name) with " *ERROR*".
        e = r.screen("end.txt")
        self.assertEqual(" *ERROR*", e.at(2, 23, 8))
        self.assertEqual('"OLDNAME"', r.state("s.txt")["texts[3]"])
        self.assert_value(e, 47, 22, "OLDNAME", width=31)

    def test_answers_to_the_list_question(self):
        # (answer key, whether the listing is shown)
        cases = [("Y", True), ("y", True), ("N", False), ("n", False), ("x", False), ("Space", False)]
        for key, lists in cases:
            r = run(go(41, 21) + "key Space\ntype zz\nkey Enter\nkey %s\ntext t.txt\n" % key,
                    files={"blk.dat": "ONE TWO\n"})
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("t.txt")
            if lists:
                self.assertEqual([help_row("ONE"), help_row("TWO"), help_row("[*NO MORE BLOCKS*]")]
                                 + [BLANK_ROW] * 3, help_rows(s), key)
            else:
                self.assertEqual([BLANK_ROW] * 6, help_rows(s), key)
                self.assertEqual(" *EDIT*  ", s.at(2, 23, 9), key)

    def test_listing_pages(self):
        # (names in blk.dat, the pages shown: rows 1 to 6 of each)
        def page(*rows):
            return [help_row(t) if t else BLANK_ROW for t in rows] + [BLANK_ROW] * (6 - len(rows))

        five = ["N1", "N2", "N3", "N4", "N5"]
        cases = [
            (["A", "B", "C"], [page("A", "B", "C", "[*NO MORE BLOCKS*]")]),
            (five, [page(*five, "[*MORE*]"), page("[*NO MORE BLOCKS*]")]),
            (five + ["N6", "N7"], [page(*five, "[*MORE*]"), page("N6", "N7", "[*NO MORE BLOCKS*]")]),
            ([], [page("[*NO MORE BLOCKS*]")]),
        ]
        for names, pages in cases:
            script = go(41, 21) + "key Space\ntype zz\nkey Enter\nkey Y\n"
            for k in range(len(pages)):
                script += "text p%d.txt\nkey Space\n" % k
            script += "text after.txt\ntype dot\nkey Enter\nstate s.txt\n"
            r = run(script, files={"blk.dat": "\n".join(names) + "\n"})
            self.assertEqual(0, r.returncode, r.stderr)
            for k, expected in enumerate(pages):
                s = r.screen("p%d.txt" % k)
                self.assertEqual(expected, help_rows(s), (names, k))
                for row, text in enumerate(expected, start=1):
                    marker = text[5:].strip().startswith("[*")
                    colour = "3" if marker else "4"
                    used = {f for f in s.colours(5, row, 20)[0]} - {"0"}
                    if text != BLANK_ROW:
                        self.assertEqual({colour}, used, (names, k, row))
            # The listing over, the help area is cleared and a new entry runs.
            a = r.screen("after.txt")
            self.assertEqual([BLANK_ROW] * 6, help_rows(a), names)
            self.assertEqual(" *EDIT*  ", a.at(2, 23, 9), names)
            self.assertEqual('"DOT"', r.state("s.txt")["texts[2]"])

    def test_listing_ends_early_and_mouse_turns_pages(self):
        names = "\n".join("B%02d" % k for k in range(12)) + "\n"
        # A key whose character is 27 (Ctrl+[) at "[*MORE*]" ends the listing.
        r = run(go(41, 21) + "key Space\ntype zz\nkey Enter\nkey Y\nkey 0x1A1B\ntext t.txt\n", files={"blk.dat": names})
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("t.txt")
        self.assertEqual([BLANK_ROW] * 6, help_rows(s))
        self.assertEqual(" *EDIT*  ", s.at(2, 23, 9))
        # A left click turns the page; F1 (no key for the listing) does not.
        r = run(go(41, 21) + "key Space\ntype zz\nkey Enter\nkey Y\nclick left\ntext p2.txt\nkey F1\ntext p2b.txt\n"
                "click left\ntext p3.txt\n", files={"blk.dat": names})
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual([help_row("B%02d" % k) for k in range(5, 10)] + [help_row("[*MORE*]")],
                         help_rows(r.screen("p2.txt")))
        self.assertEqual(help_rows(r.screen("p2.txt")), help_rows(r.screen("p2b.txt")))
        self.assertEqual([help_row("B10"), help_row("B11"), help_row("[*NO MORE BLOCKS*]")] + [BLANK_ROW] * 3,
                         help_rows(r.screen("p3.txt")))

    def test_keys_typed_ahead_of_the_listing_are_discarded(self):
        # Y and three more keys at once: the extra keys neither end the
        # listing nor reach the next entry.
        r = run(go(41, 21) + "key Space\ntype zz\nkey Enter\nburst Y a b c\ntext t.txt\nkey Space\n"
                "type dot\nkey Enter\nstate s.txt\n", files={"blk.dat": "ONE\n"})
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual([help_row("ONE"), help_row("[*NO MORE BLOCKS*]")] + [BLANK_ROW] * 4,
                         help_rows(r.screen("t.txt")))
        self.assertEqual('"DOT"', r.state("s.txt")["texts[2]"])

    def test_esc_at_the_question_or_in_the_listing_ends_the_program(self):
        steps = ["key Esc\n", "key Y\nkey Esc\n", "key Y\nkey Space\nkey Esc\n"]
        for step in steps:
            r = run(go(41, 21) + "key Space\ntype zz\nkey Enter\n" + step + "state s.txt\n",
                    files={"blk.dat": "\n".join("N%d" % k for k in range(7))})
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertFalse(r.exists("s.txt"), step)
            self.assertFalse(r.exists("dimout.dat"), step)

    def test_blk_dat_of_any_shape(self):
        long_word = "L" * 100
        binary = bytes(range(256)) * 4
        # (blk.dat content or None for no file, name typed, found, first rows of the listing)
        cases = [
            (None, "arrow", False, ["[*NO MORE BLOCKS*]"]),
            ("", "arrow", False, ["[*NO MORE BLOCKS*]"]),
            (" \n\t\r\n  ", "arrow", False, ["[*NO MORE BLOCKS*]"]),
            ("ARROW", "arrow", True, None),  # no line end at all
            ("x\r\nARROW\r\n", "arrow", True, None),
            (long_word + " ARROW", "arrow", True, None),
            (long_word, "L" * 31, False, ["L" * 74, "[*NO MORE BLOCKS*]"]),  # a long word is one word
            ("A" * 40 + "\nARROW", "A" * 31, False, ["A" * 40, "ARROW", "[*NO MORE BLOCKS*]"]),
            (binary + b" ARROW", "arrow", True, None),
            (" ".join("W%d" % k for k in range(50000)) + " ARROW", "arrow", True, None),
        ]
        for content, typed, found, listing in cases:
            files = {} if content is None else {"blk.dat": content}
            script = go(41, 21) + "key Space\ntype %s\nkey Enter\nstate s.txt\ntext t.txt\n" % typed
            if not found:
                script += "key Y\ntext list.txt\nkey Space\ntype dot\nkey Enter\n"
            r = run(script, files=files)
            what = (content[:20] if content is not None else None, typed)
            self.assertEqual(0, r.returncode, (what, r.stderr))
            st = r.state("s.txt")
            s = r.screen("t.txt")
            if found:
                self.assertEqual('"%s"' % typed.upper(), st["texts[2]"], what)
                self.assertEqual("*SELECT*", s.at(2, 23, 8), what)
            else:
                # The look-up has emptied the name under edit.
                self.assertEqual('""', st["texts[2]"], what)
                self.assertEqual(help_row(QUESTION), s.row(4), what)
                rows = help_rows(r.screen("list.txt"))
                self.assertEqual([help_row(t) for t in listing], rows[:len(listing)], what)


class ArrowheadHelp(unittest.TestCase):
    def test_help_picture_on_every_field(self):
        r = run(go(41, 21) + "key F1\ntext a.txt\nstate a.st\nkey Down F1\ntext b.txt\nkey Down F1\ntext c.txt\n"
                "key Left\ntext gone.txt\nstate gone.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("2", r.state("a.st")["help_state"])
        pictures = [help_rows(r.screen(n)) for n in ("a.txt", "b.txt", "c.txt")]
        self.assertIn("¤", "".join(pictures[0]))
        self.assertEqual(pictures[0], pictures[1])
        self.assertEqual(pictures[0], pictures[2])
        st = r.state("gone.st")
        self.assertEqual(("14", "23", "0"), (st["column"], st["row"], st["help_state"]))
        self.assertEqual([BLANK_ROW] * 2, help_rows(r.screen("gone.txt"))[:2])


if __name__ == "__main__":
    main()
