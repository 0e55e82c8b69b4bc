"""The On/Off panel: highlight and help line of each switch, toggling by
meaning, TOL and LIM excluding each other, and the help pictures."""

from dimscript import BLANK_ROW, ScreenCase, dim_dat, go, help_area, main, run

LABELS = ["SE1", "SE2", "TIH", "TOH", "TAD", "TOL", "LIM", "ALT", "ASO", "SHO", "TOFL", "TIX", "SOXD", "SAH"]

HELP_LINES = [
    "dim∙SE1    off        Suppress Extension line 1               ",
    "dim∙SE2    off        Suppress Extension line 2               ",
    "dim∙TIH    on         Text Inside extensions is Horizontal    ",
    "dim∙TOH    on         Text Outside extensions is Horizontal   ",
    "dim∙TAD    off        place Text Above the Dimension line     ",
    "dim∙TOL    off        generate dimension TOLerances           ",
    "dim∙LIM    off        generate dimension LIMits               ",
    "dim∙ALT    off        ALTernate units selected                ",
    "dim∙ASO    off        create ASsOciative dimensions           ",
    "dim∙SHO    off        SHOw and update dimension while dragging",
    "dim∙TOFL   off        if Text is Outside, Force a Line inside ",
    "dim∙TIX    off        place Text Inside eXtensions            ",
    "dim∙SOXD   off        Suppress Outside eXtension Dimension    ",
    "dim∙SAH    off        Separate Arrow Head blocks              ",
]

SWITCHES_OFF = {i: 0 for i in range(14)}


def label_cells(label):
    """Columns 1 to 6 of a switch's row as the frame draws them."""
    return ("  " + label if len(label) == 3 else " " + label).ljust(6)


class OnOffPanel(ScreenCase):
    def test_bar_and_help_line_of_every_switch(self):
        # Down walks from SE1 to SAH; each dump shows the field under the
        # cursor highlighted and the one above it plain again.
        script = "text r8.txt\n" + "".join("key Down\ntext r%d.txt\n" % r for r in range(9, 22))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for i, label in enumerate(LABELS):
            row = 8 + i
            s = r.screen("r%d.txt" % row)
            self.assertEqual(HELP_LINES[i], s.at(5, 3, 62), label)
            fg, bg = s.colours(5, 3, 62)
            self.assertEqual({"3"}, {f for ch, f in zip(HELP_LINES[i], fg) if ch != " "}, label)
            self.assertEqual({"0"}, set(bg), label)
            # "████▌" XOR-drawn over columns 2 to 6: blanks become cyan
            # blocks, letters dark on cyan, the last cell a half block.
            self.assert_bar(s, 2, row, label_cells(label)[1:], label, left_end=False)
            if row > 8:
                # The bar of the row above is gone: its label is plain again.
                self.assertEqual(label_cells(LABELS[i - 1]), s.at(1, row - 1, 6), LABELS[i - 1])
                fg, bg = s.colours(1, row - 1, 6)
                self.assertEqual("000000", bg, LABELS[i - 1])
                self.assertEqual({"3"}, {f for ch, f in zip(label_cells(LABELS[i - 1]), fg) if ch != " "})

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

    def test_help_pictures(self):
        # F1 on each row, the help area taken as raw pixels; then a second
        # F1 while the picture stands, and a move to the next row.
        script = ""
        for slot in (0, 1, 2, 13):
            script += go(3, 8 + slot) + "key F1\nraw p%d.raw\nstate p%d.txt\n" % (slot, slot)
        script += "key F1\nraw again.raw\nstate again.txt\nkey Up\ntext up.scr\nstate up.txt\n"
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        pictures = {slot: help_area(r.raw("p%d.raw" % slot)) for slot in (0, 1, 2, 13)}
        for slot in pictures:
            self.assertEqual("2", r.state("p%d.txt" % slot)["help_state"])
            self.assertGreater(len(set(pictures[slot])), 1, "a picture stands in the help area")
        self.assertEqual(pictures[0], pictures[1])  # se1se2.plt
        self.assertEqual(pictures[2], pictures[13])  # ad.plt
        self.assertNotEqual(pictures[0], pictures[2])
        self.assertEqual(pictures[13], help_area(r.raw("again.raw")))
        self.assertEqual("2", r.state("again.txt")["help_state"])
        # Leaving the row clears the picture; the new row shows its help line.
        s = r.screen("up.scr")
        self.assertEqual("0", r.state("up.txt")["help_state"])
        for row in (1, 2, 4, 5, 6):
            self.assertEqual(BLANK_ROW, s.row(row))
        self.assertEqual("│    " + HELP_LINES[12] + " " * 12 + "│", s.row(3))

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
