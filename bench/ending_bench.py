#!/usr/bin/env python3
"""How soon the program ends where nothing may hold it: without a display,
on SIGINT, and on special files (a FIFO, /dev/zero) in place of the files it
reads. Prints the worst of RUNS runs of each case; each should stay well under
a second.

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
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "drawing")


def timed(case):
    worst = 0.0
    for _ in range(RUNS):
        start = time.monotonic()
        case()
        worst = max(worst, time.monotonic() - start)
    return worst


def no_display(work):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    subprocess.run([DIMEDIT], cwd=work, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)


def sigint_headless(work):
    p = subprocess.Popen([DIMEDIT, "--headless", "--script", "long.txt"], cwd=work,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.2)
    start = time.monotonic()
    p.send_signal(signal.SIGINT)
    p.wait(timeout=30)
    return time.monotonic() - start


def headless(work, script):
    with open(os.path.join(work, "s.txt"), "w") as f:
        f.write(script)
    subprocess.run([DIMEDIT, "--headless", "--script", "s.txt"], cwd=work, capture_output=True, timeout=30)


def main():
    work = tempfile.mkdtemp(prefix="dimedit-bench-")
    try:
        shutil.copy(os.path.join(SAMPLE, "dim.dat"), work)
        with open(os.path.join(work, "long.txt"), "w") as f:
            f.write("key Down\nkey Up\n" * 200000)
        fifo = os.path.join(work, "fifo")
        os.mkfifo(fifo)
        cases = [
            ("no display: exit 2 with the message", lambda: no_display(work)),
            ("dimtool rzf on a FIFO", lambda: subprocess.run([DIMTOOL, "rzf", fifo], capture_output=True)),
            ("dimtool rzf on /dev/zero", lambda: subprocess.run([DIMTOOL, "rzf", "/dev/zero"], capture_output=True)),
            ("dimtool picture on /dev/zero",
             lambda: subprocess.run([DIMTOOL, "picture", "/dev/zero", os.path.join(work, "o.png")],
                                    capture_output=True)),
        ]
        for what, case in cases:
            print("%-45s worst %7.1f ms over %d runs" % (what, 1000 * timed(case), RUNS))
        worst = max(sigint_headless(work) for _ in range(RUNS))
        print("%-45s worst %7.1f ms over %d runs" % ("SIGINT to a headless run: status 130", 1000 * worst, RUNS))
        os.symlink("/dev/zero", os.path.join(work, "blk.dat"))
        # The block-name lookup of BLK with blk.dat on /dev/zero: a whole run.
        script = "move 332 305\nkey Space\ntype ABC\nkey Enter\n"
        print("%-45s worst %7.1f ms over %d runs" %
              ("blk.dat on /dev/zero: a whole headless lookup", 1000 * timed(lambda: headless(work, script)), RUNS))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
