"""The processor time of the editor at rest in a fullscreen window: started
with --fullscreen on the display given, left to settle, then its user and
system time read from /proc over a stretch of idle seconds. Exits with
status 1 when that is over its limit or nothing was measured.

Usage: window_idle.py DIMEDIT DRAWING_DIR DISPLAY [IDLE_SECONDS]
(DIMEDIT and DRAWING_DIR may be relative to the current directory)"""
import os
import subprocess
import sys
import time

from cpu_time import process_cpu_seconds

LIMIT_IDLE = 1.0
if len(sys.argv) < 4:
    sys.exit(__doc__.strip().splitlines()[-2])
# The editor runs in the drawing's folder: a relative path is made whole.
dimedit, drawing = (os.path.abspath(a) for a in sys.argv[1:3])
display = sys.argv[3]
idle_seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
env["DISPLAY"] = display

process = subprocess.Popen([dimedit, "--window", "--fullscreen"], cwd=drawing, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(3)  # start-up, the logo's pause and the first frames
    if process.poll() is not None:
        sys.exit("the editor ended at start-up (status %d)" % process.returncode)
    before, start = process_cpu_seconds(process.pid), time.monotonic()
    time.sleep(idle_seconds)
    share = (process_cpu_seconds(process.pid) - before) / (time.monotonic() - start) * 100
    if process.poll() is not None:
        sys.exit("the editor ended while it was measured (status %d)" % process.returncode)
finally:
    process.terminate()
    process.wait()
print("idle in a fullscreen window: %.2f %% of a core over %.0f s (limit %.0f %%)"
      % (share, idle_seconds, LIMIT_IDLE))
if share >= LIMIT_IDLE:
    sys.exit("window_idle: the idle processor time is over its limit")
