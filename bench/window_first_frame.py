"""Times the editor from process start to the first frame of its form shown
on a virtual display: the display's frame buffer (Xvfb -fbdir) is watched
at its middle pixel, black until the form's background comes. Exits with
status 1 when nothing was measured.

Usage: window_first_frame.py DIMEDIT DRAWING_DIR FBFILE DISPLAY [RUNS]
(the paths may be relative to the current directory)"""
import os
import struct
import subprocess
import sys
import time

if len(sys.argv) < 5:
    sys.exit(__doc__.strip().splitlines()[-2])
# The editor runs in the drawing's folder: relative paths are made whole.
dimedit, drawing, fbfile = (os.path.abspath(a) for a in sys.argv[1:4])
display = sys.argv[4]
runs = int(sys.argv[5]) if len(sys.argv) > 5 else 10
if runs < 1:
    sys.exit("window_first_frame: RUNS must be at least 1")
env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
env["DISPLAY"] = display

with open(fbfile, "rb") as f:
    header = f.read(100)
order = ">" if struct.unpack(">I", header[4:8])[0] == 7 else "<"
fields = struct.unpack(order + "25I", header)
width, height, bytes_per_line, ncolours = fields[4], fields[5], fields[12], fields[19]
offset = fields[0] + 12 * ncolours + (height // 2) * bytes_per_line + (width // 2) * 4

times = []
fd = os.open(fbfile, os.O_RDONLY)
for _ in range(runs):
    start = time.monotonic()
    process = subprocess.Popen([dimedit], cwd=drawing, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while True:
        pixel = struct.unpack("<I", os.pread(fd, 4, offset))[0] & 0xFFFFFF
        if pixel:
            times.append(time.monotonic() - start)
            break
        if time.monotonic() - start > 20:
            sys.exit("no frame within 20 s")
    process.terminate()
    process.wait()
    # The display goes black again once the window is gone.
    while struct.unpack("<I", os.pread(fd, 4, offset))[0] & 0xFFFFFF:
        time.sleep(0.005)
times.sort()
print("process start to the first frame shown: median %.1f ms, best %.1f ms over %d runs" %
      (1000 * times[len(times) // 2], 1000 * times[0], runs))
