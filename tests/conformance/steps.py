"""The conformance table: one list of steps that every backend plays on a
copy of the sample drawing, and the headless editor's run of the same steps,
whose dump after each event is what every backend must show after it.

A step is (what it shows, its event lines in the headless script's words,
what the headless screen holds after its last event: (column, row, text) or
PICTURE for a help picture in the help area). Moves go to the pixel that a
terminal reports for a cell (its left edge, 11 pixels down), so that every
backend can point at exactly that pixel."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenario"))
import dimscript  # noqa: E402

PICTURE = "picture"


def cell(column, row):
    return "move %d %d" % (8 * column, 14 * row + 11)


STEPS = [
    ("the form at rest after start-up", [], [(5, 3, "dim∙SE1    off"), (2, 23, "*SELECT*")]),
    ("down the On/Off panel", ["key Down", "key Down"], [(5, 3, "dim∙TIH    on")]),
    ("a switch toggled", ["key Space"], [(8, 10, "off")]),
    ("Ctrl+C swallowed", ["key Ctrl+C"], [(8, 10, "off")]),
    ("the pointer onto ASZ", [cell(14, 8)], [(5, 3, "dim∙ASZ  0.1800")]),
    ("a press opens its entry", ["click left"], [(2, 23, " *EDIT*"), (20, 8, "_")]),
    ("a distance typed", ["type 0.25"], [(20, 8, "0.25_")]),
    ("a mistake taken back", ["key 9", "key Backspace"], [(20, 8, "0.25_")]),
    ("the entry ended", ["key Enter"], [(20, 8, "0.2500 "), (2, 23, "*SELECT*")]),
    ("the help picture", ["key F1"], [PICTURE]),
    ("the picture left", ["key Down"], [(5, 3, "dim∙TSZ  0.0000"), (5, 1, " " * 74)]),
    ("the pointer onto BASEANGLE", [cell(44, 15)], [(27, 3, "North  12 o'clock  =  90")]),
    ("an angle typed", ["key Space", "type 30", "key Enter"], [(52, 15, "30 "), (49, 2, "30")]),
    ("an entry cleared with Esc", [cell(14, 10), "key Space", "type 7", "key Esc"],
     [(2, 23, " *EDIT*"), (20, 10, "_")]),
    ("and ended by the right button", ["type 0.5", "click right"], [(20, 10, "0.5000 ")]),
    ("the File menu", [cell(70, 15), "key Space"], [(5, 3, "Directory of xxx.RZF")]),
    ("the save dialog", ["key S"], [(5, 3, "Save to file:")]),
    ("a settings file saved", ["type CONF1", "key Enter"], [(5, 3, "FILE ")]),
    ("a distance changed", [cell(14, 9), "key Space", "type 2", "key Enter"], [(20, 9, "2.0000 ")]),
    ("the settings file read back", [cell(70, 15), "key Space", "key r", "type conf1", "key Enter"],
     [(20, 9, "0.0000 "), (20, 8, "0.2500 ")]),
    ("the directory of settings files", ["key Space", "key D"], [(4, 1, "CONF1.RZF")]),
    ("the listing over", ["key Space"], [(5, 1, " " * 74)]),
    ("the keys summary", [cell(70, 14)], [(14, 1, "Hilite")]),
    ("onto EXIT", [cell(70, 13)], [(5, 3, "EXIT                  EXIT and make changes")]),
]
EXIT = ["click left"]
SAVED = "CONF1.RZF"

DRAWING = os.path.join(dimscript.SOURCE, "examples", "drawing") if dimscript.SOURCE else ""


def drawing_files():
    """The sample drawing's files, {name: bytes}."""
    files = {}
    for name in sorted(os.listdir(DRAWING)):
        with open(os.path.join(DRAWING, name), "rb") as f:
            files[name] = f.read()
    return files


def events():
    """The steps as single events (one key, one character, one movement or
    press), each with the name of its step and, at the step's last event,
    what its screen shows; the first entry stands for the form at rest,
    before any event."""
    out = [(STEPS[0][0], None, STEPS[0][2])]
    for what, lines, shows in STEPS[1:]:
        singles = []
        for line in lines:
            word, _, rest = line.partition(" ")
            if word == "type":
                singles += ["type " + ch for ch in rest]
            elif word == "key":
                singles += ["key " + k for k in rest.split()]
            else:
                singles.append(line)
        for k, line in enumerate(singles):
            out.append((what, line, shows if k == len(singles) - 1 else []))
    return out


def png_palette(data):
    """The PLTE chunk of a paletted PNG as a list of (r, g, b)."""
    pos = 8
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        if kind == b"PLTE":
            body = data[pos + 8:pos + 8 + length]
            return [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        pos += 12 + length
    raise ValueError("no palette in the PNG")


class Reference:
    """The headless editor's run of every event: after each, its text dump
    (a dimscript.Screen), its colour indices (raw) and the palette in force;
    and the files the run wrote."""

    def __init__(self):
        script = []
        for n, (_, line, _) in enumerate(events()):
            if line:
                script.append(line)
            script.append("text e%d.txt\nraw e%d.raw\nshot e%d.png" % (n, n, n))
        self.run = dimscript.run("\n".join(script + EXIT) + "\n", dim_dat=None, files=drawing_files())
        self.count = len(events())

    def screen(self, n):
        return self.run.screen("e%d.txt" % n)

    def raw(self, n):
        return self.run.raw("e%d.raw" % n)

    def palette(self, n):
        return png_palette(self.run.raw("e%d.png" % n))

    def written(self):
        """The files the run wrote: dimout.dat and the saved settings file."""
        return {name: self.run.file(name) for name in ("dimout.dat", SAVED)}
