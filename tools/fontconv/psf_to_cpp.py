#!/usr/bin/env python3
"""Builds the editor's built-in code page 437 font from an 8 x 14 PSF console
font with a Unicode table, and writes it as C++ source.

    psf_to_cpp.py /usr/share/consolefonts/Uni2-VGA14.psf.gz > font_cp437.cpp

Each of the 256 code page 437 characters is taken from the font by its
Unicode value. Characters the font lacks are drawn here (DRAWN below).
"""
import gzip
import struct
import sys


def cp437_unicode(code):
    """The Unicode character that a code page 437 byte shows as."""
    controls = ("\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022"
                "\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
                "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8"
                "\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc")
    if code < 32:
        return controls[code]
    if code == 0x7F:
        return "\u2302"
    return bytes([code]).decode("cp437")


def read_psf(path):
    data = open(path, "rb").read()
    if path.endswith(".gz"):
        data = gzip.decompress(data)
    glyphs, table = [], {}
    if data[:2] == b"\x36\x04":
        mode, size = data[2], data[3]
        count = 512 if mode & 1 else 256
        pos = 4
        for i in range(count):
            glyphs.append(data[pos:pos + size])
            pos += size
        if mode & 6:
            glyph = 0
            while pos + 1 < len(data) and glyph < count:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    glyph += 1
                elif u != 0xFFFE:
                    table.setdefault(chr(u), glyph)
        height, width = size, 8
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, hsize, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        pos = hsize
        for i in range(count):
            glyphs.append(data[pos:pos + size])
            pos += size
        if flags & 1:
            glyph = 0
            while pos < len(data) and glyph < count:
                end = data.index(b"\xff", pos)
                entry = data[pos:end].split(b"\xfe")[0]
                for ch in entry.decode("utf-8"):
                    table.setdefault(ch, glyph)
                pos = end + 1
                glyph += 1
    else:
        raise SystemExit("not a PSF font: " + path)
    if width != 8 or height != 14:
        raise SystemExit("font is %d x %d, not 8 x 14" % (width, height))
    return glyphs, table


# Glyphs drawn by hand for the characters that the source font lacks: 14 pixel
# rows, bit 7 the leftmost pixel.
DRAWN = {
    0x10: [0x00, 0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xFE, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00, 0x00],  # ►
    0x11: [0x00, 0x00, 0x02, 0x06, 0x0E, 0x1E, 0xFE, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00, 0x00],  # ◄
    0x9E: [0x00, 0x00, 0xF8, 0xCC, 0xCC, 0xF8, 0xC4, 0xCC, 0xDE, 0xCC, 0xCC, 0xC6, 0x00, 0x00],  # ₧
    0xA9: [0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00],  # ⌐
    0xEC: [0x00, 0x00, 0x00, 0x00, 0x00, 0x66, 0xDB, 0xDB, 0xDB, 0x66, 0x00, 0x00, 0x00, 0x00],  # ∞
    0xEF: [0x00, 0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00],  # ∩
    0xF0: [0x00, 0x00, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00],  # ≡
    0xFC: [0x00, 0xD8, 0x6C, 0x6C, 0x6C, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00],  # ⁿ
}

# The font draws every double-line box character with its single-line glyph,
# and the solid triangles with the arrows, so those are drawn here: each box
# character by the weights of its four arms (up, down, left, right; 0 none,
# 1 single, 2 double), single lines where the font has them (row 7, columns 3
# and 4), double lines on rows 6 and 8 and on columns 1-2 and 5-6.
BOX_ARMS = {
    0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0), 0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0),
    0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0), 0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0),
    0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0), 0xC6: (1, 1, 0, 2), 0xC7: (2, 2, 0, 1),
    0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2), 0xCB: (0, 2, 2, 2),
    0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2), 0xCF: (1, 0, 2, 2),
    0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1), 0xD3: (2, 0, 0, 1),
    0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1), 0xD7: (2, 2, 1, 1),
    0xD8: (1, 1, 2, 2),
}


def box_glyph(up, down, left, right):
    px = [[0] * 8 for _ in range(14)]

    def hline(row, x0, x1):
        for x in range(x0, x1 + 1):
            px[row][x] = 1

    def vline(cols, y0, y1):
        for c in cols:
            for y in range(y0, y1 + 1):
                px[y][c] = 1

    S, C1, C2 = (3, 4), (1, 2), (5, 6)
    # Horizontal arms.
    if right == 1:
        x0 = 5 if up == 2 and down == 2 else 1 if 2 in (up, down) else 0 if left else 3 if up or down else 0
        hline(7, x0, 7)
    if left == 1:
        x1 = 2 if up == 2 and down == 2 else 6 if 2 in (up, down) else 7 if right else 4 if up or down else 7
        hline(7, 0, x1)
    if right == 2:
        top = (5 if up == 2 else 3) if up else 0 if left else 1 if down == 2 else 3 if down else 0
        bottom = (5 if down == 2 else 3) if down else 0 if left else 1 if up == 2 else 3 if up else 0
        hline(6, top, 7)
        hline(8, bottom, 7)
    if left == 2:
        top = (2 if up == 2 else 4) if up else 7 if right else 6 if down == 2 else 4 if down else 7
        bottom = (2 if down == 2 else 4) if down else 7 if right else 6 if up == 2 else 4 if up else 7
        hline(6, 0, top)
        hline(8, 0, bottom)
    # Vertical arms.
    if up == 1:
        y1 = 6 if left == 2 and right == 2 else 8 if 2 in (left, right) else 13 if down else 7
        vline(S, 0, y1)
    if down == 1:
        y0 = 8 if left == 2 and right == 2 else 6 if 2 in (left, right) else 0 if up else 7
        vline(S, y0, 13)
    if up == 2:
        end1 = (6 if left == 2 else 7) if left else 7 if down else 8 if right == 2 else 7
        end2 = (6 if right == 2 else 7) if right else 7 if down else 8 if left == 2 else 7
        vline(C1, 0, end1)
        vline(C2, 0, end2)
    if down == 2:
        start1 = (8 if left == 2 else 7) if left else 7 if up else 6 if right == 2 else 7
        start2 = (8 if right == 2 else 7) if right else 7 if up else 6 if left == 2 else 7
        vline(C1, start1, 13)
        vline(C2, start2, 13)
    return bytes(sum(bit << (7 - x) for x, bit in enumerate(row)) for row in px)


for code, arms in BOX_ARMS.items():
    DRAWN[code] = list(box_glyph(*arms))
DRAWN[0x1E] = [0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x3C, 0x3C, 0x7E, 0x7E, 0xFF, 0x00, 0x00, 0x00]  # ▲
DRAWN[0x1F] = [0x00, 0x00, 0x00, 0xFF, 0x7E, 0x7E, 0x3C, 0x3C, 0x18, 0x18, 0x00, 0x00, 0x00, 0x00]  # ▼


def main():
    path = sys.argv[1]
    glyphs, table = read_psf(path)
    out = []
    missing = []
    for code in range(256):
        ch = cp437_unicode(code)
        if code == 0:
            out.append(bytes(14))
        elif code in DRAWN:
            out.append(bytes(DRAWN[code]))
        elif ch in table:
            out.append(glyphs[table[ch]])
        else:
            missing.append(code)
            out.append(bytes(14))
    if missing:
        raise SystemExit("font lacks: " + ", ".join("%02Xh" % c for c in missing))
    # Every character but the blanks must have a glyph of its own, or the
    # screen could not be read back cell by cell.
    seen = {}
    for code, g in enumerate(out):
        if code in (0x00, 0x20, 0xFF):
            continue
        if g in seen:
            raise SystemExit("%02Xh and %02Xh share a glyph" % (seen[g], code))
        seen[g] = code
    w = sys.stdout.write
    w("// Generated by tools/fontconv/psf_to_cpp.py from %s\n" % path.split("/")[-1])
    w("// (Debian console-setup-linux, public domain). Do not edit by hand.\n")
    w('#include "console/platform/video.h"\n\n')
    w("// clang-format off\n")
    w("const uint8_t builtin_font[256][CELL_HEIGHT] = {\n")
    for code, g in enumerate(out):
        w("    {%s},  // %02Xh\n" % (", ".join("0x%02X" % b for b in g), code))
    w("};\n")
    w("// clang-format on\n")


main()
