"""The command line: the drawing's folder named as DIRECTORY (or by its
dim.dat), paths still taken from where the program was started, and the
arguments refused with status 2 before anything starts."""
import os
import shutil
import subprocess
import unittest

from dimscript import DIMEDIT, SOURCE, dim_dat, go, main, make_dir, read_state

EXIT = go(70, 13) + "key Space\n"
# The picture of F1 on SYS UNITS, compiled by the build beside the editor.
PICTURES = os.path.join(os.path.dirname(DIMEDIT), "pictures")


def start(args, cwd, env=None, stdin=subprocess.DEVNULL):
    return subprocess.run([DIMEDIT, *args], cwd=cwd, capture_output=True, text=True, timeout=60,
                          env=env, stdin=stdin)


class DrawingFolder(unittest.TestCase):
    """dimedit DIRECTORY runs there as if started there: dim.dat and blk.dat
    are read there, dumps and dimout.dat are written there; a relative
    --script and --picture-dir are still found from where it was started."""

    def setUp(self):
        self.start_dir = make_dir()
        self.drawing = os.path.join(make_dir(), "house")
        os.mkdir(self.drawing)
        # A drawing of its own: TXT (real 2) is 0.375 there.
        with open(os.path.join(self.drawing, "dim.dat"), "w") as f:
            f.write(dim_dat(reals={2: 0.375}))
        os.mkdir(os.path.join(self.start_dir, "scripts"))
        with open(os.path.join(self.start_dir, "scripts", "s.txt"), "w") as f:
            f.write("state s.st\n" + go(41, 8) + "key F1\nraw help.raw\n" + EXIT)
        # Pictures in a folder beside the scripts, named relatively.
        shutil.copytree(PICTURES, os.path.join(self.start_dir, "pics"))

    def tearDown(self):
        shutil.rmtree(self.start_dir, ignore_errors=True)
        shutil.rmtree(os.path.dirname(self.drawing), ignore_errors=True)

    def check_ran_in_the_drawing(self, result):
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual("", result.stderr)
        self.assertEqual(["pics", "scripts"], sorted(os.listdir(self.start_dir)))
        self.assertEqual(["dim.dat", "dimout.dat", "help.raw", "s.st"], sorted(os.listdir(self.drawing)))
        with open(os.path.join(self.drawing, "s.st"), encoding="utf-8") as f:
            self.assertEqual("0.375", read_state(f.read())["reals[2]"])
        with open(os.path.join(self.drawing, "dimout.dat")) as f:
            self.assertEqual("0.375", f.read().split("\n")[21 + 2])
        # The SYS UNITS picture was found through --picture-dir: the help
        # area holds more than the blank.
        with open(os.path.join(self.drawing, "help.raw"), "rb") as f:
            raw = f.read()
        self.assertGreater(len(set(raw[y * 640 + x] for y in range(14, 98) for x in range(8, 632))), 2)

    def test_a_folder_and_a_dim_dat_as_directory(self):
        relative = os.path.relpath(self.drawing, self.start_dir)
        for operand in (self.drawing, relative, os.path.join(relative, "dim.dat"), relative + "/"):
            with self.subTest(operand=operand):
                for name in os.listdir(self.drawing):
                    if name != "dim.dat":
                        os.remove(os.path.join(self.drawing, name))
                result = start(["--headless", "--script", "scripts/s.txt", "--picture-dir", "pics", operand],
                               self.start_dir)
                self.check_ran_in_the_drawing(result)

    def test_the_desktop_entry_hands_over_what_the_file_manager_chose(self):
        # Exec with %f: a folder, or a drawing's dim.dat, chosen in a file
        # manager (nothing chosen: the field code stands for nothing).
        with open(os.path.join(SOURCE, "assets", "dimedit.desktop")) as f:
            entry = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        self.assertIn("inode/directory", entry["MimeType"].split(";"))
        words = entry["Exec"].split()
        self.assertEqual(["dimedit", "%f"], words)
        for chosen in (os.path.join(self.drawing, "dim.dat"), self.drawing):
            with self.subTest(chosen=chosen):
                for name in os.listdir(self.drawing):
                    if name != "dim.dat":
                        os.remove(os.path.join(self.drawing, name))
                args = ["--headless", "--script", "scripts/s.txt", "--picture-dir", "pics"]
                result = start(args + [chosen if w == "%f" else w for w in words[1:]], self.start_dir)
                self.check_ran_in_the_drawing(result)

    def test_a_directory_after_the_end_of_the_options(self):
        renamed = os.path.join(os.path.dirname(self.drawing), "-house")
        os.rename(self.drawing, renamed)
        self.drawing = renamed
        result = start(["--headless", "--script", "scripts/s.txt", "--picture-dir", "pics", "--",
                        os.path.relpath(renamed, self.start_dir)], self.start_dir)
        self.check_ran_in_the_drawing(result)


class RefusedArguments(unittest.TestCase):
    """A bad argument: one line naming it, the usage line, status 2, nothing
    started and nothing written."""

    def test_bad_directories_and_picture_folders(self):
        directory = make_dir()
        try:
            for name in ("a", "b"):
                os.mkdir(os.path.join(directory, name))
            with open(os.path.join(directory, "notes.txt"), "w") as f:
                f.write("not a drawing\n")
            cases = [
                (["missing"], "missing"),
                (["notes.txt"], "notes.txt"),
                (["a", "b"], "'b'"),
                (["--picture-dir", "missing"], "--picture-dir"),
                (["--picture-dir", "notes.txt"], "--picture-dir"),
                (["--picture-dir", "a", "--", "missing"], "missing"),
            ]
            for args, word in cases:
                with self.subTest(args=args):
                    result = start(["--headless", *args], directory)
                    self.assertEqual(2, result.returncode, result.stderr)
                    lines = result.stderr.splitlines()
                    self.assertEqual(2, len(lines), result.stderr)
                    self.assertIn(word, lines[0])
                    self.assertTrue(lines[1].startswith("usage: dimedit"), lines[1])
                    self.assertIn("[DIRECTORY]", lines[1])
                    self.assertEqual(["a", "b", "notes.txt"], sorted(os.listdir(directory)))
                    self.assertEqual([], os.listdir(os.path.join(directory, "a")))
        finally:
            shutil.rmtree(directory)


class NoWayToShowTheScreen(unittest.TestCase):
    """--window without a display and --terminal without a terminal: one line
    in the user's words, status 2, nothing written."""

    def test_window_without_a_display_and_terminal_without_a_terminal(self):
        directory = make_dir()
        try:
            shutil.copy(os.path.join(SOURCE, "examples", "drawing", "dim.dat"), directory)
            base = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
            cases = [
                (["--window"], dict(base, DISPLAY=":999"), "cannot open the display :999"),
                (["--window"], base, "DISPLAY is not set"),
                (["--terminal"], base, "not a terminal"),
                ([], dict(base, DISPLAY=":999"), "cannot open the display :999"),
            ]
            for args, env, words in cases:
                with self.subTest(args=args, display=env.get("DISPLAY")):
                    result = start(args, directory, env=env)
                    self.assertEqual(2, result.returncode, result.stderr)
                    lines = result.stderr.splitlines()
                    self.assertEqual(1, len(lines), result.stderr)
                    if "built without a window" not in lines[0]:
                        self.assertIn(words, lines[0])
                    self.assertEqual(["dim.dat"], os.listdir(directory))
        finally:
            shutil.rmtree(directory)


if __name__ == "__main__":
    main()
