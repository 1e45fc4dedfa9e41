"""Glyph layouts of the bar code fonts: which byte draws which symbol characters, in which face.

Geometry is in font units (UNITS_PER_EM per em). A glyph is its advance, its bars (rectangles) and
optionally a human-readable caption drawn in a box under (or, for UPC/EAN add-ons, above) the bars.
Which symbol characters each byte draws is the contract with the translation library; the bar and
space patterns come from patterns.py.
"""

from dataclasses import dataclass, field

import patterns as P

UNITS_PER_EM = 2400
ASCENT = 1920
DESCENT = 480

# Narrow element (module) width and wide element width per resolution, in font units. At 36 points
# one em is half an inch, so 48 units make 10 mils (three dots at 300 dpi), 72 units 15 mils (three
# dots at 200 dpi) and 40 units 8.33 mils (five dots at 600 dpi). Wide elements are a whole number
# of those dots too: 8 dots for 3 (ratio 2.67) and 13 for 5 (ratio 2.6), inside the 2.2 to 3.0 range
# that Code 39, Interleaved 2 of 5 and Codabar ask for at these sizes.
LINEAR_NARROW = {"L": 72, "M": 48, "H": 40}
LINEAR_WIDE = {"L": 192, "M": 128, "H": 104}

# UPC/EAN module per face, at 72 points (one em is one inch): 15, 13.33 and 11.67 mils, i.e. 3 dots
# at 200 dpi, 4 at 300 dpi and 7 at 600 dpi; 115, 103 and 90 percent of the 13 mil nominal size.
UPC_MODULE = {"L": 36, "M": 32, "H": 28}

# Vertical layout of the linear faces.
BAR_TOP = 1800
BAR_BOTTOM = -300            # faces without caption
CAPTION_BAR_BOTTOM = 180     # faces with caption: bars end above the caption
CAPTION_BOTTOM = -300
CAPTION_HEIGHT = 400

# PostNet at 9 points: one em is 0.125 inch = 2400 units, 19200 units per inch.
POSTNET_BAR_WIDTH = 384      # 0.020 inch
POSTNET_PITCH = 873          # 22 bars per inch
POSTNET_FULL = (-380, 1920)  # 0.120 inch
POSTNET_HALF = (-380, 540)   # 0.048 inch


@dataclass
class Caption:
    text: str
    centre_x: float
    bottom: float
    height: float
    max_width: float


@dataclass
class Glyph:
    advance: int
    bars: list = field(default_factory=list)   # (x0, y0, x1, y1)
    caption: Caption = None


def widths_glyph(widths, y0, y1, unit=None, caption_text=None, caption_box=None, trailing_space=0):
    """A glyph from element widths in font units (bar first), optionally followed by a space."""
    g = Glyph(0)
    x = 0
    for i, w in enumerate(widths):
        if i % 2 == 0 and w > 0:
            g.bars.append((x, y0, x + w, y1))
        x += w
    x += trailing_space
    g.advance = x
    if caption_text and caption_box:
        bottom, height = caption_box
        g.caption = Caption(caption_text, x / 2, bottom, height, x * 0.9)
    return g


def concat(*glyphs):
    """One glyph drawing several glyphs side by side (a full-ASCII pair)."""
    out = Glyph(0)
    for g in glyphs:
        out.bars += [(x0 + out.advance, y0, x1 + out.advance, y1) for x0, y0, x1, y1 in g.bars]
        out.advance += g.advance
    return out


def printable(ch):
    return ch if 33 <= ord(ch) <= 126 else None


class LinearFace:
    def __init__(self, resolution, caption):
        self.narrow = LINEAR_NARROW[resolution]
        self.wide = LINEAR_WIDE[resolution]
        self.caption = caption
        self.y0 = CAPTION_BAR_BOTTOM if caption else BAR_BOTTOM

    def two_width(self, pattern):
        return [self.narrow if c == "1" else self.wide for c in pattern]

    def modules(self, pattern):
        return [int(c) * self.narrow for c in pattern]

    def glyph(self, widths, text=None, trailing_space=0):
        box = (CAPTION_BOTTOM, CAPTION_HEIGHT) if self.caption else None
        return widths_glyph(widths, self.y0, BAR_TOP, caption_text=text if self.caption else None,
                            caption_box=box, trailing_space=trailing_space)


def code39_glyphs(face):
    def char(c):
        return face.glyph(face.two_width(P.CODE39[c]), trailing_space=face.narrow)

    def full_ascii_glyph_byte(b):
        special = {0: 167, 1: 168, 32: 95, 42: 165, 95: 161, 96: 162, 126: 163, 127: 166}
        if b in special:
            return special[b]
        if 2 <= b <= 12 or 17 <= b <= 28:
            return b + 128
        if 13 <= b <= 16:
            return b + 156
        if 29 <= b <= 31:
            return b + 144
        return b

    glyphs = {}
    for b in range(128):
        g = concat(*[char(c) for c in P.CODE39_FULL_ASCII[b]])
        if face.caption and printable(chr(b)):
            g.caption = Caption(chr(b), g.advance / 2, CAPTION_BOTTOM, CAPTION_HEIGHT, g.advance * 0.9)
        glyphs[full_ascii_glyph_byte(b)] = g
    for byte, c in ((176, "+"), (177, "/"), (178, "$"), (179, "%")):
        glyphs[byte] = face.glyph(face.two_width(P.CODE39[c]), c, trailing_space=face.narrow)
    glyphs[96] = face.glyph(face.two_width(P.CODE39["*"]), "*", trailing_space=face.narrow)
    glyphs[126] = face.glyph(face.two_width(P.CODE39["*"]), "*", trailing_space=face.narrow)
    return glyphs


def code93_glyphs(face):
    def chars(symbols, text):
        return face.glyph(face.modules("".join(P.CODE93[s] for s in symbols)), text)

    glyphs = {}
    for b in range(128):
        glyphs[b + 48 if b <= 32 else b + 128] = chars(P.code93_full_ascii(b), printable(chr(b)))
    for byte, shift in zip((121, 122, 123, 124), "\x01\x02\x03\x04"):
        glyphs[byte] = chars(shift, None)
    glyphs[125] = face.glyph(face.modules(P.CODE93_START))
    glyphs[126] = face.glyph(face.modules(P.CODE93_STOP))
    return glyphs


def code128_glyph_byte(v):
    if v == 0:
        return 243
    if v <= 2:
        return v + 243
    if v <= 13:
        return v + 127
    if v <= 17:
        return v + 232
    if v <= 29:
        return v + 127
    if v <= 32:
        return v + 220
    return v + 128


def code128_pair_byte(v):
    return v + 33 if v <= 92 else v + 143


def code128_glyphs(face):
    glyphs = {}
    for v, pattern in enumerate(P.CODE128):
        text = printable(chr(v + 32)) if v < 95 else None
        glyphs[code128_glyph_byte(v)] = face.glyph(face.modules(pattern), text)
    for v in range(100):
        glyphs[code128_pair_byte(v)] = face.glyph(face.modules(P.CODE128[v]), "%02d" % v)
    return glyphs


def i2of5_glyphs(face):
    glyphs = {}
    for v in range(100):
        byte = v + 146 if v <= 4 else v + 156
        glyphs[byte] = face.glyph(face.two_width(P.i2of5_pair(v // 10, v % 10)), "%02d" % v)
    glyphs[151] = face.glyph(face.two_width(P.I2OF5_START))
    glyphs[152] = face.glyph(face.two_width(P.I2OF5_STOP))
    return glyphs


def codabar_glyphs(face):
    glyphs = {}
    for c, pattern in P.CODABAR.items():
        g = face.glyph(face.two_width(pattern), c, trailing_space=face.narrow)
        glyphs[ord(c)] = g
        if c in "ABCD":
            glyphs[ord(c.lower())] = face.glyph(face.two_width(pattern), c, trailing_space=face.narrow)
    return glyphs


def msi_glyphs(face):
    glyphs = {ord(str(d)): face.glyph(face.modules(P.msi_digit(d)), str(d)) for d in range(10)}
    glyphs[96] = face.glyph(face.modules(P.MSI_START))
    glyphs[126] = face.glyph(face.modules(P.MSI_STOP))
    return glyphs


class UpcFace:
    TOP = 1900
    DATA_BOTTOM = 300

    def __init__(self, resolution):
        x = self.x = UPC_MODULE[resolution]
        self.guard_bottom = self.DATA_BOTTOM - 5 * x
        self.digit_height = 9 * x
        self.digit_bottom = self.DATA_BOTTOM - x - self.digit_height
        self.addon_top = self.TOP - self.digit_height - 2 * x

    def modules_glyph(self, modules, y0, y1, text=None, text_bottom=None):
        g = widths_glyph([w * self.x for w in P.modules_to_widths(modules)], y0, y1)
        if text is not None:
            g.caption = Caption(text, g.advance / 2, text_bottom, self.digit_height, 6 * self.x)
        return g

    def data(self, modules, d):
        return self.modules_glyph(modules, self.DATA_BOTTOM, self.TOP, str(d), self.digit_bottom)

    def long(self, modules):
        return self.modules_glyph(modules, self.guard_bottom, self.TOP)

    def addon(self, modules, d=None):
        return self.modules_glyph(modules, self.guard_bottom, self.addon_top, None if d is None else str(d),
                                  self.TOP - self.digit_height)

    def caption_only(self, d, modules_wide, centre_modules):
        g = Glyph(modules_wide * self.x)
        g.caption = Caption(str(d), centre_modules * self.x, self.digit_bottom, self.digit_height, 6 * self.x)
        return g


def upc_glyphs(face):
    glyphs = {}
    first_digit_bytes = [ord(c) for c in "uvwxyz{}<>"]
    leading_bytes = [33, 34, 35, 36, 37, 38, 39, 40, 41, 43]
    for d in range(10):
        glyphs[48 + d] = face.data(P.EAN_L[d], d)
        glyphs[97 + d] = face.data(P.EAN_G[d], d)
        glyphs[65 + d] = face.data(P.EAN_R[d], d)
        glyphs[75 + d] = face.long(P.EAN_R[d])
        glyphs[first_digit_bytes[d]] = face.long(P.EAN_L[d])
        # Captions outside the guards: the leading digit sits in an 11-module quiet zone, the trailing
        # digit in 11 modules when the symbol ends and in the 9-module gap before an add-on.
        glyphs[leading_bytes[d]] = face.caption_only(d, 11, 5)
        glyphs[171 + d] = face.caption_only(d, 11, 5)
        glyphs[85 + d if d < 9 else 96] = face.caption_only(d, 9, 4)
        glyphs[107 + d] = face.addon(P.EAN_L[d], d)
        glyphs[161 + d] = face.addon(P.EAN_G[d], d)
    glyphs[ord("~")] = face.long(P.EAN_NORMAL_GUARD)
    glyphs[ord("|")] = face.long(P.EAN_CENTRE_GUARD)
    glyphs[ord("*")] = face.long(P.EAN_NORMAL_GUARD)
    glyphs[ord("^")] = face.long(P.UPCE_CLOSING_GUARD)
    glyphs[ord("=")] = face.addon(P.ADDON_START)
    glyphs[ord("@")] = face.addon(P.ADDON_DELINEATOR)
    glyphs[ord("_")] = Glyph(9 * face.x)
    return glyphs


def postnet_glyphs():
    def bars(pattern):
        g = Glyph(POSTNET_PITCH * len(pattern))
        for i, kind in enumerate(pattern):
            y0, y1 = POSTNET_FULL if kind == "F" else POSTNET_HALF
            g.bars.append((i * POSTNET_PITCH, y0, i * POSTNET_PITCH + POSTNET_BAR_WIDTH, y1))
        return g

    glyphs = {ord(str(d)): bars(P.POSTNET[d]) for d in range(10)}
    glyphs[ord("*")] = bars(P.POSTNET_FRAME)
    return glyphs


LINEAR_FAMILIES = {
    "39": code39_glyphs,
    "I2of5": i2of5_glyphs,
    "CODABAR": codabar_glyphs,
    "MSI": msi_glyphs,
    "93": code93_glyphs,
    "128": code128_glyphs,
}
UPC_FACES = {"UPC LC": "L", "UPC MC": "M", "UPC EAN JAN": "H"}


def all_faces():
    """Every bar code face (name without prefix) with a function giving its glyphs by byte."""
    faces = {}
    for family, make in LINEAR_FAMILIES.items():
        for res in "LMH":
            for cap in (False, True):
                name = "%s %s%s" % (family, res, "C" if cap else "")
                faces[name] = (lambda make=make, res=res, cap=cap: make(LinearFace(res, cap)))
    for name, res in UPC_FACES.items():
        faces[name] = (lambda res=res: upc_glyphs(UpcFace(res)))
    faces["POSTNET"] = postnet_glyphs
    return faces
