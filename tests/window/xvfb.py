"""A virtual X display of its own (Xvfb) for a test, its frame buffer read
back from the file Xvfb keeps it in, and the environment of a program run
on it."""
import os
import shutil
import struct
import subprocess
import tempfile
import time

HAVE_XVFB = shutil.which("Xvfb") is not None
HAVE_XDOTOOL = shutil.which("xdotool") is not None


def program_environment(display=None):
    """The environment of a run: the display named (or none), the audio left
    to SDL's own choice, nothing that forces a video driver."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
    if display:
        env["DISPLAY"] = display
    return env


class VirtualDisplay:
    """An Xvfb of width x height on a free display number, its frame buffer
    kept in a file (XWD) that screenshot() reads."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.fbdir = tempfile.mkdtemp(prefix="dimedit-xvfb-")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-fbdir", self.fbdir],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        # The number comes when the server listens; a client's first
        # connection is the proof that it also answers.
        end = time.time() + 30
        while HAVE_XDOTOOL and subprocess.run(["xdotool", "getdisplaygeometry"], env=program_environment(self.display),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            if time.time() > end or self.process.poll() is not None:
                self.close()
                raise RuntimeError("Xvfb on %s does not answer" % self.display)
            time.sleep(0.05)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.fbdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=program_environment(self.display), check=True,
                              capture_output=True, text=True, timeout=20).stdout

    def frame(self):
        """The frame buffer as it stands: (data, offset of the first pixel,
        bytes per line, width, height, whether a pixel's bytes come lowest
        first); each pixel is 32 bits, 0xRRGGBB in its low 24."""
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        order = ">" if struct.unpack(">I", data[4:8])[0] == 7 else "<"
        fields = struct.unpack(order + "25I", data[:100])
        header_size, width, height = fields[0], fields[4], fields[5]
        bits_per_pixel, bytes_per_line, ncolours = fields[11], fields[12], fields[19]
        assert bits_per_pixel == 32, bits_per_pixel
        little = fields[7] == 0  # the pixels' byte order: LSBFirst
        return data, header_size + 12 * ncolours, bytes_per_line, width, height, little

    def screenshot(self):
        """The screen as rows of 0xRRGGBB values."""
        data, start, bytes_per_line, width, height, little = self.frame()
        rows = []
        for y in range(height):
            line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
            values = struct.unpack(("<" if little else ">") + "%dI" % width, line)
            rows.append([v & 0xFFFFFF for v in values])
        return rows
