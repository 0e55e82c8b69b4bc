"""Start-up: the frame, the title row and headings, and the loaded values."""
import os
import unittest

from dimscript import DIMEDIT, Screen, dim_dat, main, run

FRAME = [
    "┌─── Name ─── Default ──── Description ────────── ◄══ d i m ∙ d a t ══► ───────┐",
] + ["│" + " " * 78 + "│"] * 6 + [
    "├── On∙Off ─┬────── Size∙Distance ─────┬─────────── Units ──────────┬─ Zeroes ─┤",
    "│  SE1      │ ASZ                      │ SYS UNITS                  │ ZIN      │",
    "│  SE2      │ TSZ                      │ UNIT PREC                  ├──────────┤",
    "│  TIH      │ TXT                      │ ALTD PREC                  │≈         │",
    "│  TOH      │ CEN                      │ STYLE HT                   │=         │",
    "│  TAD      │ EXO                      │ ∙ ──────── Angles ────── ∙ ├─ Option ─┤",
    "│  TOL      │ EXE                      │ SYS ANGLE                  │  Exit    │",
    "│  LIM      │ DLE                      │ ANGL PREC                  │  Help    │",
    "│  ALT      │ DLI                      │ BASEANGLE                  │  File    │",
    "│  ASO      │ RND                      │ CLOCKWISE                  │  Quit    │",
    "│  SHO      │ TVP                      ├─────────── Text Extension ─┴──────────┤",
    "│ TOFL      │  TP                      │ POST                                  │",
    "│  TIX      │  TM                      │ APOST                                 │",
    "│ SOXD      ├──────── Scalars ─────────┼─────────── Arrowhead Name ────────────┤",
    "│  SAH      │ SCALE                    │ BLK                                   │",
    "├───────────┤ LFAC                     │ BLK1                                  │",
    "│ *SELECT*  │ ALTF                     │ BLK2                                  │",
    "└───────────┴──────────────────────────┴───────────────────────────────────────┘",
]

# The cells that hold values; everything else on rows 8 to 23 is frame.
VALUE_CELLS = {row: [(8, 11)] for row in range(8, 22)}
for row in range(8, 20):
    VALUE_CELLS.setdefault(row, []).append((20, 39))
for row in (21, 22, 23):
    VALUE_CELLS.setdefault(row, []).append((20, 39))
for row in (8, 9, 10, 11, 13, 14, 15, 16):
    VALUE_CELLS[row].append((52, 68))
for row in (18, 19, 21, 22, 23):
    VALUE_CELLS.setdefault(row, []).append((47, 79))
VALUE_CELLS[8].append((75, 77))
VALUE_CELLS[10].append((70, 79))
VALUE_CELLS[11].append((70, 79))
# The On/Off panel runs on SE1 from the first turn: its bar over the label
# and its help line in the help area.
VALUE_CELLS[8].append((2, 7))
VALUE_CELLS[3] = [(5, 67)]


# Under the title bar a blank shows as a full block of light cyan.
FRAME[0] = FRAME[0][0] + FRAME[0][1:79].replace(" ", "█") + FRAME[0][79]


def masked(line, row):
    chars = list(line)
    for start, end in VALUE_CELLS.get(row, []):
        for c in range(start, end):
            chars[c] = "?"
    return "".join(chars)


class StartUp(unittest.TestCase):
    def test_frame_title_and_headings(self):
        r = run("text form.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("form.txt")
        for row in range(25):
            self.assertEqual(masked(FRAME[row], row), masked(s.row(row), row), "row %d" % row)
        # The title band: columns 1 to 78 dark on light cyan; the corners
        # light cyan on the background.
        fg, bg = s.colours(0, 0, 80)
        self.assertEqual(("3", "0"), (fg[0], bg[0]))
        self.assertEqual(("3", "0"), (fg[79], bg[79]))
        for column in range(1, 79):
            if s.row(0)[column] == "█":  # a blank under the bar
                self.assertEqual(("3", "3"), (fg[column], bg[column]))
            else:
                self.assertEqual(("0", "3"), (fg[column], bg[column]), "column %d" % column)
        # Headings in white over the frame's light cyan.
        for text, column, row in [("On∙Off", 4, 7), ("Scalars", 22, 20), ("Units", 52, 7),
                                  ("Size∙Distance", 20, 7), ("Angles", 52, 12),
                                  ("Text Extension", 52, 17), ("Arrowhead Name", 52, 20),
                                  ("Zeroes", 71, 7), ("Option", 71, 12)]:
            self.assertEqual(text, s.at(column, row, len(text)))
            fg, bg = s.colours(column, row, len(text))
            for ch, f, b in zip(text, fg, bg):
                if ch != " ":
                    self.assertEqual(("F", "0"), (f, b), text)
        # The frame itself in colour 3.
        self.assertEqual("3" * 80, s.fg[24])

    def test_values_of_the_file_and_angle_system_counted_from_one(self):
        text = dim_dat(ints={0: 1, 15: 3, 16: 4, 17: 2, 18: 4, 19: 3, 20: 1},
                       reals={0: 0.25, 12: 48.0, 15: 0.5},
                       texts={0: "mm.", 1: ".in.", 2: "ab.cd.", 3: "ab.cd", 4: "."})
        r = run("state s.txt\n", dim_dat=text)
        self.assertEqual(0, r.returncode, r.stderr)
        st = r.state("s.txt")
        self.assertEqual("1", st["ints[0]"])
        self.assertEqual("3", st["ints[15]"])
        self.assertEqual("4", st["ints[16]"])
        self.assertEqual("5", st["ints[18]"])
        self.assertEqual("1", st["ints[20]"])
        self.assertEqual("0.25", st["reals[0]"])
        self.assertEqual("48", st["reals[12]"])
        self.assertEqual('"mm"', st["texts[0]"])
        self.assertEqual('"ab.cd"', st["texts[2]"])
        self.assertEqual('"ab"', st["texts[3]"])
        self.assertEqual(("3", "8", "0", "0"), (st["column"], st["row"], st["help_state"], st["button"]))

    def test_logo_pause_messages(self):
        r = run("at-pause text pause.txt\n", dim_dat=None)
        s = r.screen("pause.txt")
        self.assertEqual("dim.dat NOT found: defaults shown", s.at(41, 5, 33))
        fg = s.colours(41, 5, 33)[0]
        self.assertEqual({"3"}, {f for ch, f in zip(s.at(41, 5, 33), fg) if ch != " "})
        r = run("at-pause text pause.txt\ntext after.txt\n", args=("--no-mouse",))
        s = r.screen("pause.txt")
        self.assertEqual("Mouse NOT installed", s.at(41, 6, 19))
        # The help area is blank again once the pause is over.
        after = r.screen("after.txt")
        # (Row 3 then holds the help line of SE1, where the cursor starts.)
        for row in (1, 2, 4, 5, 6):
            self.assertEqual("│" + " " * 78 + "│", after.row(row))

    def test_command_line(self):
        import subprocess
        for flags in (["--help"], ["--version"], ["--bogus", "--help"]):
            p = subprocess.run([DIMEDIT, *flags], capture_output=True, text=True)
            self.assertEqual(0, p.returncode, flags)
            self.assertTrue(p.stdout)
        for flags, word in ((["--bogus"], "--bogus"), (["--scale", "9"], "--scale"),
                            (["--scale"], "--scale"), (["--font", "/nonexistent"], "--font")):
            p = subprocess.run([DIMEDIT, "--headless", *flags], capture_output=True, text=True)
            self.assertEqual(2, p.returncode, flags)
            self.assertIn(word, p.stderr)
            self.assertIn("usage:", p.stderr)


if __name__ == "__main__":
    main()
