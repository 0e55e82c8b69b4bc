"""The On/Off panel: toggling by meaning, TOL and LIM excluding each other,
and F1 while a picture stands. (The bar, help line and picture of each
switch are in test_panel_skeleton.py.)"""

from dimscript import BLANK_ROW, ScreenCase, dim_dat, go, help_area, main, run
from fields import help_line

LABELS = ["SE1", "SE2", "TIH", "TOH", "TAD", "TOL", "LIM", "ALT", "ASO", "SHO", "TOFL", "TIX", "SOXD", "SAH"]

HELP_LINES = [help_line(label) for label in LABELS]

SWITCHES_OFF = {i: 0 for i in range(14)}


class OnOffPanel(ScreenCase):
    def test_toggles_by_meaning(self):
        # (slot, loaded value, value after one toggle, text shown)
        cases = [
            (0, 0, 1, "on "),
            (1, 1, 0, "off"),
            (2, 5, 0, "off"),
            (3, -1, 0, "off"),
            (12, 0, 1, "on "),
            (13, -32768, 0, "off"),
        ]
        ints = {slot: loaded for slot, loaded, _, _ in cases}
        script = "".join(go(3, 8 + slot) + "key Space\ntext t%d.txt\n" % slot for slot, _, _, _ in cases)
        r = run(script + "state s.txt\n", dim_dat=dim_dat(ints=ints))
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.txt")
        for slot, loaded, after, text in cases:
            self.assertEqual(str(after), st["ints[%d]" % slot], LABELS[slot])
            s = r.screen("t%d.txt" % slot)
            self.assert_value(s, 8, 8 + slot, text)
            # The panel was left and entered again: the field is still
            # highlighted and its help line stands.
            self.assertEqual(HELP_LINES[slot], s.at(5, 3, 62))
            self.assertEqual("▌", s.at(6, 8 + slot, 1))
        # Every other switch is as loaded.
        self.assertEqual("0", st["ints[4]"])

    def test_space_twice_left_click_and_keys_that_do_not_toggle(self):
        r = run("key Space\nstate a.txt\nkey Space\nstate b.txt\n"
                "key Down\nclick left\nstate c.txt\ntext c.scr\n"
                "key Enter a 1 Tab Backspace\nstate d.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("1", r.state("a.txt")["ints[0]"])
        self.assertEqual("0", r.state("b.txt")["ints[0]"])
        st = r.state("c.txt")
        self.assertEqual(("1", "0"), (st["ints[1]"], st["button"]))
        self.assert_value(r.screen("c.scr"), 8, 9, "on ")
        st = r.state("d.txt")
        self.assertEqual(("0", "1"), (st["ints[0]"], st["ints[1]"]))
        self.assertEqual(("3", "9"), (st["column"], st["row"]))

    def test_tol_and_lim_exclude_each_other(self):
        # (TOL, LIM loaded, slot toggled, TOL and LIM afterwards)
        cases = [
            (0, 1, 5, 1, 0),  # TOL on switches LIM off
            (1, 0, 6, 0, 1),  # LIM on switches TOL off
            (0, 0, 5, 1, 0),  # LIM already off
            (0, 0, 6, 0, 1),
            (1, 1, 5, 0, 1),  # turning TOL off never touches LIM
            (1, 1, 6, 1, 0),
            (0, 7, 5, 1, 0),  # any non-zero LIM counts as on
        ]
        for tol, lim, slot, tol_after, lim_after in cases:
            r = run(go(3, 8 + slot) + "key Space\nstate s.txt\ntext t.txt\n", dim_dat=dim_dat(ints={5: tol, 6: lim}))
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            what = "TOL %d LIM %d, toggle %s" % (tol, lim, LABELS[slot])
            self.assertEqual((str(tol_after), str(lim_after)), (st["ints[5]"], st["ints[6]"]), what)
            s = r.screen("t.txt")
            self.assert_value(s, 8, 13, "on " if tol_after else "off")
            self.assert_value(s, 8, 14, "on " if lim_after else "off")

    def test_a_second_f1_keeps_the_picture(self):
        # (Each switch's picture, and its clearing when the row is left, are
        # in test_panel_skeleton.py.)
        r = run(go(3, 21) + "key F1\nraw p.raw\nkey F1\nraw again.raw\nstate again.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertGreater(len(set(help_area(r.raw("p.raw")))), 1, "a picture stands in the help area")
        self.assertEqual(help_area(r.raw("p.raw")), help_area(r.raw("again.raw")))
        self.assertEqual("2", r.state("again.txt")["help_state"])

    def test_toggle_while_the_picture_stands(self):
        # The toggle ends the call, which clears the picture; the panel
        # entered again shows its help line.
        r = run("key Down F1 Space\ntext t.txt\nstate s.txt\n")
        st = r.state("s.txt")
        self.assertEqual(("1", "0"), (st["ints[1]"], st["help_state"]))
        s = r.screen("t.txt")
        self.assertEqual("│    " + HELP_LINES[1] + " " * 12 + "│", s.row(3))
        for row in (1, 2, 4, 5, 6):
            self.assertEqual(BLANK_ROW, s.row(row))


if __name__ == "__main__":
    main()
