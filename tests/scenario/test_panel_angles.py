"""The Angles panel: the compass directions of the base angle, the integer
entries of SYS ANGLE and ANGL PREC, a base angle typed in every angle
system, CLOCKWISE toggled by meaning, and the precision example. (The bars,
help lines and pictures of the fields are in test_panel_skeleton.py.)"""
import math
from dimscript import BLANK_ROW, ScreenCase, dim_dat, enter, fresh, go, help_row, main, run
from fields import ANGL_PREC_HELP, BASEANGLE_HELP, CLOCKWISE_HELP, SYS_ANGLE_HELP

LABELS = ["SYS ANGLE", "ANGL PREC", "BASEANGLE", "CLOCKWISE"]

# The help lines of the four fields in a row, as they are numbered here.
ANGLES_HELP = SYS_ANGLE_HELP + [ANGL_PREC_HELP] + BASEANGLE_HELP + [CLOCKWISE_HELP]

# Slots; SYS ANGLE is counted from 0 in dim.dat.
SYS_ANGLE, ANGL_PREC, CLOCKWISE, BASEANGLE = 18, 19, 20, 15


def loaded(system=1, prec=0, degrees=0.0, clockwise=0):
    return dim_dat(ints={SYS_ANGLE: system - 1, ANGL_PREC: prec, CLOCKWISE: clockwise},
                   reals={BASEANGLE: math.radians(degrees)})


class AnglesPanel(ScreenCase):
    def assert_label_bar(self, screen, k):
        """The bar over the label of field k, columns 40 to 50."""
        self.assert_bar(screen, 40, 13 + k, (" " + LABELS[k]).ljust(11), LABELS[k])

    def test_compass_directions_of_the_base_angle(self):
        # (degrees, CLOCKWISE, system, precision, East, North, West, South).
        cases = [
            (0, 0, 1, 0, "0", "90", "180", "270"),
            (0, 1, 1, 0, "0", "270", "180", "90"),
            (90, 0, 1, 0, "90", "180", "270", "0"),
            (0, 5, 1, 0, "0", "270", "180", "90"),  # any non-zero turns clockwise
            (45, 0, 3, 2, "50.00g", "150.00g", "250.00g", "350.00g"),
            (30, 1, 2, 4, "30°0'0\"", "300°0'0\"", "210°0'0\"", "120°0'0\""),
            (0, 0, 5, 0, "E", "N", "W", "S"),
            (45, 0, 5, 0, "N45°E", "N45°W", "S45°W", "S45°E"),
        ]
        for degrees, clockwise, system, prec, *expected in cases:
            what = "%r degrees, CLOCKWISE %d, system %d" % (degrees, clockwise, system)
            r = run(go(44, 15) + "text t.txt\nstate s.txt\n", dim_dat=loaded(system, prec, degrees, clockwise))
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("t.txt")
            for k, text in enumerate(expected):
                self.assert_cells(s, 49, 2 + k, text.ljust(16), "4", what)
                self.assert_cells(s, 5, 2 + k, ANGLES_HELP[7 + k].rstrip(), "3", what)
            # The base angle is back as it was.
            self.assertAlmostEqual(math.radians(degrees), float(r.state("s.txt")["reals[15]"]), 12)

    def test_base_angle_typed_in_every_system(self):
        # (system, typed, display at ANGL PREC 4, stored degrees, status word)
        # from a base angle of 30 degrees. A refused text shows the old angle.
        refused = "*SYNTAX*"
        taken = "*SELECT*"
        cases = [
            (1, "-90", "270.0000", 270, taken),
            (1, "405", "45.0000", 45, taken),
            (1, "<<90", "90.0000", 90, taken),
            (1, "45d", "30.0000", 30, refused),
            (1, "", "30.0000", 30, refused),
            (2, "45d30'15\"", "45°30'15\"", 45 + 30 / 60 + 15 / 3600, taken),
            (2, "-45d30'", "-45°30'0\"", -45.5, taken),
            (2, "<<90", "90°0'0\"", 90, taken),
            (2, "45.5", "30°0'0\"", 30, refused),
            (3, "-50", "350.0000g", 315, taken),
            (3, "<<-90", "300.0000g", 270, taken),
            (3, "50g", "33.3333g", 30, refused),
            (4, "-1", "5.2832r", math.degrees(2 * math.pi - 1), taken),
            (4, "7", "0.7168r", math.degrees(7 - 2 * math.pi), taken),
            (5, "N45dE", "N45°0'0\"E", 45, taken),
            (5, "S45dW", "S45°0'0\"W", 225, taken),
            (5, "N", "N", 90, taken),
            (5, "<<135", "N45°0'0\"W", 135, taken),
            (5, "N95dE", "N60°0'0\"E", 30, refused),
        ]
        for system, typed, shown, degrees, word in cases:
            what = "system %d, %r" % (system, typed)
            r = run(enter(44, 15, typed) + "text t.txt\nstate s.txt\n", dim_dat=loaded(system, 4, 30))
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertAlmostEqual(math.radians(degrees), float(st["reals[15]"]), 9, what)
            self.assertEqual(str(system), st["ints[18]"], what)
            s = r.screen("t.txt")
            self.assert_cells(s, 52, 15, shown.ljust(16), "4", what)
            self.assert_cells(s, 2, 23, word, "3" if word == taken else "4", what)
            # The panel, entered again, shows the new angle as East.
            self.assert_label_bar(s, 2)
            self.assert_cells(s, 49, 2, shown.ljust(16), "4", what)

    def test_new_angle_system_or_precision_shows_the_base_angle_anew(self):
        # (field, loaded dim.dat values, typed, values of a start that shows
        # the same form): SYS ANGLE 1 to 5 from decimal degrees, the name and
        # BASEANGLE in the new system; a new precision; numbers of two cells
        # read from the file leave no digit behind.
        base = dict(system=1, prec=4, degrees=45)
        cases = [(0, base, str(n), dict(base, system=n)) for n in (2, 3, 4, 5)]
        cases += [
            (0, dict(base, system=3), "1", base),
            (0, dict(base, system=10), "2", dict(base, system=2)),
            (1, base, "0", dict(base, prec=0)),
            (1, dict(base, system=2), "7", dict(base, system=2, prec=7)),
            (1, dict(base, prec=-1), "3", dict(base, prec=3)),
        ]
        for field, before, typed, after in cases:
            what = "%s %r typed %s" % (LABELS[field], before, typed)
            r = run(enter(44, 13 + field, typed) + "text t.txt\nstate s.txt\n", dim_dat=loaded(**before))
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual((str(after["system"]), str(after["prec"])), (st["ints[18]"], st["ints[19]"]), what)
            self.assert_same_screen(fresh(44, 13 + field, loaded(**after)), r.screen("t.txt"), what)
        # The worked case: grads.
        r = run(enter(44, 13, "3") + "text t.txt\n", dim_dat=loaded(**base))
        s = r.screen("t.txt")
        self.assert_cells(s, 52, 13, "3", "4")
        self.assert_cells(s, 54, 13, "Grads         ", "3")
        self.assert_cells(s, 52, 15, "50.0000g".ljust(16), "4")

    def test_refused_integer_entries_keep_the_value(self):
        # SYS ANGLE takes 1 to 5, ANGL PREC 0 to 8 (one cell each); the rest
        # of the form stays as it stood.
        for field, typed in [(0, "0"), (0, "6"), (0, ""), (0, "x"), (1, "9"), (1, "-"), (1, "")]:
            what = "%s %r" % (LABELS[field], typed)
            dat = loaded(2, 4, 45)
            r = run(enter(44, 13 + field, typed) + "text t.txt\nstate s.txt\n", dim_dat=dat)
            self.assertEqual(0, r.returncode, r.stderr)
            st = r.state("s.txt")
            self.assertEqual(("2", "4"), (st["ints[18]"], st["ints[19]"]), what)
            s = r.screen("t.txt")
            self.assert_cells(s, 2, 23, " *RANGE*", "4", what)
            self.assert_same_screen(fresh(44, 13 + field, dat), s, what, skip=[(2, 23, 8)])

    def test_clockwise_toggles_by_meaning(self):
        # (loaded CLOCKWISE, values and texts after each of two toggles);
        # Space or a left click.
        for start, opener, steps in [(0, "key Space", [("1", "yes"), ("0", "no ")]),
                                     (5, "key Space", [("0", "no "), ("1", "yes")]),
                                     (-1, "click left", [("0", "no "), ("1", "yes")])]:
            script = go(44, 16) + "".join("%s\ntext t%d.txt\nstate s%d.txt\n" % (opener, i, i) for i in range(2))
            r = run(script, dim_dat=loaded(clockwise=start))
            self.assertEqual(0, r.returncode, r.stderr)
            for i, (value, text) in enumerate(steps):
                what = "from %d, toggle %d" % (start, i + 1)
                self.assertEqual(value, r.state("s%d.txt" % i)["ints[20]"], what)
                s = r.screen("t%d.txt" % i)
                self.assert_cells(s, 52, 16, text, "4", what)
                self.assert_label_bar(s, 3)
                self.assertEqual(help_row(ANGLES_HELP[11]), s.row(3), what)

    def test_precision_example(self):
        # 45 degrees at precisions 0 to 8 beside "(0)" to "(8)".
        cases = [
            (1, ["45", "45.0", "45.00", "45.000", "45.0000", "45.00000", "45.000000", "45.0000000",
                 "45.00000000"]),
            (2, ["45°", "45°0'", "45°0'", "45°0'0\"", "45°0'0\"", "45°0'0.0\"", "45°0'0.00\"", "45°0'0.000\"",
                 "45°0'0.000\""]),
        ]
        for system, values in cases:
            r = run(go(44, 14) + "key F1\ntext t.txt\nstate s.txt\nkey Down\ntext down.txt\nstate down.st\n",
                    dim_dat=loaded(system, 3, 45))
            self.assertEqual(0, r.returncode, r.stderr)
            s = r.screen("t.txt")
            for p in range(9):
                column, row = (20, p + 1) if p <= 4 else (47, p - 4)
                what = "system %d p %d" % (system, p)
                self.assert_cells(s, column - 4, row, "(%d)" % p, "3", what)
                self.assert_cells(s, column, row, values[p].ljust(16), "4", what)
            self.assertEqual("│" + " " * 15 + "Example of BASEANGLE for AUPREC (0..8)".ljust(63) + "│", s.row(6))
            self.assert_cells(s, 16, 6, "Example of BASEANGLE for AUPREC (0..8)", "3")
            st = r.state("s.txt")
            self.assertEqual(("3", "2"), (st["ints[19]"], st["help_state"]))
            # Leaving clears the example; BASEANGLE shows its lines.
            d = r.screen("down.txt")
            self.assertEqual("0", r.state("down.st")["help_state"])
            self.assertEqual("3", r.state("down.st")["ints[19]"])
            self.assertEqual(BLANK_ROW, d.row(6))
            self.assertEqual(help_row(ANGLES_HELP[6]), d.row(1))


if __name__ == "__main__":
    main()
