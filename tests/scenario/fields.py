"""The fields of the form's panels as the frame and the panel skeleton show
them with the sample drawing's values: the cell the cursor stands on, the
cells of the label, the highlight bar drawn over them, the help lines, and
whether those lines are cleared when the field is left. The table of
test_panel_skeleton.py checks every field; the panel tests take their help
lines from here."""
from collections import namedtuple

# cell: where the cursor stands (column, row); plain: the label cells from
# plain_column as the frame draws them; the bar is XOR-drawn over bar_width
# of them from bar_column (its first cell a half block when left_end); help:
# {row: [(column, text, colour), ...]}, the rows of the help area that are
# not blank; cleared: the help lines go when the field is left for a cell
# where no panel runs (they stay otherwise).
Field = namedtuple("Field", "panel label cell plain_column plain bar_column bar_width left_end help cleared")


def one_line(text):
    return {3: [(5, text, "3")]}


def lines(texts):
    return {1 + i: [(5, text, "3")] for i, text in enumerate(texts)}


def _on_off(label, help_text, k):
    cells = ("  " + label if len(label) == 3 else " " + label).ljust(6)  # columns 1 to 6
    return Field("On/Off", label, (3, 8 + k), 1, cells, 2, 5, False, one_line(help_text), False)


def _size(panel, label, help_text, row):
    plain = " " + label.rjust(3) + " " if panel == "Size/Distance" else (" " + label).ljust(7)
    return Field(panel, label, (14, row), 13, plain, 13, len(plain), True, one_line(help_text), False)


def _box(panel, label, row, help, cleared=False, width=11, column=44):
    plain = (" " + label).ljust(width)
    return Field(panel, label, (column, row), 40, plain, 40, width, True, help, cleared)


ON_OFF_HELP = [
    ("SE1", "dim∙SE1    off        Suppress Extension line 1               "),
    ("SE2", "dim∙SE2    off        Suppress Extension line 2               "),
    ("TIH", "dim∙TIH    on         Text Inside extensions is Horizontal    "),
    ("TOH", "dim∙TOH    on         Text Outside extensions is Horizontal   "),
    ("TAD", "dim∙TAD    off        place Text Above the Dimension line     "),
    ("TOL", "dim∙TOL    off        generate dimension TOLerances           "),
    ("LIM", "dim∙LIM    off        generate dimension LIMits               "),
    ("ALT", "dim∙ALT    off        ALTernate units selected                "),
    ("ASO", "dim∙ASO    off        create ASsOciative dimensions           "),
    ("SHO", "dim∙SHO    off        SHOw and update dimension while dragging"),
    ("TOFL", "dim∙TOFL   off        if Text is Outside, Force a Line inside "),
    ("TIX", "dim∙TIX    off        place Text Inside eXtensions            "),
    ("SOXD", "dim∙SOXD   off        Suppress Outside eXtension Dimension    "),
    ("SAH", "dim∙SAH    off        Separate Arrow Head blocks              "),
]

SIZE_HELP = [
    ("ASZ", "dim∙ASZ  0.1800       Arrow SiZe                     >= 0.0   "),
    ("TSZ", "dim∙TSZ  0.0000       Tick SiZe                      >= 0.0   "),
    ("TXT", "dim∙TXT  0.1800       TeXT height                    >  0.0   "),
    ("CEN", "dim∙CEN  0.0900       CENter mark size               - 0 +    "),
    ("EXO", "dim∙EXO  0.0625       EXtension line Offset          >= 0.0   "),
    ("EXE", "dim∙EXE  0.1800       EXtension line Extension       >= 0.0   "),
    ("DLE", "dim∙DLE  0.0000       Dimension Line Extension       >= 0.0   "),
    ("DLI", "dim∙DLI  0.3800       Dimension Line Increment       >= 0.0   "),
    ("RND", "dim∙RND  0.0000       RouNDing value                 >= 0.0   "),
    ("TVP", "dim∙TVP  0.0000       Text Vertical Placement offset - 0 +    "),
    ("TP", "dim∙TP   0.0000       Tolerance Plus                 - 0 +    "),
    ("TM", "dim∙TM   0.0000       Tolerance Minus                - 0 +    "),
]

SCALARS_HELP = [
    ("SCALE", "dim∙SCALE 1.0000      overall SCALE factor           >  0.0   "),
    ("LFAC", "dim∙LFAC  1.0000      Linear unit scale FACtor       >  0.0   "),
    ("ALTF", "dim∙ALTF  25.4000     ALTernate unit scale Factor    >  0.0   "),
]

SYS_UNITS_HELP = [
    "                      1 ∙ Scientific      1.55E+01",
    "SYSTEM                2 ∙ Decimal         15.50",
    "UNITS       2         3 ∙ Engineering     1'-3.50\"" + " " * 13,
    "                      4 ∙ Architectural   1'-3 1/2\"",
    "                      5 ∙ Fractional      15 1/2",
]

UNITS_HELP = [
    ("UNIT PREC", "UNIT PREC   4         PRECision of dimensioning text (0..8)    "),
    ("ALTD PREC", "ALTD PREC   2         ALTernate unit PRECision       (0..8)    "),
    ("STYLE HT", "STYLE HT  0.2000      current Style Height           >= 0.0    "),
]

SYS_ANGLE_HELP = [
    "                      1 ∙ Decimal degrees     45.0000",
    "SYSTEM                2 ∙ Degrees/mins/secs   45°0'0\"",
    "ANGLE       1         3 ∙ Grads               50.0000g" + " " * 9,
    "                      4 ∙ Radians             0.7854r",
    "                      5 ∙ Surveyor's units    N 45°0'0\" E",
]

ANGL_PREC_HELP = "ANGL PREC   0         PRECision of ANGuLar text      (0..8)    "

# The lines of BASEANGLE, with the base angle's four compass directions
# written over the blanks of rows 2 to 5 from column 49 in the value colour.
BASEANGLE_HELP = [
    "                      Direction for angles :",
    "                      East    3 o'clock  =",
    "BASEANGLE   0         North  12 o'clock  =" + " " * 21,
    "                      West    9 o'clock  =",
    "                      South   6 o'clock  =",
]
BASEANGLE_DIRECTIONS = ["0", "90", "180", "270"]

CLOCKWISE_HELP = "CLOCKWISE   no        Direction from base angle" + " " * 16

ZIN_HELP = "dim∙ZIN     0   Zeroes INsert or suppress    (0..15)       "

TEXT_HELP = [
    ("POST", " POST  ", "dim∙POST    .         default suffix for dimension text        "),
    ("APOST", " APOST ", "dim∙APOST   .         default suffix for Alternate text        "),
]

BLOCK_HELP = [
    ("BLK", " BLK  ", "dim∙BLK     .         arrow BLocK name                         "),
    ("BLK1", " BLK1 ", "dim∙BLK1    .         first arrow BLocK name                   "),
    ("BLK2", " BLK2 ", "dim∙BLK2    .         second arrow BLocK name                  "),
]


def _baseangle_help():
    help = lines(line.rstrip() for line in BASEANGLE_HELP)
    for k, value in enumerate(BASEANGLE_DIRECTIONS):
        help[2 + k].append((49, value, "4"))
    return help


# The panels in the order of the table, each with its fields from the top.
PANELS = [
    ("On/Off", [_on_off(label, text, k) for k, (label, text) in enumerate(ON_OFF_HELP)]),
    ("Size/Distance", [_size("Size/Distance", label, text, 8 + k) for k, (label, text) in enumerate(SIZE_HELP)]),
    ("Scalars", [_size("Scalars", label, text, 21 + k) for k, (label, text) in enumerate(SCALARS_HELP)]),
    ("Units", [_box("Units", "SYS UNITS", 8, lines(SYS_UNITS_HELP), cleared=True)]
     + [_box("Units", label, 9 + k, one_line(text)) for k, (label, text) in enumerate(UNITS_HELP)]),
    ("Angles", [_box("Angles", "SYS ANGLE", 13, lines(SYS_ANGLE_HELP), cleared=True),
                _box("Angles", "ANGL PREC", 14, one_line(ANGL_PREC_HELP)),
                _box("Angles", "BASEANGLE", 15, _baseangle_help(), cleared=True),
                _box("Angles", "CLOCKWISE", 16, one_line(CLOCKWISE_HELP))]),
    ("Zeroes", [Field("Zeroes", "ZIN", (71, 8), 69, " ZIN ", 69, 5, True, one_line(ZIN_HELP), False)]),
    ("Text Extension", [_box("Text Extension", label, 18 + k, one_line(text), width=7, column=41)._replace(plain=cells)
                        for k, (label, cells, text) in enumerate(TEXT_HELP)]),
    ("Arrowhead Name", [_box("Arrowhead Name", label, 21 + k, one_line(text), width=6, column=41)._replace(plain=cells)
                        for k, (label, cells, text) in enumerate(BLOCK_HELP)]),
]

FIELDS = [field for _, fields in PANELS for field in fields]
BY_LABEL = {field.label: field for field in FIELDS}


def help_line(label):
    """The help line of a field of one line (row 3, from column 5)."""
    (row,) = BY_LABEL[label].help
    return BY_LABEL[label].help[row][0][1]


def help_area_rows(help):
    """The rows 1 to 6 of the help area as a text dump shows them."""
    rows = []
    for row in range(1, 7):
        cells = [" "] * 78
        for column, text, _ in help.get(row, []):
            cells[column - 1:column - 1 + len(text)] = text
        rows.append("│" + "".join(cells[:78]) + "│")
    return rows
