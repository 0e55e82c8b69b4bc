"""Keyboard navigation over the field grid, checked through state dumps."""
import unittest

from dimscript import ScreenCase, go, main, pointer, run


# (start cell or None for SE1, keys, expected column, row)
CASES = [
    (None, "Up", 3, 8),
    (None, "Left", 70, 8),
    (None, "Right", 14, 8),
    ((70, 8), "Down", 70, 13),
    ((70, 13), "Up", 70, 8),
    ((70, 9), "Up", 70, 8),  # from the rule and the samples of the Zeroes box
    ((70, 10), "Up", 70, 8),
    ((70, 11), "Up", 70, 8),
    ((70, 8), "Left", 41, 8),
    ((70, 16), "Down", 41, 18),
    ((70, 16), "Right", 3, 16),
    ((14, 19), "Down", 14, 21),
    ((14, 21), "Up", 14, 19),
    ((3, 21), "Down", 3, 21),
    ((3, 21), "Right", 14, 21),
    ((3, 21), "Left", 41, 21),
    ((41, 23), "Down", 41, 23),
    ((41, 23), "Right", 3, 21),
    ((3, 20), "Left", 41, 21),
    ((3, 20), "Right", 14, 21),
    ((70, 14), "PgDn", 41, 23),
    ((41, 16), "PgUp", 41, 8),
    ((14, 19), "PgUp", 14, 8),
    ((3, 15), "PgDn", 3, 21),
    ((68, 9), "0x4C00", 41, 9),  # a key that moves nothing still snaps
    ((41, 11), "Down", 41, 13),
    ((41, 13), "Up", 41, 11),
    ((41, 16), "Down", 41, 18),
    ((41, 18), "Up", 41, 16),
    ((41, 19), "Down", 41, 21),
    ((41, 21), "Up", 41, 19),
    ((14, 12), "Right", 41, 13),
    ((14, 20), "Right", 41, 21),
    ((41, 10), "Right", 70, 8),
    ((41, 22), "Right", 3, 21),
    ((70, 15), "Left", 41, 15),
    ((3, 12), "Left", 70, 13),
    ((3, 18), "Left", 41, 18),
    ((14, 22), "Left", 3, 21),
    ((41, 18), "Left", 14, 18),
    ((41, 20), "Left", 3, 20),
    ((14, 10), "Home", 3, 10),
    ((14, 10), "End", 70, 8),
    ((14, 18), "End", 41, 18),
    ((70, 13), "Home", 3, 13),
    ((3, 20), "Down Down Down", 3, 21),
    # The edges: a key that moves nothing (0x4C00) still snaps the column:
    # 0 to 11 to 3, 12 to 38 to 14, 39 to 68 to 41, 69 and more to 70 on
    # rows up to 16 and to 41 below.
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
    def test_moves(self):
        lines = []
        for i, (start, keys, _, _) in enumerate(CASES):
            # Each case starts from its own cell, set with the mouse.
            x, y = pointer(*(start or (3, 8)))
            lines.append("move %d %d" % (x, y))
            lines.append("key %s" % keys)
            lines.append("state s%d.txt" % i)
        r = run("\n".join(lines) + "\n")
        self.assertEqual(0, r.returncode, r.stderr)
        for i, (start, keys, column, row) in enumerate(CASES):
            st = r.state("s%d.txt" % i)
            self.assertEqual((str(column), str(row)), (st["column"], st["row"]),
                             "from %s with %s" % (start, keys))

    def test_results_that_move_nothing(self):
        # F1 asks for help once; Space, a character key and a key with
        # character 00h and scan code 20h leave the cursor where it is.
        # F1 is given on a heading cell (52, 12), where no panel draws a
        # picture; the other keys on SE1.
        r = run("move 420 175\nkey F1\nstate a.txt\nkey F1\nstate b.txt\n"
                "move 28 119\nkey Space a 0x2000 Enter\nstate c.txt\n")
        self.assertEqual("1", r.state("a.txt")["help_state"])
        self.assertEqual("1", r.state("b.txt")["help_state"])
        st = r.state("c.txt")
        self.assertEqual(("3", "8"), (st["column"], st["row"]))

    def test_interrupt_keys_do_not_end_and_esc_does(self):
        r = run("key Ctrl+C Ctrl+Break Ctrl+Esc Right\nstate a.txt\nkey Esc\nstate never.txt\n")
        self.assertEqual(0, r.returncode)
        self.assertEqual("14", r.state("a.txt")["column"])
        self.assertFalse(r.exists("never.txt"))


class Highlights(ScreenCase):
    def test_up_from_the_zero_samples_to_zin_and_left_to_sys_units(self):
        r = run(go(70, 10) + "key Up\ntext up.txt\nstate up.st\nkey Left\ntext left.txt\nstate left.st\n")
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertEqual(("70", "8"), (r.state("up.st")["column"], r.state("up.st")["row"]))
        self.assert_bar(r.screen("up.txt"), 69, 8, " ZIN ", "ZIN")
        self.assertEqual(("41", "8"), (r.state("left.st")["column"], r.state("left.st")["row"]))
        s = r.screen("left.txt")
        self.assert_bar(s, 40, 8, " SYS UNITS ", "SYS UNITS")
        self.assertEqual(" ZIN ", s.at(69, 8, 5))
        self.assertEqual("00000", s.colours(69, 8, 5)[1])


class MainLoop(ScreenCase):
    def test_a_click_where_no_panel_runs_is_gone_at_the_next_pass(self):
        # A click on the Angles heading, then Down: SYS ANGLE is highlighted
        # as after Down alone; its entry does not open.
        clicked = run(go(52, 12) + "click left\nkey Down\ntext t.txt\nstate s.txt\n")
        plain = run(go(52, 12) + "key Down\ntext t.txt\n")
        self.assertEqual(0, clicked.returncode, clicked.stderr)
        st = clicked.state("s.txt")
        self.assertEqual(("41", "13", "0"), (st["column"], st["row"], st["button"]))
        s = clicked.screen("t.txt")
        self.assertEqual("*SELECT*", s.at(2, 23, 8))
        self.assert_bar(s, 40, 13, " SYS ANGLE ", "SYS ANGLE")
        self.assert_same_screen(plain.screen("t.txt"), s, "a click on the heading, then Down")


if __name__ == "__main__":
    main()
