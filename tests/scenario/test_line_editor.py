"""The line editor as a user meets it, in the ASZ field (20, 8), 19 cells
wide: Esc's clear during its pause, Backspace and the left arrow, a full
field, the right button, the type-ahead dropped as the entry opens, and keys
without a character. (Its unit tests are in tests/unit/entry_test.cpp.)"""
from dimscript import EntryChecks, main, run


class LineEditor(EntryChecks):
    """The line editor as met in the ASZ field (20, 8), width 19."""

    def test_esc_clears_during_a_one_second_pause(self):
        r = run("key Right Space\ntype 12\nat-pause text pause.txt\nkey Esc\ntext after.txt\n"
                "type 0.5\nkey Enter\ntext done.txt\nstate s.txt\n")
        self.assertEqual(0, r.returncode, r.stderr)
        s = r.screen("pause.txt")
        self.assert_status(s, " *CLEAR*")
        self.assert_entry_bar(s, 8, "")  # the typed text is painted over
        s = r.screen("after.txt")
        self.assert_status(s, " *EDIT*  ")
        self.assert_entry_bar(s, 8, "_")
        # Only what was typed after the clear counts.
        self.assertEqual("0.5", r.state("s.txt")["reals[0]"])
        s = r.screen("done.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_backspace_at_the_start_and_left_arrow(self):
        r = run("key Right Space Backspace\ntext error.txt\ntype 0.55\nkey Left\ntext left.txt\n"
                "key Enter\nstate s.txt\ntext done.txt\n")
        s = r.screen("error.txt")
        self.assert_status(s, " *ERROR*")
        self.assert_entry_bar(s, 8, "_")
        s = r.screen("left.txt")
        self.assert_entry_bar(s, 8, "0.5_")
        self.assert_status(s, " *ERROR*")  # stays until the entry ends
        self.assertEqual("0.5", r.state("s.txt")["reals[0]"])
        s = r.screen("done.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_typing_into_a_full_field(self):
        full = "0.25000000000000000"
        self.assertEqual(19, len(full))
        r = run("key Right Space\ntype %s\ntext full.txt\nkey 9\ntext syntax.txt\nkey Enter\n"
                "state s.txt\ntext done.txt\n" % full)
        s = r.screen("full.txt")
        self.assert_entry_bar(s, 8, full)  # no mark at the full width
        self.assert_status(s, " *EDIT*  ")
        s = r.screen("syntax.txt")
        self.assert_entry_bar(s, 8, full)  # the last character stays
        self.assert_status(s, "*SYNTAX*")
        self.assertEqual("0.25", r.state("s.txt")["reals[0]"])
        self.assert_field(r.screen("done.txt"), 8, "0.2500")
        self.assert_status(r.screen("done.txt"), "*SELECT*")

    def test_right_click_ends_the_entry(self):
        r = run("key Right Space\ntype 0.5\nclick right\nstate s.txt\ntext t.txt\n")
        st = r.state("s.txt")
        self.assertEqual(("0.5", "0"), (st["reals[0]"], st["button"]))
        s = r.screen("t.txt")
        self.assert_field(s, 8, "0.5000")
        self.assert_status(s, "*SELECT*")

    def test_only_the_first_waiting_key_is_taken(self):
        r = run("key Right Space\nburst 7 8 9\ntext t.txt\nkey Enter\nstate s.txt\n")
        self.assert_entry_bar(r.screen("t.txt"), 8, "7_")
        self.assertEqual("7", r.state("s.txt")["reals[0]"])
        # The key after Space in one burst is dropped as the entry opens.
        r = run("key Right\nburst Space 5\ntext t.txt\nkey Enter\nstate s.txt\n")
        self.assert_entry_bar(r.screen("t.txt"), 8, "_")

    def test_keys_without_a_character_and_control_keys(self):
        # Other arrows, function keys, Tab and control characters give
        # "*SYNTAX*" and change nothing typed; Esc is a clear, never an exit.
        for key in ("Up", "F2", "Tab", "Ctrl+A", "Home"):
            r = run("key Right Space\ntype 0.5\nkey %s\ntext t.txt\nkey Enter\nstate s.txt\n" % key)
            s = r.screen("t.txt")
            self.assert_status(s, "*SYNTAX*")
            self.assert_entry_bar(s, 8, "0.5_")
            self.assertEqual("0.5", r.state("s.txt")["reals[0]"], key)
        r = run("key Right Space Esc\nkey Enter\nstate s.txt\n")
        self.assertEqual(0, r.returncode)
        self.assertEqual("0.17999999999999999", r.state("s.txt")["reals[0]"])


if __name__ == "__main__":
    main()
