/* Draws a Code 128 symbol into PNG, SVG and PDF files from C, with the drawing engine (pelo32.h) on
 * the toolkit's surfaces (quorgdi.h): measure first, then draw on a surface of the drawn size.
 *
 *   cc draw.c $(pkg-config --cflags --libs pelo32 quorgdi) -o draw
 *   ./draw "Quorbar 128" out          writes out.png, out.svg and out.pdf */
#include <pelo32.h>
#include <quorgdi.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

static int fail(const char* what, int32_t code) {
    char text[256];
    quorgdi_last_error(text, (int32_t)sizeof text, NULL);
    fprintf(stderr, "%s: error %d %s\n", what, (int)code, text);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s VALUE OUTPUT-STEM\n", argv[0]);
        return 2;
    }
    const int32_t dpi = 300;
    BC_DrawParams p;
    memset(&p, 0, sizeof p);
    p.value = argv[1];
    p.symbology = PELO32_SYM_CODE128;
    p.units = PELO32_UNITS_MILS;
    p.barWidth = 15.0f;   /* mils */
    p.barHeight = 500.0f; /* mils */
    p.ratio = 25;
    p.magnification = PELO32_MAGNIFICATION_ACTUAL;
    p.barColor = 0x000000;
    p.backgroundColor = 0xFFFFFF;
    p.captionColor = 0x000000;
    p.caption = argv[1];
    p.fontFace = "DejaVu Sans";
    p.fontSize = 10;
    p.alignment = PELO32_ALIGN_BELOW_CENTER;

    /* 1. Measure: a memory surface without a bitmap takes the drawing and keeps nothing. */
    int32_t probe = 0, code = quorgdi_create_memory(0, 0, dpi, dpi, &probe);
    if (code != 0) return fail("create_memory", code);
    code = BC_DrawBarCode(probe, &p);
    quorgdi_release(probe);
    if (code != 0) {
        fprintf(stderr, "BC_DrawBarCode: %d\n", (int)code);
        return 1;
    }
    const float w = p.drawnWidth, h = p.drawnHeight;

    /* 2. PNG: a memory surface of the drawn size in pixels. */
    char path[4096];
    int32_t mem = 0;
    code = quorgdi_create_memory((int32_t)lroundf(w * dpi / 1000.0f), (int32_t)lroundf(h * dpi / 1000.0f),
                                 dpi, dpi, &mem);
    if (code != 0) return fail("create_memory", code);
    code = BC_DrawBarCode(mem, &p);
    if (code != 0) return fail("BC_DrawBarCode", code);
    snprintf(path, sizeof path, "%s.png", argv[2]);
    code = quorgdi_write_image(mem, QUORGDI_FORMAT_PNG, path, p.barColor, p.backgroundColor, p.captionColor);
    quorgdi_release(mem);
    if (code != 0) return fail(path, code);

    /* 3. SVG and PDF: file surfaces of the drawn size in mils, written on close. */
    const int32_t formats[] = {QUORGDI_FORMAT_SVG, QUORGDI_FORMAT_PDF};
    const char* extensions[] = {"svg", "pdf"};
    for (int i = 0; i < 2; ++i) {
        int32_t file = 0;
        snprintf(path, sizeof path, "%s.%s", argv[2], extensions[i]);
        code = quorgdi_create_file(formats[i], path, dpi, w, h, &file);
        if (code != 0) return fail(path, code);
        code = BC_DrawBarCode(file, &p);
        if (code != 0) {
            quorgdi_release(file); /* no file is left */
            return fail("BC_DrawBarCode", code);
        }
        code = quorgdi_close(file);
        if (code != 0) return fail(path, code);
    }
    printf("%.0f x %.0f mils\n", w, h);
    return 0;
}
