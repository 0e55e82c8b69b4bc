"""What every field panel shows alike, one table for all of them (the fields
in fields.py): the highlight bar over the field's label with every other
label plain, the help lines of the field in the help area and nothing else
there, the lines kept or cleared when the field is left; and the help
pictures on F1, found by name, cleared when the field is left."""
from dimscript import ScreenCase, go, help_area, main, run
from fields import BY_LABEL, FIELDS, PANELS, help_area_rows

# A cell where no panel runs: the Angles heading.
NOWHERE = (52, 12)


class Checks(ScreenCase):
    def assert_field_shown(self, screen, field, what):
        """The bar over field, every other label plain, and exactly the
        field's help lines in the help area."""
        start = field.bar_column - field.plain_column
        self.assert_bar(screen, field.bar_column, field.cell[1], field.plain[start:start + field.bar_width],
                        what, left_end=field.left_end)
        self.assert_all_plain(screen, what, but=field)
        self.assert_help_area(screen, field.help, what)

    def assert_all_plain(self, screen, what, but=None):
        for other in FIELDS:
            if other is but:
                continue
            row = other.cell[1]
            fg, bg = screen.colours(other.plain_column, row, len(other.plain))
            self.assertEqual(other.plain, screen.at(other.plain_column, row, len(other.plain)),
                             "%s: %s" % (what, other.label))
            self.assertEqual("0" * len(other.plain), bg, "%s: %s" % (what, other.label))
            self.assertEqual({"3"}, {f for ch, f in zip(other.plain, fg) if ch != " "}, "%s: %s" % (what, other.label))

    def assert_help_area(self, screen, help, what):
        for row, expected in enumerate(help_area_rows(help), start=1):
            self.assertEqual(expected, screen.row(row), "%s: row %d" % (what, row))
            self.assertEqual("0" * 78, screen.bg[row][1:79], "%s: row %d" % (what, row))
            for column, text, colour in help.get(row, []):
                fg = screen.colours(column, row, len(text))[0]
                self.assertEqual({colour}, {f for ch, f in zip(text, fg) if ch != " "},
                                 "%s: row %d from column %d" % (what, row, column))


class PanelSkeleton(Checks):
    def test_bar_and_help_lines_of_every_field(self):
        # Each panel: the mouse onto its top field, Down to its last, Up
        # back to the top; a text dump at every field.
        script, visits = "", []
        for _, fields in PANELS:
            walk = [(go(*fields[0].cell), fields[0])]
            walk += [("key Down\n", f) for f in fields[1:]]
            walk += [("key Up\n", f) for f in reversed(fields[:-1])]
            for step, field in walk:
                script += step + "text v%d.txt\n" % len(visits)
                visits.append((step.strip(), field))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for k, (step, field) in enumerate(visits):
            self.assert_field_shown(r.screen("v%d.txt" % k), field, "%s by %s" % (field.label, step))

    def test_leaving_for_a_cell_where_no_panel_runs(self):
        # The bar goes with the field; a single line stays, several go.
        script = "".join(go(*f.cell) + go(*NOWHERE) + "text a%d.txt\n" % k for k, f in enumerate(FIELDS))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for k, field in enumerate(FIELDS):
            s = r.screen("a%d.txt" % k)
            what = "%s left" % field.label
            self.assert_all_plain(s, what)
            self.assert_help_area(s, {} if field.cleared else field.help, what)


# The help pictures by field: (field, picture). Fields of the same picture
# show the same one.
PICTURES = [
    ("SE1", "se1se2.plt"), ("SE2", "se1se2.plt"), ("TIH", "ad.plt"), ("SAH", "ad.plt"),
    ("ASZ", "asz.plt"), ("TSZ", "ad.plt"), ("TM", "ad.plt"),
    ("SCALE", "scale.plt"), ("LFAC", "ad.plt"), ("ALTF", "ad.plt"),
    ("SYS UNITS", "units.plt"), ("ALTD PREC", "ad.plt"), ("STYLE HT", "ad.plt"),
    ("SYS ANGLE", "angles.plt"), ("BASEANGLE", "ad.plt"), ("CLOCKWISE", "ad.plt"),
]

# From a picture to the next field: (field with its picture, key, field
# reached), whose help lines stand alone in the cleared area.
LEFT_PICTURES = [
    ("SAH", "Up", "SOXD"), ("TSZ", "Down", "TXT"), ("SCALE", "Down", "LFAC"),
    ("SYS UNITS", "Down", "UNIT PREC"), ("BASEANGLE", "Up", "ANGL PREC"),
]


class HelpPictures(Checks):
    def test_each_field_draws_its_picture_found_by_name(self):
        # An empty file of the picture's name in the drawing directory is
        # found first and draws nothing.
        script = "".join(go(*BY_LABEL[label].cell) + "key F1\nraw p%d.raw\nstate p%d.st\n" % (k, k)
                         for k, (label, _) in enumerate(PICTURES))
        plain = run(script)
        self.assertEqual(0, plain.returncode, plain.stderr)
        empty = run(script, files={name: b"" for _, name in PICTURES})
        self.assertEqual(0, empty.returncode, empty.stderr)
        shown = {}
        for k, (label, name) in enumerate(PICTURES):
            area = help_area(plain.raw("p%d.raw" % k))
            self.assertEqual("2", plain.state("p%d.st" % k)["help_state"], label)
            self.assertGreater(len(set(area)), 1, label)
            self.assertEqual({0}, set(help_area(empty.raw("p%d.raw" % k))), label)
            self.assertEqual(shown.setdefault(name, area), area, "%s shows %s" % (label, name))
        self.assertEqual(len(shown), len(set(shown.values())), "each picture its own")

    def test_leaving_a_picture_clears_it(self):
        script = "".join(go(*BY_LABEL[label].cell) + "key F1\nkey %s\ntext l%d.txt\nstate l%d.st\n" % (key, k, k)
                         for k, (label, key, _) in enumerate(LEFT_PICTURES))
        r = run(script)
        self.assertEqual(0, r.returncode, r.stderr)
        for k, (label, key, reached) in enumerate(LEFT_PICTURES):
            what = "%s F1 %s" % (label, key)
            self.assertEqual("0", r.state("l%d.st" % k)["help_state"], what)
            self.assert_help_area(r.screen("l%d.txt" % k), BY_LABEL[reached].help, what)


if __name__ == "__main__":
    main()
