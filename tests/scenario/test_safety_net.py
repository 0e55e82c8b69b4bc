"""Edges that the other tables pass by: the top of the ZIN range typed, the
largest integer of dim.dat, the move from STYLE HT to ZIN, the column snap on
either side of every rule, CLOCKWISE redrawn after a settings file is read,
and a lone inch mark typed as a length."""
import struct
import unittest

from dimscript import ScreenCase, dim_dat, fresh, go, main, run

ZIN, SYS_UNITS, CLOCKWISE = 15, 16, 20


class Entries(ScreenCase):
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

    def test_a_lone_inch_mark_is_no_length(self):
        # In the notations that know the inch mark a text of the mark alone
        # is refused like any unreadable text: ASZ keeps 0.18, shown again
        # as the form shows it.
        for units, shown in [(3, '0.1800"'), (4, '3/16"')]:
            what = "SYS UNITS %d" % units
            r = run(go(14, 8) + 'key Space\ntype "\nkey Enter\ntext t.txt\nstate s.txt\n',
                    dim_dat=dim_dat(ints={SYS_UNITS: units}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual("0.17999999999999999", r.state("s.txt")["reals[0]"], what)
            s = r.screen("t.txt")
            self.assert_cells(s, 2, 23, "*SYNTAX*", "4", what)
            self.assert_cells(s, 20, 8, shown.ljust(19), "4", what)


# (pointer cell, keys, expected column, row). A key that moves nothing
# (0x4C00) still snaps the column: 0 to 11 to 3, 12 to 38 to 14, 39 to 68 to
# 41, 69 and more to 70 on rows up to 16 and to 41 below.
MOVES = [
    ((41, 11), "Right", 70, 8),
    ((41, 8), "Right", 70, 8),
    ((11, 9), "0x4C00", 3, 9),
    ((12, 9), "0x4C00", 14, 9),
    ((38, 9), "0x4C00", 14, 9),
    ((39, 9), "0x4C00", 41, 9),
    ((68, 13), "0x4C00", 41, 13),
    ((69, 13), "0x4C00", 70, 13),
    ((11, 8), "0x4C00", 3, 8),
    ((12, 8), "0x4C00", 14, 8),
    ((38, 8), "0x4C00", 14, 8),
    ((39, 8), "0x4C00", 41, 8),
    ((68, 8), "0x4C00", 41, 8),
    ((69, 8), "0x4C00", 70, 8),
    ((11, 22), "0x4C00", 3, 22),
    ((12, 22), "0x4C00", 14, 22),
    ((38, 20), "0x4C00", 14, 20),
    ((39, 20), "0x4C00", 41, 20),
    ((69, 16), "0x4C00", 70, 16),
    ((69, 17), "0x4C00", 41, 17),
    ((68, 18), "0x4C00", 41, 18),
    ((69, 18), "0x4C00", 41, 18),
]


class Navigation(unittest.TestCase):
    def test_moves_and_snaps_at_the_edges(self):
        script = "".join(go(*start) + "key %s\nstate s%d.txt\n" % (keys, i)
                         for i, (start, keys, _, _) in enumerate(MOVES))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for i, (start, keys, column, row) in enumerate(MOVES):
            st = r.state("s%d.txt" % i)
            self.assertEqual((str(column), str(row)), (st["column"], st["row"]), "from %s with %s" % (start, keys))


class Files(ScreenCase):
    def test_largest_integer_of_dim_dat(self):
        # (slot, value in dim.dat, value kept, cell, text shown): 32767 is
        # read as it stands, with no damage reported; 32768 is no 16-bit
        # integer and is damage, the default kept.
        cases = [
            (0, 32767, "32767", (8, 8), "on "),
            (ZIN, 32767, "32767", (75, 8), "32"),
            (SYS_UNITS, 32767, "32767", (52, 8), "32Unknown"),
            (CLOCKWISE, 32767, "32767", (52, 16), "yes"),
        ]
        for slot, value, kept, (column, row), shown in cases:
            what = "ints[%d] %d" % (slot, value)
            r = run("at-pause text pause.txt\ntext t.txt\nstate s.txt\n", dim_dat=dim_dat(ints={slot: value}))
            self.assertEqual(0, r.returncode, r.stderr)
            self.assertEqual(" " * 33, r.screen("pause.txt").at(41, 5, 33), what)
            self.assertEqual(kept, r.state("s.txt")["ints[%d]" % slot], what)
            s = r.screen("t.txt")
            self.assertEqual(shown, s.at(column, row, len(shown)), what)
        r = run("at-pause text pause.txt\nstate s.txt\n", dim_dat=dim_dat(ints={SYS_UNITS: 32768}))
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual("dim.dat damaged at item 17", r.screen("pause.txt").at(41, 5, 26))
        self.assertEqual("2", r.state("s.txt")["ints[16]"])

    def test_clockwise_redrawn_after_a_settings_file_is_read(self):
        # "yes" from dim.dat, "no" from the file: the whole cell is redrawn,
        # no letter of "yes" is left.
        ints = [0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 1, 0, 0]
        reals = [0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0, 0, 0, 0, 1, 1, 25.4, 0, 0.2]
        settings = struct.pack("<21h17d", *ints, *reals) + b".\n.\n"
        r = run("text before.txt\n" + go(70, 15) + "key Space\nkey R\ntype CW\nkey Enter\ntext t.txt\nstate s.txt\n",
                files={"CW.RZF": settings}, dim_dat=dim_dat(ints={CLOCKWISE: 1}))
        self.assertEqual(0, r.returncode, r.stderr)
        self.assert_cells(r.screen("before.txt"), 52, 16, "yes".ljust(16), "4")
        self.assertEqual("0", r.state("s.txt")["ints[20]"])
        self.assert_cells(r.screen("t.txt"), 52, 16, "no".ljust(16), "4")


if __name__ == "__main__":
    main()
