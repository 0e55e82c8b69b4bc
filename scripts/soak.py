#!/usr/bin/env python3
"""A long random run of the headless editor, and its checks.

    soak.py SEED EVENTS DIMEDIT DIMTOOL SOURCE

Writes a script of EVENTS random input events (the same script for the same
seed) into a fresh drawing folder, plays it, and checks that

- the program ends normally: status 0 and nothing on standard error (so no
  report of the address or undefined-behaviour sanitizer);
- every state dump of the run is well formed (the names in their order,
  numbers that read as numbers, texts quoted as the dump quotes them);
- every settings file saved during the run reads back (dimtool rzf) to the
  values the form held when it was saved, and every Read of a saved file
  brings exactly those values back into the form;
- no temporary file is left in the folder.

The events are put together from small random actions (moves and keys over
the form, entries of typed texts with every kind of key inside, toggles,
clicks anywhere, F1 everywhere, the File menu's listing, reading and saving,
EXIT). Three things would end the run early and are kept away: EXIT writes
into a folder named dimout.dat and so fails and keeps the form; Esc is only
pressed where it clears a field or answers a question; and nothing acts on
QUIT. After every action that may leave a dialog or an entry open a fixed
tail of right clicks and Tabs brings the form back to plain navigation.

The folder is removed when every check passes, and kept and named when one
fails.
"""
import json
import os
import random
import resource
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SEED, EVENTS = int(sys.argv[1]), int(sys.argv[2])
DIMEDIT, DIMTOOL, SOURCE = (os.path.abspath(a) for a in sys.argv[3:6])

ESC, SPACE, ENTER, TAB, BACKSPACE = 0x011B, 0x3920, 0x1C0D, 0x0F09, 0x0E08
LEFT = 0x4B00
NAMED = ["Tab", "Backspace", "Enter", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
         "Ctrl+C", "Ctrl+Break", "Ctrl+Esc"] + ["F%d" % n for n in range(1, 11)]
NAV_NAMED = [k for k in NAMED if k != "Enter"] + ["Enter"]
PRINTABLE = [chr(c) for c in range(0x21, 0x7F)]
# The form's cells, from the form table the build writes beside the editor.
with open(os.path.join(os.path.dirname(DIMEDIT), "form_table.json"), encoding="utf-8") as _f:
    FORM = json.load(_f)
CELL_WIDTH, CELL_HEIGHT = FORM["screen"]["cell_width"], FORM["screen"]["cell_height"]


def cursor_cells(*kinds):
    return [tuple(f["cursor"]) for f in FORM["fields"] if f["kind"] in kinds]


def cursor_cell(label):
    return next(tuple(f["cursor"]) for f in FORM["fields"] if f["label"] == label)


ENTRY_FIELDS = cursor_cells("distance", "factor", "integer", "angle", "text", "block_name")
BLOCK_FIELDS = cursor_cells("block_name")
TOGGLES = cursor_cells("on_off_switch", "yes_no_switch")
EXIT_CELL, HELP_CELL, FILE_CELL = cursor_cell("Exit"), cursor_cell("Help"), cursor_cell("File")
POOL = ["S%d" % n for n in range(16)] + ["FAR", "GOOD", "BAD", "LONG", "DIR", "A1B2C3D4"]
NAME_CHARS = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + list("0123456789") + list("!#$%&-_~/.")
BLK_WORDS = None  # read from the sample blk.dat


def key_code(name):
    """The BIOS code of a key name, as the script player reads it."""
    return {"Esc": ESC, "Space": SPACE, "Enter": ENTER, "Tab": TAB, "Backspace": BACKSPACE,
            "Left": LEFT}.get(name)


class Script:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.events = 0
        self.dumps = 0

    def key(self, *names):
        self.lines.append("key " + " ".join(names))
        self.events += len(names)

    def burst(self, *names):
        self.lines.append("burst " + " ".join(names))
        self.events += 1

    def type(self, text):
        if text:
            self.lines.append("type " + text)
            self.events += len(text)

    def move(self, x, y):
        self.lines.append("move %d %d" % (x, y))
        self.events += 1

    def go(self, column, row):
        self.move(CELL_WIDTH * column + self.rng.randrange(CELL_WIDTH),
                  CELL_HEIGHT * row + self.rng.randrange(CELL_HEIGHT))

    def click(self, button):
        self.lines.append("click " + button)
        self.events += 1

    def state(self, kind):
        self.dumps += 1
        name = "dumps/%s%06d.st" % (kind, self.dumps)
        self.lines.append("state " + name)
        return name


def hex_key(rng, entry):
    """A raw key code: in an entry anything but a line end (low byte 0Dh);
    in navigation also not Esc, not Space and nothing that navigation reads
    as the space bar (scan code 20h with a low nibble of 0)."""
    while True:
        code = rng.randrange(0x10000)
        low = code & 0xFF
        if entry and low != 0x0D:
            return "0x%04X" % code
        if not entry and code not in (ESC, SPACE) and not (code >> 8 == 0x20 and low & 0x0F == 0):
            return "0x%04X" % code


def nav_key(rng):
    r = rng.random()
    if r < 0.55:
        return rng.choice(NAV_NAMED)
    if r < 0.75:
        return rng.choice(PRINTABLE)
    if r < 0.9:
        return "Ctrl+" + rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    return hex_key(rng, entry=False)


def entry_key(rng):
    """Any key but one that ends the line (Enter, Ctrl+M, a code ending in
    0Dh): Esc, Backspace, F1, arrows, printable characters, raw codes."""
    r = rng.random()
    if r < 0.08:
        return "Esc"
    if r < 0.4:
        return rng.choice([k for k in NAMED if k != "Enter"])
    if r < 0.85:
        return rng.choice(PRINTABLE)
    if r < 0.92:
        return "Ctrl+" + rng.choice("ABCDEFGHIJKLNOPQRSTUVWXYZ")  # not Ctrl+M
    return hex_key(rng, entry=True)


def number_text(rng):
    """A text that the number readers may well take: digits, a point, a
    sign, an exponent, feet and inches, a fraction."""
    whole = str(rng.randrange(0, 10 ** rng.randrange(1, 6)))
    r = rng.random()
    if r < 0.3:
        text = whole + "." + str(rng.randrange(1000))
    elif r < 0.45:
        text = "%s'%d-%d/%d\"" % (whole, rng.randrange(12), rng.randrange(1, 8), 2 ** rng.randrange(1, 7))
    elif r < 0.55:
        text = "%se%d" % (whole, rng.randrange(-320, 320))
    elif r < 0.65:
        text = "%dd%d'%d\"" % (rng.randrange(400), rng.randrange(60), rng.randrange(60))
    else:
        text = whole
    return ("-" if rng.random() < 0.2 else "") + text


def random_text(rng, n):
    # Typed texts: numbers, or printable ASCII with blanks inside and now
    # and then a character of code page 437 beyond ASCII (typed on the
    # numeric pad).
    if rng.random() < 0.4:
        return number_text(rng)
    chars = []
    for _ in range(n):
        r = rng.random()
        if r < 0.05:
            chars.append(rng.choice("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥ƒáíóúñÑ°±²·"))
        elif r < 0.15:
            chars.append(" ")
        else:
            chars.append(rng.choice(PRINTABLE))
    text = "".join(chars)
    return text.strip(" ") if rng.random() < 0.5 else text


def resync(s):
    """Back to plain navigation from any entry, menu, question or listing:
    a right click ends an entry, answers a menu or a listing page and does
    nothing in navigation; Tab answers a question and does nothing in
    navigation."""
    for _ in range(6):
        s.click("right")
        s.key("Tab")


def act(s, rng):
    if rng.random() < 0.5:
        s.key("Space")
    else:
        s.click("left")


def nav_action(s, rng):
    for _ in range(rng.randrange(1, 13)):
        r = rng.random()
        if r < 0.25:
            s.move(rng.randrange(-20, 660), rng.randrange(-20, 370))
        elif r < 0.35:
            s.key("F1")
        elif r < 0.42:
            s.burst(*[nav_key(rng) for _ in range(rng.randrange(1, 6))])
        elif r < 0.45:
            s.lines.append("wait %.2f" % rng.uniform(0, 3))
        else:
            s.key(nav_key(rng))


def entry_action(s, rng):
    column, row = rng.choice(BLOCK_FIELDS if rng.random() < 0.15 else ENTRY_FIELDS)
    s.go(column, row)
    if rng.random() < 0.3:
        s.key("F1")
    act(s, rng)
    for _ in range(rng.randrange(0, 4)):
        r = rng.random()
        if r < 0.5:
            s.type(random_text(rng, rng.randrange(0, 40)))
        elif r < 0.6:
            s.burst(*[entry_key(rng) for _ in range(rng.randrange(1, 6))])
        elif r < 0.67:
            s.move(rng.randrange(0, 640), rng.randrange(0, 350))
        elif r < 0.7:
            s.click("left")
        elif r < 0.8 and (column, row) in BLOCK_FIELDS:
            s.type(rng.choice(BLK_WORDS + ["DOT", ".", "dot", "arrow1"]))
        else:
            s.key(*[entry_key(rng) for _ in range(rng.randrange(1, 8))])
    r = rng.random()
    if r < 0.6:
        s.key("Enter")
    elif r < 0.7:
        s.key("Ctrl+M")
    else:
        s.click("right")
    if (column, row) in BLOCK_FIELDS and rng.random() < 0.5:
        s.key(rng.choice(["y", "Y", "n"]))  # the question for a name not in blk.dat
    resync(s)


def toggle_action(s, rng):
    s.go(*rng.choice(TOGGLES))
    for _ in range(rng.randrange(1, 4)):
        act(s, rng)


def anywhere_action(s, rng):
    x, y = rng.randrange(-20, 660), rng.randrange(-20, 370)
    s.move(x, y)
    # The pointer stays within columns 3 to 70 and rows 8 to 23; on row 16
    # columns from 68 on act on QUIT (or snap to it), so nothing acts there.
    area = FORM["pointer_area"]
    cx, cy = min(max(x, area["left"]), area["right"]), min(max(y, area["top"]), area["bottom"])
    # Nor does it act on File, whose menu would take the keys that follow.
    option = next(b for b in FORM["boxes"] if b["name"] == "option")
    if (cy // CELL_HEIGHT in (FILE_CELL[1], cursor_cell("Quit")[1]) and
            cx // CELL_WIDTH >= option["region"]["first_column"] - 1):
        return
    for _ in range(rng.randrange(1, 3)):
        act(s, rng)
    for _ in range(rng.randrange(0, 4)):
        if rng.random() < 0.5:
            s.type(random_text(rng, rng.randrange(0, 10)).replace(" ", "_"))
        else:
            s.key(nav_key(rng))
    resync(s)


def option_action(s, rng):
    s.go(*rng.choice([EXIT_CELL, EXIT_CELL, HELP_CELL]))
    for _ in range(rng.randrange(1, 3)):
        act(s, rng)
    s.key(rng.choice(["Up", "Down", "F1"]))
    resync(s)


def open_menu(s, rng):
    s.go(*FILE_CELL)
    act(s, rng)


def typed_name(s, rng, files):
    """Types a file name into the 8-cell name entry and ends it with Enter;
    returns the text the entry gives back. Mostly a name of the pool, else
    keys of names, punctuation, Backspace, Left, Esc, F1 and raw codes,
    followed as the line editor takes them. New names stop at 40 files, so
    that a listing stays short."""
    if rng.random() < 0.75:
        name = rng.choice(POOL)
        s.type(name)
        s.key("Enter")
        return name[:8]
    position, text = 0, [""] * 8
    for _ in range(rng.randrange(0, 14)):
        r = rng.random()
        if r < 0.6:
            k = rng.choice(NAME_CHARS)
            s.type(k)
            if position < 8:
                text[position] = k
                position += 1
        elif r < 0.7:
            s.key(rng.choice(["Backspace", "Left"]))
            if position > 0:
                position -= 1
        elif r < 0.75:
            s.key("Esc")
            position = 0
        elif r < 0.85:
            s.key(rng.choice(["F1", "Up", "Tab", "Home", "Ctrl+B"]))
        else:
            code = rng.choice([0x0080, 0x0081, 0x1E00, 0x00FF])
            s.key("0x%04X" % code)
            if 32 <= (code & 0xFF) < 130 and position < 8:
                text[position] = chr(code & 0xFF)
                position += 1
    name = "".join(text[:position])
    if name not in POOL and len(files.regular) >= 40:
        s.key("Esc")  # the line starts again
        s.type("!")
        name = "!"
    s.key("Enter")
    return name


class Files:
    """What the generator knows of the folder: the settings files that are
    regular files there, the one found along PATH, and the state dump
    taken before the last save of each file."""

    def __init__(self):
        self.regular = {"GOOD", "BAD", "LONG"}
        self.along_path = {"FAR"}
        self.last_save = {}
        self.saves = 0
        self.reads = []  # (dump after the read, dump of the values it must bring)


def save_action(s, rng, files):
    before = s.state("save")
    open_menu(s, rng)
    s.key(rng.choice(["S", "s"]))
    name = typed_name(s, rng, files)
    legal = name != "" and all(c.isascii() and c.isalnum() for c in name)
    if not legal:
        resync(s)
        return
    if name in files.regular or name in files.along_path:
        answer = rng.choice(["Y", "y", "N", "n", "Esc", "Enter", "x", "F1"])
        s.key(answer)
        if answer in ("N", "n"):
            resync(s)
            return
    if name != "DIR":  # a folder of that name: the save fails
        files.regular.add(name)
        files.last_save[name] = before
        files.saves += 1
    resync(s)


def read_action(s, rng, files):
    open_menu(s, rng)
    s.key(rng.choice(["R", "r"]))
    name = typed_name(s, rng, files)
    after = s.state("read")
    if name in files.last_save:
        files.reads.append((after, files.last_save[name]))
    resync(s)


def listing_action(s, rng):
    open_menu(s, rng)
    s.key(rng.choice(["D", "d"]))
    for _ in range(rng.randrange(0, 3)):
        s.key(rng.choice(["Space", "Enter", "x"])) if rng.random() < 0.7 else s.click("left")
    resync(s)


def menu_action(s, rng):
    open_menu(s, rng)
    r = rng.random()
    if r < 0.3:
        s.key("Esc")
    elif r < 0.6:
        s.click(rng.choice(["left", "right"]))
    else:
        s.key(rng.choice(["x", "Enter", "F1", "Tab", "5"]))
    resync(s)


ACTIONS = [(nav_action, 28), (entry_action, 30), (toggle_action, 8), (anywhere_action, 8),
           (option_action, 3), ("save", 9), ("read", 7), (listing_action, 3), (menu_action, 2)]


def make_script(rng, events):
    s = Script(rng)
    files = Files()
    total = sum(w for _, w in ACTIONS)
    while s.events < events:
        pick = rng.randrange(total)
        for action, weight in ACTIONS:
            if pick < weight:
                break
            pick -= weight
        if action == "save":
            save_action(s, rng, files)
        elif action == "read":
            read_action(s, rng, files)
        else:
            action(s, rng)
    final = s.state("final")
    return s, files, final


# The state dump: names in order, and the form of each value.
STATE_NAMES = (["ints[%d]" % i for i in range(21)] + ["reals[%d]" % i for i in range(17)] +
               ["texts[%d]" % i for i in range(5)] + ["button", "column", "row", "help_state"])
INT = re.compile(r"-?[0-9]+\Z")
REAL = re.compile(r"(-?(nan|inf)|-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?)\Z")
TEXT = re.compile(r'"([^"\\]|\\["\\n])*"\Z')


def state_problem(text, names=STATE_NAMES):
    lines = text.split("\n")
    if lines[-1] != "":
        return "does not end with a line feed"
    lines = lines[:-1]
    if [l.partition("=")[0] for l in lines] != names:
        return "names %s" % [l.partition("=")[0] for l in lines]
    for line in lines:
        name, _, value = line.partition("=")
        form = TEXT if name.startswith("texts") else REAL if name.startswith("reals") else INT
        if not form.match(value):
            return "malformed %s" % line
    return None


def unquote(value):
    out, i, body = [], 0, value[1:-1]
    while i < len(body):
        if body[i] == "\\":
            out.append("\n" if body[i + 1] == "n" else body[i + 1])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return out


def quote(chars):
    return '"' + "".join("\\n" if c == "\n" else "\\" + c if c in '"\\' else c for c in chars) + '"'


def saved_lines(state_text):
    """The lines of a state dump that a settings file holds: the numbers and
    POST and APOST as the file keeps them (up to a line feed, at most 16
    characters)."""
    lines = state_text.split("\n")[:40]
    for k in (38, 39):
        name, _, value = lines[k].partition("=")
        chars = unquote(value)
        if "\n" in chars:
            chars = chars[:chars.index("\n")]
        lines[k] = name + "=" + quote(chars[:16])
    return lines


def prepare(folder):
    with open(os.path.join(SOURCE, "examples", "drawing", "dim.dat")) as f:
        dim_dat = f.read()
    with open(os.path.join(folder, "dim.dat"), "w") as f:
        f.write(dim_dat)
    shutil.copy(os.path.join(SOURCE, "examples", "drawing", "blk.dat"), folder)
    os.makedirs(os.path.join(folder, "dimout.dat", "keeps-exit-from-writing"))
    os.makedirs(os.path.join(folder, "DIR.RZF", "inside"))
    os.makedirs(os.path.join(folder, "dumps"))
    fixed = struct.pack("<21h17d", *([3] * 21), *([0.5] * 17))
    good = struct.pack("<21h17d", *([1] * 14 + [2, 0, 2, 4, 1, 0, 0]),
                       *([0.25, 0.0, -1e300, 2.5] + [1.0] * 13)) + b"Post\xf8\nA\n\x1a"
    for name, content in (("GOOD", good), ("BAD", fixed[:77]), ("LONG", fixed + b"a\nb\nextra")):
        with open(os.path.join(folder, name + ".RZF"), "wb") as f:
            f.write(content)
    along = os.path.join(folder, "along-path")
    os.makedirs(along)
    with open(os.path.join(along, "FAR.RZF"), "wb") as f:
        f.write(fixed + b"far\nfar\n")
    return along


def check(folder, result, files, final, dumps):
    problems = []
    if result.returncode != 0:
        problems.append("exit status %d" % result.returncode)
    if result.stderr:
        problems.append("standard error:\n" + result.stderr[-4000:])
    if not os.path.exists(os.path.join(folder, final)):
        problems.append("the run ended before its last event (no %s)" % final)
    dump_dir = os.path.join(folder, "dumps")
    for name in sorted(os.listdir(dump_dir)):
        with open(os.path.join(dump_dir, name), encoding="utf-8") as f:
            why = state_problem(f.read())
        if why:
            problems.append("dumps/%s: %s" % (name, why))
    if len(os.listdir(dump_dir)) != dumps and not problems:
        problems.append("%d state dumps written, %d asked for" % (len(os.listdir(dump_dir)), dumps))

    def state_text(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return f.read()

    for name, before in sorted(files.last_save.items()):
        out = subprocess.run([DIMTOOL, "rzf", name + ".RZF"], cwd=folder, capture_output=True, text=True)
        if out.returncode != 0:
            problems.append("%s.RZF: dimtool rzf: %s" % (name, out.stderr.strip()))
            continue
        if out.stdout.split("\n")[:40] != saved_lines(state_text(before)):
            problems.append("%s.RZF does not hold the values of %s" % (name, before))
    # A Read shows the values it takes, and showing BASEANGLE puts it in the
    # form its display stands for (as dimtool batch's "fa" tells).
    expected = [saved_lines(state_text(before)) for _, before in files.reads]
    cases = "".join("fa\t%s\t%s\t%s\n" % (e[18].partition("=")[2], e[19].partition("=")[2],
                                          e[36].partition("=")[2]) for e in expected)
    shown = subprocess.run([DIMTOOL, "batch"], input=cases, capture_output=True, text=True).stdout.split("\n")
    for (after, before), lines, answer in zip(files.reads, expected, shown):
        lines[36] = "reals[15]=" + answer.rpartition("\t")[2]
        if saved_lines(state_text(after)) != lines:
            problems.append("%s: the Read did not bring back the values of %s" % (after, before))
    left = [n for n in os.listdir(folder) if n.endswith(".tmp")]
    if left:
        problems.append("temporary files left: %s" % left)
    return problems


def main():
    global BLK_WORDS
    with open(os.path.join(SOURCE, "examples", "drawing", "blk.dat")) as f:
        BLK_WORDS = f.read().split()
    rng = random.Random(SEED)
    script, files, final = make_script(rng, EVENTS)
    folder = tempfile.mkdtemp(prefix="dimedit-soak-")
    along = prepare(folder)
    with open(os.path.join(folder, "script.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(script.lines) + "\n")
    env = dict(os.environ, PATH=along + os.pathsep + os.environ.get("PATH", ""))
    started = time.monotonic()
    result = subprocess.run([DIMEDIT, "--headless", "--script", "script.txt"], cwd=folder, env=env,
                            capture_output=True, text=True)
    seconds = time.monotonic() - started
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024
    problems = check(folder, result, files, final, script.dumps)
    print("soak seed %d: %d events, %d script lines, %d saves of %d files, %d reads checked; the editor ran %.1f s, peak memory %d MiB" %
          (SEED, script.events, len(script.lines), files.saves, len(files.last_save), len(files.reads), seconds,
           peak))
    if problems:
        print("soak FAILED; the run's folder is kept: %s" % folder)
        for p in problems:
            print("  " + p)
        return 1
    shutil.rmtree(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
