"""The page's drawing folder in headless chromium: a loaded file whose name
the editor can never list (a dot first, more than 255 bytes, a NUL) is said
not to be loaded, and why; every name in the page's note stands apart from
the text around it, so that a right-to-left override in one turns nothing
else; the page reads the folder's files only after the editor wrote one (a
change of the screen alone reads none), and offers what it wrote.

usage: test_page_files.py DIMEDIT PAGE_DIR  (DIMEDIT: unused, for the same
command line as test_page.py)"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import PageOfItsOwn  # noqa: E402

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "drawing")


def pointer(column, row):
    return 8 * column + 4, 14 * row + 7


def load(browser, files):
    """Hands files {name: bytes} to the page's file control, as a user's
    choice of them."""
    entries = [[name, list(data)] for name, data in files.items()]
    browser.evaluate(
        "(() => { const t = new DataTransfer(); for (const [n, b] of %s) t.items.add(new File("
        "[new Uint8Array(b)], n)); const i = document.getElementById('files'); i.files = t.files;"
        " i.dispatchEvent(new Event('change')); })()" % json.dumps(entries))


class PageFiles(PageOfItsOwn):
    def note_parts(self):
        """The note's text, and the names in it that stand apart."""
        return self.browser.evaluate(
            "(() => { const n = document.getElementById('note'); return [n.textContent,"
            " Array.from(n.querySelectorAll('bdi'), b => b.textContent),"
            " Array.from(n.childNodes).filter(c => c.nodeType === 3).map(c => c.textContent).join('')]; })()")

    def test_names_the_editor_can_never_list_are_not_loaded(self):
        long_name = "L" * 300 + ".RZF"
        names = [".hidden.RZF", long_name, "a\0b.RZF", "GOOD.RZF", "\u202eevil.RZF"]
        load(self.browser, {name: b"\0" * 178 for name in names})
        self.browser.wait_for("document.getElementById('note').textContent.includes('Not loaded')")
        text, apart, outside = self.note_parts()
        self.assertIn("Loaded GOOD.RZF, \u202eevil.RZF.", text)
        self.assertIn("Not loaded: .hidden.RZF (a name starting with a dot is hidden from the editor).", text)
        self.assertIn("Not loaded: %s (a name longer than 255 bytes)." % long_name, text)
        self.assertIn("Not loaded: a\0b.RZF (a name holding a NUL character).", text)
        self.assertNotIn("Loaded .hidden", text)
        self.assertEqual(sorted(names), sorted(apart), "every name stands apart")
        self.assertNotIn("\u202e", outside, "the override stays inside its name")

    def test_the_folder_is_read_only_after_the_editor_wrote(self):
        # The run's file system, caught as the page starts the editor again
        # with a dim.dat loaded, and its file reads counted.
        self.browser.evaluate(
            "(() => { const make = createDimedit; window.createDimedit = (o) => { const p = make(o);"
            " p.then((m) => { window.runFS = m.FS; const read = m.FS.readFile; window.reads = 0;"
            " m.FS.readFile = function () { ++window.reads; return read.apply(this, arguments); }; });"
            " return p; }; })()")
        with open(os.path.join(SAMPLE, "dim.dat"), "rb") as f:
            load(self.browser, {"dim.dat": f.read(), "big.RZF": b"\0" * 200000})
        self.browser.wait_for("document.getElementById('note').textContent.includes('starts again')")
        self.browser.wait_for("window.runFS !== undefined")
        self.browser.wait_settled()
        self.browser.evaluate("window.reads = 0")
        for key in ("Down", "Down", "Right", "Up", "Left", "Up"):
            self.page.key(key)
            self.browser.wait_settled()
        self.assertEqual(0, self.browser.evaluate("window.reads"), "keys that write nothing read nothing")
        # A settings file saved: read once it is written, and offered.
        self.page.move(*pointer(70, 15))
        self.browser.wait_settled()
        self.page.click("left")
        self.browser.wait_settled()
        for key in ["S"] + list("WEB2") + ["Enter"]:
            self.page.key(key)
            self.browser.wait_settled()
        self.browser.wait_for("document.querySelector('a[download=\"WEB2.RZF\"]') !== null")
        self.assertGreater(self.browser.evaluate("window.reads"), 0)
        self.assertEqual(self.browser.evaluate("Array.from(window.runFS.readFile('/drawing/WEB2.RZF'))"),
                         list(self.page.download("WEB2.RZF")))


if __name__ == "__main__":
    PageOfItsOwn.page_dir = os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
