#!/usr/bin/python3
"""Sets the bar code fonts through one Linux text stack and measures what it draws.

  stacks.py STACK --fonts DIR --web DIR --quorbar EXE --helper EXE --work DIR

STACK is one of
  harfbuzz     hb-view with the font file (HarfBuzz shaping, cairo drawing)
  pango        pango-view with the face by name (fontconfig, Pango, as GTK programs set text)
  qt           QPainter with a plain QFont of the face (quor_font_stack_helper render)
  libreoffice  one Writer document exported to PDF with soffice --headless, rasterised by pdftoppm
  chromium     one page with the WOFF2 web fonts and quorbar-fonts.css, chromium --headless
               --screenshot

Everything reaches the stack as text in the fonts' text form, byte b as U+F000 + b; fontconfig finds
the faces through FONTCONFIG_FILE (the build tree's configuration).

1. Glyph table: every face and every byte of its layout, a few dozen glyphs to a line with the space
   glyph between them. Along two scan lines through the bars, the widths of the bars and spaces
   measured from the pixels must be the layout's, element by element.
2. End to end: values of every font symbology (bytes 128 to 159 and 173 among their glyphs) are
   translated by the library with `quorbar translate --text`, set in the caption face of each
   resolution at the toolkit's point size and that face's printer resolution, and read back with
   zxing-cpp or zbar (quor_font_stack_helper read); MSI and PostNet, which those readers do not
   decode, are measured bar by bar against their published patterns and check digits.
The table of faces and bytes is printed; any difference fails.
"""

import argparse
import html
import os
import re
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "builder"))

import layouts as L  # noqa: E402
import patterns as P  # noqa: E402

PREFIX = "QUOR "
TEXT_BASE = 0xF000
TABLE_EM = 300                # pixels per em of the glyph table (0.125 pixel per font unit)
LINE_UNITS = 32000            # longest glyph table line, in font units
TABLE_ROWS = (400, 1200)      # scan lines through the bars of every face, in font units
SPACE = 600                   # advance of the space glyph (byte 32)
LO_DPI = 300                  # pdftoppm resolution of the LibreOffice pages
FACE_DPI = (200, 300, 600)    # the printers each resolution's faces are made for


def text_form(data):
    return "".join(chr(TEXT_BASE + b) for b in data)


def file_of(face):
    return (PREFIX + face).replace(" ", "-")


class Line:
    """One line of text in a face at a size, and what to take from its pixels."""

    def __init__(self, face, em, data, rows=(), decode=False):
        self.face, self.em, self.data = face, em, bytes(data)
        self.rows = tuple(rows)    # scan lines wanted, in font units above the baseline
        self.decode = decode       # whether the whole line image is wanted
        self.text = text_form(self.data)
        self.result = None         # {"rows": {y: pixels}, "image": 2-D array}

    @property
    def family(self):
        return PREFIX + self.face


# --- Geometry from the layouts --------------------------------------------------------------------

def face_glyphs(face, cache={}):
    if face not in cache:
        cache[face] = L.all_faces()[face]()
    return cache[face]


def line_bars(face, data, y):
    """Bars crossing height y of the glyphs of data set in a row, as (x0, x1, glyph index)."""
    glyphs = face_glyphs(face)
    bars, x = [], 0
    for i, b in enumerate(data):
        if b == 32:
            x += SPACE
            continue
        g = glyphs[b]
        bars += [(x + x0, x + x1, i) for x0, y0, x1, y1 in g.bars if y0 < y < y1]
        x += g.advance
    bars.sort()
    merged = []
    for bar in bars:
        if merged and bar[0] <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], bar[1]), merged[-1][2])
        else:
            merged.append(bar)
    return merged


def ink_top(face, data):
    """The highest ink of the line (bars or caption box), in font units."""
    top = 0
    for b in data:
        if b == 32:
            continue
        g = face_glyphs(face)[b]
        top = max([top] + [y1 for _, _, _, y1 in g.bars])
        if g.caption is not None:
            top = max(top, g.caption.bottom + g.caption.height)
    return top


def advance(face, data):
    return sum(SPACE if b == 32 else face_glyphs(face)[b].advance for b in data)


def module_units(face):
    if face.startswith("UPC"):
        return L.UPC_MODULE[L.UPC_FACES[face]]
    if face == "POSTNET":
        return L.POSTNET_BAR_WIDTH
    return L.LINEAR_NARROW[face.split()[1][0]]


# --- Measuring -------------------------------------------------------------------------------------

def runs(row):
    """Element widths (bar first) from the first dark pixel to the last, with sub-pixel edges.

    An edge is where the darkness, interpolated between neighbouring pixels, crosses one half."""
    dark = (255.0 - row.astype(float)) / 255.0
    inside = dark >= 0.5
    if not inside.any():
        return [], None
    edges = np.flatnonzero(np.diff(inside.astype(np.int8)))
    positions = []
    for e in edges:  # the crossing lies between pixel centres e and e + 1
        a, b = dark[e], dark[e + 1]
        positions.append(e + 0.5 + (0.5 - a) / (b - a) if a != b else e + 1.0)
    if inside[0]:
        positions.insert(0, 0.0)
    if inside[-1]:
        positions.append(float(len(row)))
    widths = [q - p for p, q in zip(positions, positions[1:])]
    return widths, positions[0]


def expected_runs(bars, scale):
    widths = []
    for i, (x0, x1, _) in enumerate(bars):
        if i:
            widths.append((x0 - bars[i - 1][1]) * scale)
        widths.append((x1 - x0) * scale)
    return widths


def compare_runs(measured, bars, scale, tolerance):
    """None when the measured elements are the layout's; else the index of the first glyph whose
    elements differ, and a description.

    Bars and spaces inside a glyph must match within the tolerance. A space between two glyphs may
    also carry the rounding of each glyph position it spans to whole pixels (Pango and LibreOffice
    place glyphs on whole pixels or device units): half a pixel more per glyph boundary."""
    want = expected_runs(bars, scale)
    for k, (m, w) in enumerate(zip(measured, want)):
        allowed = tolerance
        if k % 2 == 1:
            allowed += 0.5 * (bars[k // 2 + 1][2] - bars[k // 2][2])
        if abs(m - w) > allowed:
            return bars[k // 2][2], "element %d is %.1f px, the layout gives %.1f" % (k, m, w)
    if len(measured) != len(want):
        k = min(len(measured), len(want))
        glyph = bars[min(k // 2, len(bars) - 1)][2] if bars else 0
        return glyph, "%d elements, the layout gives %d" % (len(measured), len(want))
    return None


def bands(image, gap):
    """(top, bottom) row ranges of ink, rows closer than gap joined."""
    ink = np.flatnonzero((image < 128).any(axis=1))
    out = []
    for y in ink:
        if out and y - out[-1][1] <= gap:
            out[-1][1] = y
        else:
            out.append([y, y])
    return [(a, b + 1) for a, b in out]


def take_lines(image, lines, scale_of):
    """Fills the results of lines that were set one under the other in image (in order). Ink rows
    closer than a quarter of the line's em belong to the same line."""
    found = bands(image, 1)
    at = 0
    for n, line in enumerate(lines):
        if at >= len(found):
            raise RuntimeError("found ink of %d lines, %d were set" % (n, len(lines)))
        top, bottom = found[at]
        at += 1
        while at < len(found) and found[at][0] - bottom <= line.em * 0.25:
            bottom = found[at][1]
            at += 1
        scale = scale_of(line)
        top_units = ink_top(line.face, line.data)
        rows = {}
        for y in line.rows:
            r = top + int(round((top_units - y) * scale))
            rows[y] = image[min(max(r, top), bottom - 1)]
        margin = int(line.em / 2)
        crop = image[max(top - margin, 0):bottom + margin]
        line.result = {"rows": rows, "image": crop}
    if at != len(found):
        raise RuntimeError("found ink of more lines than the %d that were set" % len(lines))


def load_gray(path):
    return np.asarray(Image.open(path).convert("L"))


# --- The stacks ------------------------------------------------------------------------------------

def run(cmd, **kw):
    proc = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if proc.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (cmd[0], proc.returncode, proc.stderr[-2000:]))
    return proc


def by_face(lines):
    groups = {}
    for line in lines:
        groups.setdefault((line.face, line.em), []).append(line)
    return groups


def render_harfbuzz(lines, args, work):
    for n, ((face, em), group) in enumerate(by_face(lines).items()):
        text = os.path.join(work, "hb%d.txt" % n)
        # hb-view's cairo drawing clips the last glyph of a line to about an em past its origin,
        # which cuts the PostNet digits (1.8 em wide); a trailing space glyph gives them room.
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n\n".join(line.text + text_form([32]) for line in group) + "\n")
        out = os.path.join(work, "hb%d.png" % n)
        run(["hb-view", "--font-file", os.path.join(args.fonts, file_of(face) + ".ttf"),
             "--font-size", str(em), "--margin", str(em // 2), "--text-file", text,
             "--output-format", "png", "--output-file", out])
        take_lines(load_gray(out), group, lambda line: line.em / L.UNITS_PER_EM)


def render_pango(lines, args, work):
    for n, ((face, em), group) in enumerate(by_face(lines).items()):
        text = os.path.join(work, "pango%d.txt" % n)
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n\n".join(line.text for line in group))
        out = os.path.join(work, "pango%d.png" % n)
        run(["pango-view", "--no-display", "--pixels", "--font", "%s %d" % (PREFIX + face, em),
             "--margin", str(em // 2), "--output", out, text])
        take_lines(load_gray(out), group, lambda line: line.em / L.UNITS_PER_EM)


def render_qt(lines, args, work):
    for n, ((face, em), group) in enumerate(by_face(lines).items()):
        text = os.path.join(work, "qt%d.txt" % n)
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n".join(line.text for line in group) + "\n")
        out = os.path.join(work, "qt%d.png" % n)
        run([args.helper, "render", PREFIX + face, str(em), text, out])
        take_lines(load_gray(out), group, lambda line: line.em / L.UNITS_PER_EM)


FODT_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
"""


def lo_profile(work):
    return "file://" + os.path.join(work, "lo-profile")


def render_libreoffice(lines, args, work):
    groups = by_face(lines)
    styles, fonts, body = [], [], []
    for n, (face, em) in enumerate(groups):
        fonts.append('<style:font-face style:name="%s" svg:font-family="&apos;%s&apos;"/>'
                     % (PREFIX + face, PREFIX + face))
        points = em * 72.0 / LO_DPI
        styles.append(
            '<style:style style:name="P%d" style:family="paragraph"><style:paragraph-properties '
            'fo:margin-top="0pt" fo:margin-bottom="%.2fpt" fo:line-height="100%%" fo:text-align="start"/>'
            '<style:text-properties style:font-name="%s" fo:font-size="%.2fpt" '
            'style:letter-kerning="false" fo:hyphenate="false"/></style:style>'
            % (n, points * 0.6, PREFIX + face, points))
    style_of = {key: n for n, key in enumerate(groups)}
    for line in lines:
        body.append('<text:p text:style-name="P%d">%s</text:p>'
                    % (style_of[(line.face, line.em)], html.escape(line.text)))
    doc = (FODT_HEAD + "<office:font-face-decls>" + "".join(fonts) + "</office:font-face-decls>"
           '<office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties '
           'fo:page-width="17in" fo:page-height="22in" fo:margin-top="0.3in" fo:margin-bottom="0.3in" '
           'fo:margin-left="0.3in" fo:margin-right="0.3in"/></style:page-layout>' + "".join(styles)
           + '</office:automatic-styles><office:master-styles><style:master-page style:name="Standard" '
           'style:page-layout-name="pm1"/></office:master-styles><office:body><office:text>'
           + "\n".join(body) + "</office:text></office:body></office:document>\n")
    source = os.path.join(work, "glyphs.fodt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(doc)
    run(["soffice", "-env:UserInstallation=" + lo_profile(work), "--headless", "--norestore",
         "--convert-to", "pdf", "--outdir", work, source], timeout=600)
    pdf = os.path.join(work, "glyphs.pdf")
    fonts_used = run(["pdffonts", pdf]).stdout
    for face, _ in groups:
        if file_of(face) not in fonts_used:
            raise RuntimeError("the PDF does not embed %s:\n%s" % (face, fonts_used))
    run(["pdftoppm", "-r", str(LO_DPI), "-gray", pdf, os.path.join(work, "page")])
    pages = sorted((p for p in os.listdir(work) if re.match(r"page-\d+\.pgm$", p)),
                   key=lambda p: int(re.findall(r"\d+", p)[0]))
    image = np.concatenate([load_gray(os.path.join(work, p)) for p in pages])
    take_lines(image, lines, lambda line: line.em / L.UNITS_PER_EM)


def render_chromium(lines, args, work):
    """Every line as strips a few pixels high cut through it at the wanted heights (a whole page of
    full lines would be too large to capture), absolutely placed, so each strip's pixels are known."""
    gap, strips, body, y_page, width = 6, [], [], 10, 0
    for line in lines:
        width = max(width, advance(line.face, line.data) * line.em / L.UNITS_PER_EM)
        ascent = L.ASCENT * line.em / L.UNITS_PER_EM
        wanted = [(y, 9) for y in line.rows]
        if line.decode:
            wanted.append((1000, int(line.em * 0.3)))
        for y, half in wanted:
            top = ascent - y * line.em / L.UNITS_PER_EM - half
            body.append('<div class="s" style="top:%dpx;height:%dpx"><span style="font-family:\'%s\';'
                        'font-size:%dpx;top:%.3fpx">%s</span></div>'
                        % (y_page, 2 * half, PREFIX + line.face, line.em, -top, html.escape(line.text)))
            strips.append((line, y, y_page, half))
            y_page += 2 * half + gap
    width = int(width) + 40
    page = os.path.join(work, "glyphs.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="stylesheet" href="%s">'
                "<style>body{margin:0;background:#fff}"
                ".s{position:absolute;left:20px;width:%dpx;overflow:hidden}"
                ".s span{position:absolute;left:0;line-height:1;white-space:pre;font-kerning:none;"
                "letter-spacing:0;word-spacing:0;font-synthesis:none;color:#000}</style></head><body>\n%s\n"
                "</body></html>\n" % (html.escape("file://" + os.path.join(args.web, "quorbar-fonts.css")),
                                      width, "\n".join(body)))
    shot = os.path.join(work, "glyphs.png")
    run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--hide-scrollbars", "--force-device-scale-factor=1", "--allow-file-access-from-files",
         "--user-data-dir=" + os.path.join(work, "chromium-profile"),
         "--virtual-time-budget=10000", "--window-size=%d,%d" % (width + 40, y_page + 10),
         "--screenshot=" + shot, "file://" + page], timeout=600,
        # The system's fonts only: the faces must come from the web fonts, not from fontconfig.
        env=dict(os.environ, FONTCONFIG_FILE="/etc/fonts/fonts.conf"))
    image = load_gray(shot)
    for line, y, top, half in strips:
        result = line.result or {"rows": {}, "image": None}
        if y in line.rows:
            result["rows"][y] = image[top + half]
        else:
            pad = np.full((2 * half, 40), 255, dtype=np.uint8)
            result["image"] = np.hstack([pad, image[top:top + 2 * half], pad])
        line.result = result


STACKS = {"harfbuzz": render_harfbuzz, "pango": render_pango, "qt": render_qt,
          "libreoffice": render_libreoffice, "chromium": render_chromium}


# --- 1. The glyph table ----------------------------------------------------------------------------

def table_lines():
    """Every byte of every face, in byte order, a few dozen glyphs to a line, the space glyph between."""
    lines = []
    for face in L.all_faces():
        glyphs = face_glyphs(face)
        chunks, width = [[]], 0
        for b in sorted(glyphs):
            if chunks[-1] and width + glyphs[b].advance > LINE_UNITS:
                chunks.append([])
                width = 0
            chunks[-1].append(b)
            width += glyphs[b].advance + SPACE
        # A line without bars would give its scan lines nothing to measure: join it to the one before.
        joined = []
        for chunk in chunks:
            if joined and not any(glyphs[b].bars for b in chunk):
                joined[-1] += chunk
            else:
                joined.append(chunk)
        for chunk in joined:
            data = sum(([b, 32] for b in chunk), [])[:-1]
            lines.append(Line(face, TABLE_EM, data, rows=TABLE_ROWS))
    return lines


def check_table(lines):
    report, failures = {}, []
    for line in lines:
        scale = line.em / L.UNITS_PER_EM
        tolerance = 0.45 * module_units(line.face) * scale
        glyph_bytes = [b for b in line.data if b != 32]
        ok = True
        for y in line.rows:
            measured, _ = runs(line.result["rows"][y])
            diff = compare_runs(measured, line_bars(line.face, line.data, y), scale, tolerance)
            if diff:
                index, why = diff
                failures.append("%s, byte %d (at y %d of the line of bytes %d to %d): %s"
                                % (line.family, line.data[index], y, glyph_bytes[0], glyph_bytes[-1], why))
                ok = False
                break
        done, total = report.get(line.face, (0, 0))
        report[line.face] = (done + (len(glyph_bytes) if ok else 0), total + len(glyph_bytes))
    return report, failures


# --- 2. End to end ---------------------------------------------------------------------------------

# (symbology, value as quorbar takes it with --escapes, check, what a reader returns, label)
SCAN_CASES = [
    ("code39std", "QUOR-39 $/+%", True, "QUOR-39 $/+%B", "Code 39"),
    # Control characters 2 to 12, 17 to 28 and 29 are glyph bytes 130 to 140, 145 to 156 and 173.
    ("code39", r"Quor\x02\x0c\x11\x1c\x1d-39", False, "Quor\x02\x0c\x11\x1c\x1d-39", "Code 39 full ASCII"),
    ("i2of5", "0123456789", True, "001234567895", "Interleaved 2 of 5"),   # start 151, stop 152, pairs 147 ...
    ("codabar", "A40156B", False, "A40156B", "Codabar"),
    ("code93", "Quor-93", False, "Quor-93", "Code 93"),                  # '-' is glyph byte 173
    # Set B values 3 to 13 and 18 to 29 are glyph bytes 130 to 140 and 145 to 156; 'M' is 173.
    ("code128", "Quorbar #%(,-2=M", False, "Quorbar #%(,-2=M", "Code 128"),
    ("code128", "1234567890", False, "1234567890", "Code 128 set C"),
    ("upca", "03600029145", False, "036000291452", "UPC-A"),            # trailing 2 is glyph byte 173
    ("upca", "0123456789012", False, "012345678905 12", "UPC-A with add-on"),
    ("upce", "123450", False, "01234505", "UPC-E"),
    ("ean8", "1234567", False, "12345670", "EAN-8"),
    ("ean13", "75010313113012345", False, "7501031311309 12345", "EAN-13 with add-on"),
]
PATTERN_CASES = [("msi", "80523", False, "MSI"), ("msi", "1234", True, "MSI with second check"),
                 ("postnet", "12345-6789", False, "PostNet")]
SYMBOLOGY_CODES = {"code39std": 12, "code39": 1, "i2of5": 2, "codabar": 3, "msi": 4, "code93": 5,
                   "upca": 6, "upce": 7, "postnet": 8, "ean8": 9, "ean13": 10, "code128": 11}


def translate(args, symbology, value, check, resolution):
    cmd = [args.quorbar, "translate", "--text", "--escapes", "--caption", "--resolution",
           ("low", "medium", "high")[resolution]] + (["--check"] if check else []) + [symbology, value]
    proc = run(cmd)
    if proc.stderr:
        raise RuntimeError("quorbar warned: %s" % proc.stderr)
    text = proc.stdout
    assert text.endswith("\n")
    data = bytes(ord(c) - TEXT_BASE for c in text[:-1])
    if any(not 0 <= b < 256 for b in data) or text_form(data) != text[:-1]:
        raise RuntimeError("quorbar translate --text gave characters outside U+F000 to U+F0FF")
    return data


def face_of(symbology, resolution):
    if symbology in ("upca", "upce", "ean8", "ean13"):
        return ("UPC LC", "UPC MC", "UPC EAN JAN")[resolution]
    if symbology == "postnet":
        return "POSTNET"
    family = {"code39std": "39", "code39": "39", "i2of5": "I2of5", "codabar": "CODABAR", "msi": "MSI",
              "code93": "93", "code128": "128"}[symbology]
    return "%s %sC" % (family, "LMH"[resolution])


def points_of(symbology):
    return 72 if symbology in ("upca", "upce", "ean8", "ean13") else 9 if symbology == "postnet" else 36


def scan_lines(args):
    lines = []
    for symbology, value, check, expected, label in SCAN_CASES:
        for resolution in range(3):
            data = translate(args, symbology, value, check, resolution)
            em = round(points_of(symbology) / 72.0 * FACE_DPI[resolution])
            line = Line(face_of(symbology, resolution), em, data, decode=True)
            line.case = (symbology, check, expected, label, resolution)
            lines.append(line)
    for symbology, value, check, label in PATTERN_CASES:
        for resolution in range(3) if symbology == "msi" else (1, 2):
            data = translate(args, symbology, value, check, resolution)
            em = round(points_of(symbology) / 72.0 * FACE_DPI[resolution])
            rows = (1000,) if symbology == "msi" else (200, 1200)
            line = Line(face_of(symbology, resolution), em, data, rows=rows)
            line.case = (symbology, check, value, label, resolution)
            lines.append(line)
    return lines


def msi_check(digits):
    """The MSI modulo 10 check digit (the Luhn scheme: the rightmost digit doubled)."""
    total = 0
    for i, ch in enumerate(reversed(digits)):
        d = int(ch) * (2 if i % 2 == 0 else 1)
        total += d // 10 + d % 10
    return str((10 - total % 10) % 10)


def expected_pattern(symbology, value, check):
    if symbology == "msi":
        digits = value + msi_check(value)
        if check:
            digits += msi_check(digits)
        return [int(c) for c in P.MSI_START + "".join(P.msi_digit(int(d)) for d in digits) + P.MSI_STOP]
    digits = [int(c) for c in value if c.isdigit()]
    digits.append((10 - sum(digits) % 10) % 10)
    return P.POSTNET_FRAME + "".join(P.POSTNET[d] for d in digits) + P.POSTNET_FRAME


def check_scans(lines, args, work):
    failures, table = [], []
    listing = os.path.join(work, "scans.tsv")
    decoded = [line for line in lines if line.decode]
    with open(listing, "w") as f:
        for n, line in enumerate(decoded):
            path = os.path.join(work, "scan%02d.png" % n)
            img = line.result["image"]
            pad = np.full((img.shape[0], 60), 255, dtype=np.uint8)
            Image.fromarray(np.hstack([pad, img, pad])).save(path)
            symbology, check, expected, _, _ = line.case
            f.write("%s\t%d\t%d\t%d\n" % (path, SYMBOLOGY_CODES[symbology], 1 if check else 0,
                                          1 if " " in expected else 0))
    answers = run([args.helper, "read", listing]).stdout.splitlines()
    for line, answer in zip(decoded, answers):
        symbology, check, expected, label, resolution = line.case
        got = "" if answer == "=" else answer if answer.startswith("-") else bytes.fromhex(answer).decode("latin-1")
        ok = got == expected
        table.append((label, line.family, FACE_DPI[resolution], ok))
        if not ok:
            failures.append("%s in %s at %d dpi: read %r, expected %r"
                            % (label, line.family, FACE_DPI[resolution], got, expected))
    for line in lines:
        if line.decode:
            continue
        symbology, check, value, label, resolution = line.case
        scale = line.em / L.UNITS_PER_EM
        want = expected_pattern(symbology, value, check)
        if symbology == "msi":
            measured, _ = runs(line.result["rows"][1000])
            module = module_units(line.face) * scale
            got = [int(round(w / module)) for w in measured]
            ok = got == want and all(abs(w - n * module) <= max(1.0, 0.45 * module) for w, n in zip(measured, want))
        else:
            low = line.result["rows"][200]
            high = line.result["rows"][1200]
            measured, first = runs(low)
            got, x = "", first
            for k, w in enumerate(measured):
                if k % 2 == 0:
                    got += "F" if high[int(x + w / 2)] < 128 else "H"
                x += w
            ok = got == want
        table.append((label, line.family, FACE_DPI[resolution], ok))
        if not ok:
            failures.append("%s in %s at %d dpi: bars %s, expected %s"
                            % (label, line.family, FACE_DPI[resolution], got, want))
    return table, failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stack", choices=sorted(STACKS))
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--quorbar", required=True)
    parser.add_argument("--helper", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = os.path.abspath(os.path.join(args.work, args.stack))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    glyph_lines = table_lines()
    scans = scan_lines(args)
    STACKS[args.stack](glyph_lines + scans, args, work)

    report, failures = check_table(glyph_lines)
    print("Glyph table, %s: face, bytes whose bars are the layout's / bytes of the layout" % args.stack)
    for face, (done, total) in report.items():
        print("  %-22s %3d / %3d" % (PREFIX + face, done, total))
    scan_table, scan_failures = check_scans(scans, args, work)
    print("End to end, %s:" % args.stack)
    for label, family, dpi, ok in scan_table:
        print("  %-26s %-20s %3d dpi  %s" % (label, family, dpi, "read" if ok else "FAILED"))
    failures += scan_failures
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
