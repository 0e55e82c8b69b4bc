"""Measures the terminal backend on the sample drawing in a pseudo-terminal
of 80 x 25: the bytes written for one cursor move on the form (Down), for a
full redraw (the terminal made too small and large again), and the processor
time of the idle editor.
Usage: bench/terminal_bench.py PATH/TO/dimedit SOURCE_DIR"""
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

dimedit, source = sys.argv[1], sys.argv[2]
directory = tempfile.mkdtemp(prefix="dimedit-bench-")
for name in ("dim.dat", "blk.dat"):
    shutil.copy(os.path.join(source, "examples", "drawing", name), directory)


def set_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


pid, fd = pty.fork()
if pid == 0:
    os.chdir(directory)
    os.environ.update({"TERM": "xterm-256color", "COLORTERM": ""})
    os.execv(dimedit, [dimedit, "--terminal"])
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


drain(quiet=3.0)  # start-up, the logo pause and the settled form
os.write(fd, b"\x1b[B")
move = drain()
os.kill(pid, 0)
set_size(fd, 60, 20)
os.kill(pid, signal.SIGWINCH)
small = drain()
set_size(fd, 80, 25)
os.kill(pid, signal.SIGWINCH)
redraw = drain()
before, start = cpu_seconds(), time.time()
drain(quiet=5.0, limit=5.0)
idle = (cpu_seconds() - before) / (time.time() - start) * 100
os.kill(pid, signal.SIGTERM)
os.waitpid(pid, 0)
shutil.rmtree(directory)
print("bytes written for one cursor move (Down on the form): %d (under 300)" % move)
print("bytes written for a full redraw of 80 x 25 cells: %d (under 12 kB)" % redraw)
print("(too small: %d bytes)" % small)
print("idle processor time: %.2f %% of a core (under 1 %%)" % idle)
