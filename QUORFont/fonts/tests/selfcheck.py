#!/usr/bin/python3
"""Checks the generated fonts at the pattern level, independently of any renderer.

  selfcheck.py FONT_DIR FONTCONFIG_FILE

1. The pattern tables hold what the published tables promise (element counts, widths, parity).
2. Every face file: family name, the character maps (byte b at U+F000 + b in the Unicode and the
   symbol subtables, and at its Windows-1252 code point), and for every glyph byte of
   its layout the bars read back from the outlines equal the published pattern of the symbol
   characters that byte must draw (the byte-to-character table is restated here, from the layout
   contract, rather than taken from the builder).
3. fontconfig resolves every family name to our file.
"""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "builder"))

from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

import layouts as L  # noqa: E402
import patterns as P  # noqa: E402

FONT_DIR = None
FONT_CONF = None


def read_bars(font, byte):
    """(advance, [(x0, x1, y0, y1)]) of the rectangles of a glyph, left to right."""
    name = font.getBestCmap()[0xF000 + byte]
    pen = DecomposingRecordingPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    rects, points = [], []
    for op, args in pen.value:
        if op == "moveTo":
            points = [args[0]]
        elif op == "lineTo":
            points.append(args[0])
        elif op == "closePath":
            xs = {p[0] for p in points}
            ys = {p[1] for p in points}
            if len(points) == 4 and len(xs) == 2 and len(ys) == 2:
                rects.append((min(xs), max(xs), min(ys), max(ys)))
            points = []
        else:
            points = [(None, None)] * 9  # a curve: caption outline, not a bar
    return font["hmtx"][name][0], sorted(rects)


def element_widths(advance, rects, y):
    """Bar-first element widths along the horizontal line at height y (trailing space included)."""
    bars = sorted((x0, x1) for x0, x1, y0, y1 in rects if y0 <= y <= y1)
    widths, x = [], 0
    for x0, x1 in bars:
        if widths:
            widths.append(x0 - x)
        elif x0 > 0:
            widths += [0, x0]
        widths.append(x1 - x0)
        x = x1
    if not widths:
        return [0, advance]
    widths.append(advance - x)
    return widths


def expected_widths(pattern, unit, wide=None, gap=0):
    widths = [unit * int(c) if wide is None else (unit if c == "1" else wide) for c in pattern]
    if len(widths) % 2 == 1:
        widths.append(gap)
    else:
        widths[-1] += gap
    return widths


def module_widths(modules, unit):
    w = [unit * n for n in P.modules_to_widths(modules)]
    return w if len(w) % 2 == 0 else w + [0]


class PatternTables(unittest.TestCase):
    def test_code39(self):
        self.assertEqual(len(set(P.CODE39.values())), 44)
        for c, p in P.CODE39.items():
            self.assertEqual((len(p), p.count("2")), (9, 3), c)
            wide_bars = p[0::2].count("2")
            self.assertEqual(wide_bars, 0 if c in "$/+%" else 2, c)

    def test_code93_and_128(self):
        for table, size in ((P.CODE93, 9), (dict(enumerate(P.CODE128[:106])), 11)):
            self.assertEqual(len(set(table.values())), len(table))
            for p in table.values():
                self.assertEqual(sum(map(int, p)), size)
                self.assertEqual(len(p), 6)
        self.assertEqual(sum(map(int, P.CODE128[106])), 13)
        self.assertEqual(sum(map(int, P.CODE93_STOP)), 10)

    def test_upc_sets(self):
        for d in range(10):
            self.assertEqual(P.EAN_L[d], "".join("1" if m == "0" else "0" for m in P.EAN_R[d]))
            self.assertEqual(P.EAN_G[d], P.EAN_R[d][::-1])
            self.assertEqual(len(P.modules_to_widths(P.EAN_L[d])), 5)  # space, bar, space, bar + lead
        self.assertEqual(len(set(P.EAN_L + P.EAN_G + P.EAN_R)), 30)

    def test_two_width_and_postal(self):
        for p in P.I2OF5:
            self.assertEqual((len(p), p.count("2")), (5, 2))
        self.assertEqual(len(set(P.I2OF5)), 10)
        self.assertEqual(len(set(P.CODABAR.values())), 20)
        self.assertTrue(all(len(p) == 7 for p in P.CODABAR.values()))
        for d, p in enumerate(P.POSTNET):
            self.assertEqual(p.count("F"), 2)
            self.assertEqual(sum(w for w, c in zip((7, 4, 2, 1, 0), p) if c == "F") % 11, d)
        self.assertEqual(P.msi_digit(5), "12211221")


class Faces(unittest.TestCase):
    def load(self, face):
        path = os.path.join(FONT_DIR, "QUOR-%s.ttf" % face.replace(" ", "-"))
        font = TTFont(path)
        self.assertEqual(font["name"].getDebugName(1), "QUOR " + face)
        unicode_map = font["cmap"].getcmap(3, 1).cmap
        symbol_map = font["cmap"].getcmap(3, 0).cmap
        self.assertEqual(font["cmap"].getcmap(0, 3).cmap, unicode_map)
        for b in range(256):
            pua = unicode_map.get(0xF000 + b)
            self.assertEqual(symbol_map.get(0xF000 + b), pua, "byte %d" % b)
            if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
                cp = ord(bytes([b]).decode("cp1252"))
                self.assertEqual(unicode_map.get(cp), pua, "byte %d" % b)
                self.assertEqual(symbol_map.get(cp), pua, "byte %d" % b)
            else:
                self.assertIsNone(pua, "byte %d is undefined in Windows-1252" % b)
        self.assertEqual(unicode_map[0xF020], "space")
        return font

    def check(self, font, byte, widths, y):
        advance, rects = read_bars(font, byte)
        self.assertEqual(sum(widths), advance, "advance of byte %d" % byte)
        got = element_widths(advance, rects, y)
        want = list(widths)
        if got != want:
            self.fail("byte %d: bars %s, expected %s" % (byte, got, want))

    def linear_faces(self, family):
        for res in "LMH":
            for cap in ("", "C"):
                yield res, cap, self.load("%s %s%s" % (family, res, cap))

    def test_code39(self):
        def pair_byte(b):
            table = {0: 167, 1: 168, 29: 173, 30: 174, 31: 175, 32: 95, 42: 165, 95: 161, 96: 162,
                     126: 163, 127: 166}
            if b in table:
                return table[b]
            return b + 128 if 2 <= b <= 12 or 17 <= b <= 28 else b + 156 if 13 <= b <= 16 else b

        for res, _, font in self.linear_faces("39"):
            n, w = L.LINEAR_NARROW[res], L.LINEAR_WIDE[res]
            char = lambda c: expected_widths(P.CODE39[c], n, w, n)  # noqa: E731
            for b in range(128):
                self.check(font, pair_byte(b), sum((char(c) for c in P.CODE39_FULL_ASCII[b]), []), 1000)
            for b, c in ((176, "+"), (177, "/"), (178, "$"), (179, "%"), (96, "*"), (126, "*")):
                self.check(font, b, char(c), 1000)

    def test_code93(self):
        values = P.CODE93_CHARS
        for res, _, font in self.linear_faces("93"):
            n = L.LINEAR_NARROW[res]
            for b in range(128):
                expansion = P.code93_full_ascii(b)
                want = sum((expected_widths(P.CODE93[c], n) for c in expansion), [])
                self.check(font, b + 48 if b <= 32 else b + 128, want, 1000)
            for i, b in enumerate((121, 122, 123, 124)):
                self.check(font, b, expected_widths(P.CODE93[values[43 + i]], n), 1000)
            self.check(font, 125, expected_widths(P.CODE93_START, n), 1000)
            self.check(font, 126, expected_widths(P.CODE93_STOP, n), 1000)

    def test_code128(self):
        g_ranges = [(0, 0, 243), (1, 2, 243), (3, 13, 127), (14, 17, 232), (18, 29, 127), (30, 32, 220),
                    (33, 106, 128)]
        for res, _, font in self.linear_faces("128"):
            n = L.LINEAR_NARROW[res]
            for lo, hi, offset in g_ranges:
                for v in range(lo, hi + 1):
                    self.check(font, v + offset, expected_widths(P.CODE128[v], n), 1000)
            for v in range(100):
                self.check(font, v + 33 if v <= 92 else v + 143, expected_widths(P.CODE128[v], n), 1000)
            self.check(font, 234, expected_widths("2331112", n), 1000)

    def test_i2of5_codabar_msi(self):
        for res, _, font in self.linear_faces("I2of5"):
            n, w = L.LINEAR_NARROW[res], L.LINEAR_WIDE[res]
            for v in range(100):
                self.check(font, v + 146 if v < 5 else v + 156,
                           expected_widths(P.i2of5_pair(v // 10, v % 10), n, w), 1000)
            self.check(font, 151, expected_widths("1111", n, w), 1000)
            self.check(font, 152, expected_widths("211", n, w), 1000)
        for res, _, font in self.linear_faces("CODABAR"):
            n, w = L.LINEAR_NARROW[res], L.LINEAR_WIDE[res]
            for c, p in P.CODABAR.items():
                self.check(font, ord(c), expected_widths(p, n, w, n), 1000)
                if c in "ABCD":
                    self.check(font, ord(c.lower()), expected_widths(p, n, w, n), 1000)
        for res, _, font in self.linear_faces("MSI"):
            n = L.LINEAR_NARROW[res]
            for d in range(10):
                self.check(font, ord(str(d)), expected_widths(P.msi_digit(d), n), 1000)
            self.check(font, 96, expected_widths("21", n), 1000)
            self.check(font, 126, expected_widths("121", n, None, 0), 1000)

    def test_upc(self):
        for face, res in L.UPC_FACES.items():
            font = self.load(face)
            x = L.UPC_MODULE[res]
            up = L.UpcFace(res)
            data_y = up.DATA_BOTTOM + 10
            long_y = up.guard_bottom + 10
            for d in range(10):
                self.check(font, 48 + d, module_widths(P.EAN_L[d], x), data_y)
                self.check(font, 97 + d, module_widths(P.EAN_G[d], x), data_y)
                self.check(font, 65 + d, module_widths(P.EAN_R[d], x), data_y)
                self.check(font, 75 + d, module_widths(P.EAN_R[d], x), long_y)
                self.check(font, ord("uvwxyz{}<>"[d]), module_widths(P.EAN_L[d], x), long_y)
                self.check(font, 107 + d, module_widths(P.EAN_L[d], x), long_y)
                self.check(font, 161 + d, module_widths(P.EAN_G[d], x), long_y)
                for b, modules in ((b"!\"#$%&'()+"[d], 11), (171 + d, 11), (b"UVWXYZ[\\]`"[d], 9)):
                    self.check(font, b, [0, modules * x], 1000)
            for b, modules in ((b"~"[0], "101"), (b"|"[0], "01010"), (b"*"[0], "101"), (b"^"[0], "010101")):
                self.check(font, b, module_widths(modules, x), long_y)
            self.check(font, ord("="), module_widths("1011", x), long_y)
            self.check(font, ord("@"), module_widths("01", x), long_y)
            self.check(font, ord("_"), [0, 9 * x], 1000)

    def test_postnet(self):
        font = self.load("POSTNET")
        for d in range(10):
            full = "".join("1" if c == "F" else "0" for c in P.POSTNET[d])
            _, rects = read_bars(font, ord(str(d)))
            self.assertEqual(len(rects), 5)
            tall = "".join("1" if y1 - y0 > 1500 else "0" for _, _, y0, y1 in rects)
            self.assertEqual(tall, full, d)
            self.assertEqual([x0 for x0, _, _, _ in rects], [i * L.POSTNET_PITCH for i in range(5)])


class Fontconfig(unittest.TestCase):
    def test_every_face_resolves_to_our_file(self):
        env = dict(os.environ, FONTCONFIG_FILE=FONT_CONF)
        families = ["QUOR " + f for f in L.all_faces()] + ["QUOR OCR A", "QUOR OCR B", "QUOR MICR"]
        self.assertEqual(len(families), 43)
        for family in families:
            out = subprocess.run(["fc-match", "-f", "%{family[0]}|%{file}", family], env=env,
                                 capture_output=True, text=True, check=True).stdout
            got_family, path = out.split("|")
            self.assertEqual(got_family, family)
            self.assertEqual(os.path.dirname(os.path.realpath(path)), os.path.realpath(FONT_DIR))


if __name__ == "__main__":
    FONT_DIR, FONT_CONF = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
