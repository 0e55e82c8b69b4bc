"""Measures the terminal backend on the sample drawing in a pseudo-terminal
of 80 x 25: the bytes written for one cursor move on the form (Down), for a
full redraw (the terminal made too small and large again), and the processor
time of the idle editor. Exits with status 1 when a figure is over its limit
or nothing was measured (the editor did not start, or wrote nothing).
Usage: bench/terminal_bench.py PATH/TO/dimedit SOURCE_DIR (either may be
relative to the current directory)"""
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

from cpu_time import process_cpu_seconds

if len(sys.argv) != 3:
    sys.exit(__doc__.strip().splitlines()[-2])
# The editor is started from the drawing's folder: paths given relative to
# this one are made whole first.
dimedit, source = (os.path.abspath(a) for a in sys.argv[1:3])
if not os.access(dimedit, os.X_OK):
    sys.exit("terminal_bench: %s is not a program" % dimedit)
LIMIT_MOVE, LIMIT_REDRAW, LIMIT_IDLE = 300, 12000, 1.0
directory = tempfile.mkdtemp(prefix="dimedit-bench-")
for name in ("dim.dat", "blk.dat"):
    shutil.copy(os.path.join(source, "examples", "drawing", name), directory)


def set_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


pid, fd = pty.fork()
if pid == 0:
    try:
        os.chdir(directory)
        os.environ.update({"TERM": "xterm-256color", "COLORTERM": ""})
        os.execv(dimedit, [dimedit, "--terminal"])
    finally:
        os._exit(127)
set_size(fd, 80, 25)


def drain(quiet=0.5, limit=10.0):
    """Reads until nothing came for quiet seconds; the bytes read."""
    total = 0
    end = time.time() + limit
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            break
        try:
            total += len(os.read(fd, 65536))
        except OSError:
            break
    return total


def cpu_seconds():
    return process_cpu_seconds(pid)


def still_running():
    try:
        return os.waitpid(pid, os.WNOHANG) == (0, 0)
    except ChildProcessError:
        return False


started = drain(quiet=3.0)  # start-up, the logo pause and the settled form
if not started or not still_running():
    shutil.rmtree(directory)
    sys.exit("terminal_bench: the editor did not start in the terminal: nothing measured")
os.write(fd, b"\x1b[B")
move = drain()
set_size(fd, 60, 20)
os.kill(pid, signal.SIGWINCH)
small = drain()
set_size(fd, 80, 25)
os.kill(pid, signal.SIGWINCH)
redraw = drain()
before, start = cpu_seconds(), time.time()
drain(quiet=5.0, limit=5.0)
idle = (cpu_seconds() - before) / (time.time() - start) * 100
running = still_running()
if running:
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
shutil.rmtree(directory)
print("bytes written for one cursor move (Down on the form): %d (limit %d)" % (move, LIMIT_MOVE))
print("bytes written for a full redraw of 80 x 25 cells: %d (limit %d)" % (redraw, LIMIT_REDRAW))
print("(too small: %d bytes)" % small)
print("idle processor time: %.2f %% of a core (limit %.0f %%)" % (idle, LIMIT_IDLE))
problems = []
if not running:
    problems.append("the editor ended during the measurement")
if move == 0 or redraw == 0:
    problems.append("nothing was written for the cursor move or the redraw: nothing measured")
if move >= LIMIT_MOVE:
    problems.append("the cursor move is over its limit")
if redraw >= LIMIT_REDRAW:
    problems.append("the redraw is over its limit")
if idle >= LIMIT_IDLE:
    problems.append("the idle processor time is over its limit")
for problem in problems:
    print("terminal_bench: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
