#!/usr/bin/env python3
"""Draws a Code 128 symbol into PNG, SVG and PDF files from Python with ctypes: the drawing engine
(libpelo32) on the toolkit's surfaces (libquorgdi). Measure first, then draw on a surface of the
drawn size.

    python3 draw.py "Quorbar 128" out      writes out.png, out.svg and out.pdf
"""
import ctypes
import sys

gdi = ctypes.CDLL("libquorgdi.so.1")
pelo = ctypes.CDLL("libpelo32.so.1")


class DrawParams(ctypes.Structure):
    """BC_DrawParams of pelo32.h, field for field."""
    _fields_ = [
        ("value", ctypes.c_char_p), ("symbology", ctypes.c_int32), ("units", ctypes.c_int32),
        ("upcAutoHeight", ctypes.c_float), ("left", ctypes.c_float), ("top", ctypes.c_float),
        ("drawnWidth", ctypes.c_float), ("drawnHeight", ctypes.c_float),
        ("barWidth", ctypes.c_float), ("barHeight", ctypes.c_float), ("ratio", ctypes.c_int32),
        ("checkDigit", ctypes.c_int32), ("rotation", ctypes.c_int32),
        ("magnification", ctypes.c_int32), ("barColor", ctypes.c_int32),
        ("backgroundColor", ctypes.c_int32), ("caption", ctypes.c_char_p),
        ("fontFace", ctypes.c_char_p), ("fontSize", ctypes.c_int32), ("fontStyle", ctypes.c_int32),
        ("alignment", ctypes.c_int32), ("captionColor", ctypes.c_int32),
    ]


i32, handle = ctypes.c_int32, ctypes.POINTER(ctypes.c_int32)
pelo.BC_DrawBarCode.argtypes = [i32, ctypes.POINTER(DrawParams)]
pelo.BC_DrawBarCode.restype = i32
gdi.quorgdi_create_memory.argtypes = [i32, i32, i32, i32, handle]
gdi.quorgdi_create_file.argtypes = [i32, ctypes.c_char_p, i32, ctypes.c_float, ctypes.c_float, handle]
gdi.quorgdi_write_image.argtypes = [i32, i32, ctypes.c_char_p, i32, i32, i32]
gdi.quorgdi_last_error.argtypes = [ctypes.c_char_p, i32, handle]
for name in ("quorgdi_create_memory", "quorgdi_create_file", "quorgdi_write_image",
             "quorgdi_close", "quorgdi_release", "quorgdi_last_error"):
    getattr(gdi, name).restype = i32

PNG, SVG, PDF = 1, 4, 5  # QUORGDI_FORMAT_*
CODE128, MILS, ACTUAL, BELOW_CENTER = 11, 5, 100, 2


def check(code, what):
    if code != 0:
        text = ctypes.create_string_buffer(256)
        gdi.quorgdi_last_error(text, len(text), None)
        sys.exit(f"{what}: error {code} {text.value.decode()}")


def main(value, stem, dpi=300):
    data = value.encode("cp1252")
    p = DrawParams(value=data, symbology=CODE128, units=MILS, barWidth=15, barHeight=500, ratio=25,
                   magnification=ACTUAL, barColor=0, backgroundColor=0xFFFFFF, captionColor=0,
                   caption=data, fontFace=b"DejaVu Sans", fontSize=10, alignment=BELOW_CENTER)
    surface = ctypes.c_int32()

    # Measure on a memory surface without a bitmap.
    check(gdi.quorgdi_create_memory(0, 0, dpi, dpi, ctypes.byref(surface)), "measure")
    check(pelo.BC_DrawBarCode(surface, ctypes.byref(p)), "BC_DrawBarCode")
    gdi.quorgdi_release(surface)
    w, h = p.drawnWidth, p.drawnHeight

    # PNG from a memory surface of the drawn size in pixels.
    check(gdi.quorgdi_create_memory(round(w * dpi / 1000), round(h * dpi / 1000), dpi, dpi,
                                    ctypes.byref(surface)), "memory surface")
    check(pelo.BC_DrawBarCode(surface, ctypes.byref(p)), "BC_DrawBarCode")
    check(gdi.quorgdi_write_image(surface, PNG, f"{stem}.png".encode(), 0, 0xFFFFFF, 0), f"{stem}.png")
    gdi.quorgdi_release(surface)

    # SVG and PDF: file surfaces of the drawn size in mils, written on close.
    for fmt, ext in ((SVG, "svg"), (PDF, "pdf")):
        path = f"{stem}.{ext}"
        check(gdi.quorgdi_create_file(fmt, path.encode(), dpi, w, h, ctypes.byref(surface)), path)
        check(pelo.BC_DrawBarCode(surface, ctypes.byref(p)), "BC_DrawBarCode")
        check(gdi.quorgdi_close(surface), path)
    print(f"{w:.0f} x {h:.0f} mils")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: draw.py VALUE OUTPUT-STEM")
    main(sys.argv[1], sys.argv[2])
