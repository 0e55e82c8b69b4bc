"""The headless editor and dimtool at the limits of their surroundings: dumps
and scripts that are FIFOs, devices or folders; a signal while a write is
held up; a file-size limit at EXIT; dumps that fail (the run then ends with
status 1); keys that are no keys; the user's files beside the editor's
temporaries and the permissions of the files it replaces; NUL bytes in
dimtool's batch fields."""
import fcntl
import os
import resource
import signal
import stat
import subprocess
import termios
import time
import unittest

import dimscript
from dimscript import DIMEDIT, DIMTOOL, go, main, make_dir

EXIT = go(70, 13) + "click left\n"
FILE = go(70, 15)
# Not met by any run that works: every pause of the headless editor returns
# at once. The cases that must end "within a second" say so themselves.
HANG = 20


def drawing():
    d = make_dir()
    with open(os.path.join(d, "dim.dat"), "w") as f:
        f.write(dimscript.DEFAULT_DIM_DAT)
    return d


def editor(directory, script, preexec=None, stderr=subprocess.PIPE, script_path="script.txt"):
    if script is not None:
        with open(os.path.join(directory, script_path), "w") as f:
            f.write(script)
    return subprocess.Popen([DIMEDIT, "--headless", "--script", script_path], cwd=directory,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=stderr,
                            preexec_fn=preexec, text=True)


def finish(case, process, within, what):
    try:
        _, err = process.communicate(timeout=within)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        case.fail("%s: still running after %.0f s" % (what, within))
    return process.returncode, err or ""


def file_size_limit(size):
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


class FifosDevicesFolders(unittest.TestCase):
    def test_dumps_that_cannot_be_written_end_the_run_with_status_1(self):
        # A FIFO nobody reads, a FIFO someone reads, a device, a folder, a
        # missing folder: each refused at once, the script goes on (the last
        # dump is written), and the run ends with status 1.
        for kind in ("text", "state", "raw", "shot"):
            for target in ("fifo", "read-fifo", "/dev/full", "/dev/null", ".", "missing/x"):
                with self.subTest(kind=kind, target=target):
                    d = drawing()
                    reader = None
                    if target.endswith("fifo"):
                        os.mkfifo(os.path.join(d, target))
                        if target == "read-fifo":
                            reader = os.open(os.path.join(d, target), os.O_RDONLY | os.O_NONBLOCK)
                    try:
                        status, err = finish(self, editor(d, "%s %s\nkey Down\nstate after.st\n" % (kind, target)),
                                             1.0, "a %s dump to %s" % (kind, target))
                    finally:
                        if reader is not None:
                            os.close(reader)
                    self.assertEqual(1, status, err)
                    self.assertEqual(["dimedit: script line 1: %s: " % target], [l[:len(target) + 26] for l in
                                                                                 err.splitlines()], err)
                    self.assertEqual("9", dimscript.read_state(open(os.path.join(d, "after.st")).read())["row"])
                    if target.endswith("fifo"):
                        self.assertTrue(stat.S_ISFIFO(os.stat(os.path.join(d, target)).st_mode))

    def test_a_dump_at_a_pause_that_fails_counts_too(self):
        d = drawing()
        status, err = finish(self, editor(d, "at-pause text missing/p.txt\nkey Down\n"), HANG, "at-pause")
        self.assertEqual(1, status, err)
        self.assertIn("missing/p.txt", err)

    def test_scripts_are_regular_files(self):
        d = drawing()
        os.mkfifo(os.path.join(d, "fifo"))
        os.mkdir(os.path.join(d, "folder"))
        os.symlink("/dev/zero", os.path.join(d, "zero"))
        for path in ("fifo", "folder", "/dev/zero", "zero", "/dev/null"):
            with self.subTest(script=path):
                status, err = finish(self, editor(d, None, script_path=path), 1.0, "the script " + path)
                self.assertEqual(2, status, err)
                self.assertEqual("dimedit: cannot read script %s: not a regular file\n" % path, err)

    def test_a_signal_ends_a_write_that_is_held_up(self):
        # Standard error a pipe nobody reads: the messages of failing dumps
        # fill it and the editor's write waits. SIGTERM ends it within a
        # second all the same, as QUIT does.
        d = drawing()
        process = editor(d, "text missing/%s.txt\n" % ("x" * 200) * 2000 + "key Down\n" * 100)
        try:
            def waiting():
                return int.from_bytes(fcntl.ioctl(process.stderr.fileno(), termios.FIONREAD, b"\0\0\0\0"),
                                      "little")
            # Full: nearly the pipe's 64 KiB, and no more coming.
            last = -1
            for _ in range(400):
                now = waiting()
                if now == last and now > 60000:
                    break
                last = now
                time.sleep(0.05)
            self.assertGreater(waiting(), 60000, "the pipe filled up")
            self.assertIsNone(process.poll(), "held up in the write")
            process.send_signal(signal.SIGTERM)
            start = time.monotonic()
            while process.poll() is None and time.monotonic() - start < 1.0:
                # Nothing is read: the end must not need the pipe emptied.
                time.sleep(0.01)
            self.assertEqual(128 + signal.SIGTERM, process.poll(), "ended within a second by SIGTERM")
        finally:
            if process.poll() is None:
                process.kill()
            process.communicate()


class FileSizeLimit(unittest.TestCase):
    def test_exit_under_a_limit_of_0_fails_and_leaves_nothing(self):
        # EXIT cannot write dimout.dat: the form stays (the script then plays
        # out as usual), nothing is left behind, and nothing kills the
        # editor. (What the form says is checked in the terminal, whose
        # screen is no file: tests/terminal/test_terminal_attacks.py.)
        d = drawing()
        status, err = finish(self, editor(d, EXIT + "key Down\nkey Down\n", preexec=file_size_limit(0)), HANG,
                             "EXIT under ulimit -f 0")
        self.assertEqual(0, status, "not killed by SIGXFSZ: " + err)
        self.assertEqual("", err)
        self.assertEqual(["dim.dat", "script.txt"], sorted(os.listdir(d)), "no dimout.dat, no temporary file")


class DumpMessages(unittest.TestCase):
    def test_only_the_programs_own_messages_reach_standard_error(self):
        # A PNG that cannot be written whole (a file-size limit): the
        # program's one line, no line of the PNG library's.
        d = drawing()
        status, err = finish(self, editor(d, "key F1\nshot big.png\n", preexec=file_size_limit(100)), HANG,
                             "a shot under a limit")
        self.assertEqual(1, status, err)
        self.assertEqual(["dimedit: script line 2: big.png: File too large"], err.splitlines())


class KeysOfNoCode(unittest.TestCase):
    def test_a_key_of_code_0_jams_nothing(self):
        for line in ("key 0x0000", "type a\0b", "burst 0x0000 0x0000"):
            with self.subTest(line=line):
                r = dimscript.run(line + "\nkey Down\nkey Down\nstate s.st\n")
                self.assertEqual(0, r.returncode, r.stderr)
                self.assertEqual("10", r.state("s.st")["row"], "the keys after it still come")


class UsersFiles(unittest.TestCase):
    def test_exit_leaves_the_users_own_files_and_keeps_the_mode(self):
        d = drawing()
        mine = ["dimout.dat.20240101.tmp", "dimout.dat.1.tmp", ".dimout.dat.tmp-backup"]
        for name in mine:
            with open(os.path.join(d, name), "w") as f:
                f.write("mine")
        path = os.path.join(d, "dimout.dat")
        with open(path, "w") as f:
            f.write("the last values")
        os.chmod(path, 0o600)
        status, err = finish(self, editor(d, EXIT), HANG, "EXIT")
        self.assertEqual(0, status, err)
        self.assertEqual(sorted(mine + ["dim.dat", "dimout.dat", "script.txt"]), sorted(os.listdir(d)))
        self.assertEqual(0o600, stat.S_IMODE(os.stat(path).st_mode))
        self.assertNotEqual("the last values", open(path).read())

    def test_a_settings_file_replaced_keeps_its_mode(self):
        d = drawing()
        save = FILE + "key Space\nkey S\ntype PRIV\nkey Enter\n"
        status, err = finish(self, editor(d, save), HANG, "the first save")
        self.assertEqual(0, status, err)
        path = os.path.join(d, "PRIV.RZF")
        os.chmod(path, 0o600)
        status, err = finish(self, editor(d, save + "key Y\n"), HANG, "the save over it")
        self.assertEqual(0, status, err)
        self.assertEqual(0o600, stat.S_IMODE(os.stat(path).st_mode))


class BatchNul(unittest.TestCase):
    def test_a_field_holding_a_nul_is_malformed(self):
        cases = [("fd\t2\t2\t0\t10\t15\0x5", "error"),
                 ("fd\t2\t2\t0\t10\t15x5", "error"),
                 ("fd\t2\t2\t0\t10\t15", "15.00".ljust(10)),
                 ("fd\t2\0\t2\t0\t10\t15", "error"),
                 ("fd\t2\t2\t0\t1\0" + "0\t15", "error"),
                 ("fa\t2\t0\t0.5\0", "error"),
                 ("pd\t2\t1\0" + "5", "error"),
                 ("pa\t5\t0\t0\tn45\0de", "error")]
        p = subprocess.run([DIMTOOL, "batch"], input="".join(c + "\n" for c, _ in cases), capture_output=True,
                           text=True)
        self.assertEqual(0, p.returncode, p.stderr)
        self.assertEqual([a for _, a in cases], p.stdout.split("\n")[:-1])
        for n, (case, answer) in enumerate(cases, 1):
            if answer == "error":
                self.assertIn("line %d:" % n, p.stderr, case)
        self.assertEqual(6, p.stderr.count("a field holds a NUL character"), p.stderr)


if __name__ == "__main__":
    main()
