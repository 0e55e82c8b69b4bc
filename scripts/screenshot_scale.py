"""Enlarges a screenshot of the editor (a 640 x 350 PNG of 8-bit palette
indices, as the headless editor's `shot` writes it) to 4:3 as the window
shows the screen: by whole factors with nearest pixels to just above the
size asked for, then smoothed down to it (linear), so that each edge
between two screen pixels is smoothed over one pixel at most. The result
is an RGB PNG, the same bytes for the same input every time.

    python3 scripts/screenshot_scale.py IN.png OUT.png [WIDTH HEIGHT]

WIDTH x HEIGHT is 1280 x 960 unless given."""
import math
import struct
import sys
import zlib


def read_paletted_png(path):
    """The width, height, palette (a list of RGB bytes) and rows of palette
    indices of an 8-bit paletted, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, palette, compressed = 8, None, b""
    width = height = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 3, 0):
                raise ValueError("%s is not an 8-bit paletted PNG" % path)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            compressed += body
        pos += 12 + length
    raw = zlib.decompress(compressed)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, palette, rows


def axis_plan(source, target):
    """For each target pixel along one axis: the two source pixels it is
    made of and the weight of the second, through the whole-factor
    enlargement (nearest) just above target and the linear step down."""
    factor = math.ceil(target / source)
    enlarged = source * factor
    plan = []
    for j in range(target):
        if enlarged == target:
            plan.append((j // factor, j // factor, 0.0))
            continue
        position = (j + 0.5) * enlarged / target - 0.5
        first = max(0, min(enlarged - 1, math.floor(position)))
        second = min(enlarged - 1, first + 1)
        weight = min(max(position - first, 0.0), 1.0)
        a, b = first // factor, second // factor
        plan.append((a, b, weight if a != b else 0.0))
    return plan


def blend(a, b, weight):
    if weight == 0.0 or a == b:
        return a
    return bytes(int(x + (y - x) * weight + 0.5) for x, y in zip(a, b))


def enlarge(width, height, palette, rows, target_w, target_h):
    across, down = axis_plan(width, target_w), axis_plan(height, target_h)
    colour = [palette[i] if i < len(palette) else b"\0\0\0" for i in range(256)]
    cache = {}

    def wide_row(y):
        # One screen row across the target's width.
        if y not in cache:
            row = rows[y]
            cache[y] = b"".join(blend(colour[row[a]], colour[row[b]], w) for a, b, w in across)
        return cache[y]

    return [blend(wide_row(a), wide_row(b), w) for a, b, w in down]


def write_rgb_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    # Each row as the difference from the one above (filter Up).
    raw, previous = bytearray(), bytes(width * 3)
    for row in rows:
        raw.append(2)
        raw += bytes((c - p) & 0xFF for c, p in zip(row, previous))
        previous = row
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) not in (3, 5):
        sys.exit("usage: screenshot_scale.py IN.png OUT.png [WIDTH HEIGHT]")
    target_w, target_h = (int(argv[3]), int(argv[4])) if len(argv) == 5 else (1280, 960)
    width, height, palette, rows = read_paletted_png(argv[1])
    write_rgb_png(argv[2], target_w, target_h, enlarge(width, height, palette, rows, target_w, target_h))


if __name__ == "__main__":
    main(sys.argv)
