"""Every value cell of the form, in each unit and angle system."""
import math

from dimscript import ScreenCase, dim_dat, main, run

# Row 8 shows the highlight of SE1, where the cursor starts.
DEFAULT_ROWS = {
    8: "│ █SE1▌ off │ ASZ   0.1800             │ SYS UNITS  2 Decimal       │ ZIN   0  │",
    9: "│  SE2  off │ TSZ   0.0000             │ UNIT PREC  4               ├──────────┤",
    10: "│  TIH  on  │ TXT   0.1800             │ ALTD PREC  2               │≈  0.###  │",
    11: "│  TOH  on  │ CEN   0.0900             │ STYLE HT   0.2000          │=  0.000  │",
    13: "│  TOL  off │ EXE   0.1800             │ SYS ANGLE  1 Decimal Dgrs  │  Exit    │",
    14: "│  LIM  off │ DLE   0.0000             │ ANGL PREC  0               │  Help    │",
    15: "│  ALT  off │ DLI   0.3800             │ BASEANGLE  0               │  File    │",
    16: "│  ASO  off │ RND   0.0000             │ CLOCKWISE  no              │  Quit    │",
    18: "│ TOFL  off │  TP   0.0000             │ POST  .                               │",
    21: "│  SAH  off │ SCALE 1.0000             │ BLK   .                               │",
    23: "│ *SELECT*  │ ALTF  25.4000            │ BLK2  .                               │",
}


def start(**changes):
    r = run("text form.txt\nstate s.txt\n", dim_dat=dim_dat(**changes))
    assert r.returncode == 0, r.stderr
    return r.screen("form.txt"), r.state("s.txt")


class Values(ScreenCase):
    def test_default_drawing_rows(self):
        s, _ = start()
        for row, text in DEFAULT_ROWS.items():
            self.assertEqual(text, s.row(row), "row %d" % row)
        self.assert_value(s, 8, 8, "off")
        self.assert_value(s, 54, 8, "Decimal      ", colour="3")
        self.assert_value(s, 20, 23, "25.4000            ")
        # The samples are centred on column 74.
        self.assert_value(s, 72, 10, "0.###")
        self.assert_value(s, 72, 11, "0.000")

    def test_five_unit_systems(self):
        cases = [
            (1, "Scientific   ", "1.55E+01"),
            (2, "Decimal      ", "15.50"),
            (3, "Engineering  ", "1'-3.50\""),
            (4, "Architectural", "1'-3 1/2\""),
            (5, "Fractional   ", "15 1/2"),
        ]
        for units, name, text in cases:
            s, st = start(ints={16: units, 17: 2, 15: 0}, reals={0: 15.5})
            self.assert_value(s, 52, 8, str(units))
            self.assert_value(s, 54, 8, name, colour="3")
            self.assert_value(s, 20, 8, text.ljust(19))
            self.assertEqual("2", st["ints[17]"])  # UNIT PREC back after the samples
        s, _ = start(ints={16: 1})
        self.assert_value(s, 70, 11, "0.000E+00")

    def test_five_angle_systems(self):
        cases = [
            (0, "Decimal Dgrs  ", "45"),
            (1, "Dgrs/Min/Secs ", "45°"),
            (2, "Grads         ", "50g"),
            (3, "Radians       ", "1r"),
            (4, "Surveyor units", "N45°E"),
        ]
        for system, name, text in cases:
            s, st = start(ints={18: system, 19: 0}, reals={15: math.pi / 4})
            self.assertEqual(str(system + 1), st["ints[18]"])
            self.assert_value(s, 52, 13, str(system + 1))
            self.assert_value(s, 54, 13, name, colour="3")
            self.assert_value(s, 52, 15, text.ljust(16))

    def test_precisions_and_texts(self):
        s, st = start(ints={17: 10, 19: 12, 14: 9}, texts={0: "mm."})
        self.assertEqual(("8", "8", "8"), (st["ints[17]"], st["ints[19]"], st["ints[14]"]))
        self.assert_value(s, 52, 9, "8 ")
        self.assert_value(s, 52, 14, "8 ")
        self.assert_value(s, 52, 10, "8 ")
        self.assert_value(s, 47, 18, "mm" + " " * 13)
        s, st = start(ints={17: -1})
        self.assertEqual("-1", st["ints[17]"])
        self.assert_value(s, 52, 9, "-1")

    def test_systems_without_a_notation(self):
        s, _ = start(ints={16: 7, 18: 8})
        self.assert_value(s, 52, 8, "7")
        self.assert_value(s, 54, 8, "Unknown      ", colour="3")
        self.assert_value(s, 52, 13, "9")
        self.assert_value(s, 54, 13, "Unknown       ", colour="3")
        # No notation: the sizes, STYLE HT and the samples are not drawn.
        self.assertEqual(" " * 19, s.at(20, 8, 19))
        self.assertEqual(" " * 16, s.at(52, 11, 16))
        self.assertEqual(" " * 9, s.at(70, 10, 9))
        # The scalars are decimal whatever SYS UNITS is.
        self.assert_value(s, 20, 21, "1.0000")


if __name__ == "__main__":
    main()
