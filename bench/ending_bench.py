#!/usr/bin/env python3
"""How soon the program ends where nothing may hold it: without a display,
on SIGINT, and on special files (a FIFO, /dev/zero) in place of the files it
reads. Prints the worst of RUNS runs of each case; each must stay under a
second, and end with its own exit status (else the case measured something
else): the exit status is 1 when one does not.

Usage: bench/ending_bench.py PATH/TO/dimedit PATH/TO/dimtool [RUNS]"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DIMEDIT, DIMTOOL = (os.path.abspath(a) for a in sys.argv[1:3])
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
LIMIT_SECONDS = 1.0
problems = []
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "drawing")


def timed(case):
    """The worst time of RUNS runs of case and the exit status of its last."""
    worst, status = 0.0, None
    for _ in range(RUNS):
        start = time.monotonic()
        status = case()
        worst = max(worst, time.monotonic() - start)
    return worst, status


def no_display(work):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    return subprocess.run([DIMEDIT], cwd=work, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=30).returncode


def sigint_headless(work):
    p = subprocess.Popen([DIMEDIT, "--headless", "--script", "long.txt"], cwd=work,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.2)
    start = time.monotonic()
    p.send_signal(signal.SIGINT)
    status = p.wait(timeout=30)
    return time.monotonic() - start, status


def headless(work, script):
    with open(os.path.join(work, "s.txt"), "w") as f:
        f.write(script)
    return subprocess.run([DIMEDIT, "--headless", "--script", "s.txt"], cwd=work, capture_output=True,
                          timeout=30).returncode


def report(what, worst, status, wanted):
    print("%-45s worst %7.1f ms over %d runs (limit %.0f ms)" % (what, 1000 * worst, RUNS, 1000 * LIMIT_SECONDS))
    if status != wanted:
        problems.append("%s: exit status %s, not %s" % (what, status, wanted))
    if worst >= LIMIT_SECONDS:
        problems.append("%s: over the limit" % what)


def main():
    if RUNS < 1:
        sys.exit("ending_bench: RUNS must be at least 1")
    work = tempfile.mkdtemp(prefix="dimedit-bench-")
    try:
        shutil.copy(os.path.join(SAMPLE, "dim.dat"), work)
        with open(os.path.join(work, "long.txt"), "w") as f:
            f.write("key Down\nkey Up\n" * 200000)
        fifo = os.path.join(work, "fifo")
        os.mkfifo(fifo)
        def dimtool(*args):
            return subprocess.run([DIMTOOL, *args], capture_output=True).returncode

        cases = [
            ("no display: exit 2 with the message", lambda: no_display(work), 2),
            ("dimtool rzf on a FIFO", lambda: dimtool("rzf", fifo), 1),
            ("dimtool rzf on /dev/zero", lambda: dimtool("rzf", "/dev/zero"), 1),
            ("dimtool picture on /dev/zero",
             lambda: dimtool("picture", "/dev/zero", os.path.join(work, "o.png")), 1),
        ]
        for what, case, wanted in cases:
            worst, status = timed(case)
            report(what, worst, status, wanted)
        runs = [sigint_headless(work) for _ in range(RUNS)]
        report("SIGINT to a headless run: status 130", max(t for t, _ in runs), runs[-1][1], 130)
        os.symlink("/dev/zero", os.path.join(work, "blk.dat"))
        # The block-name lookup of BLK with blk.dat on /dev/zero: a whole run.
        script = "move 332 305\nkey Space\ntype ABC\nkey Enter\n"
        worst, status = timed(lambda: headless(work, script))
        report("blk.dat on /dev/zero: a whole headless lookup", worst, status, 0)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
    for problem in problems:
        print("ending_bench: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
