/* pelo32.h - the drawing engine libpelo32.so ("PELO32.DLL" to its callers).
 *
 * Four entries paint a bar code symbol onto a drawing surface (a 32-bit handle from the surface
 * table, see quor/Surface.h) with its top-left corner at a given position, and write the drawn size
 * back into the parameter record. Each returns 0 or one of the toolkit's error codes (32500 to
 * 32555, all below 32768); the translation library's BC_StrErr gives the text of every code. On an
 * error nothing is drawn and the record is left as it was: the whole symbol is laid out and checked
 * before the first dot is painted.
 *
 * Record layout. The records are flat C structures of 32-bit integers, 32-bit floats and pointers to
 * NUL-terminated single-byte (Windows-1252) strings, in the field order of the toolkit's calling
 * contract. On a 32-bit platform they have exactly the documented sizes (BC_DrawParams 88 bytes,
 * BC_PDF417Params 20, BC_MaxiCodeParams 20, BC_DataMatrixParams 4). On a 64-bit platform every
 * pointer field takes its native 8 bytes with natural alignment, so the field order is kept and the
 * offsets after the first pointer move: BC_DrawParams is 104 bytes (4 bytes of padding before
 * `caption`), BC_MaxiCodeParams 40 bytes. The static assertions at the end of this header pin both
 * layouts.
 */
#ifndef PELO32_H
#define PELO32_H

#include <stdint.h>

#if defined(PELO32_BUILDING)
#define PELO32_API __attribute__((visibility("default")))
#else
#define PELO32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The constant words of BC_DrawParams and the UPC automatic-height flag.
 *
 * `units` (the constant 5): the unit of every length in the record (position, narrow bar width, bar
 * height, drawn size). 5 means mils (1/1000 inch), the only unit the engine knows; any other value
 * fails with 32520 ("Invalid units specified.").
 *
 * `magnification` (the constant 100): a scale in percent applied to the whole symbol (narrow bar
 * width, bar height, UPC/EAN size, caption point size) before it is snapped to device dots; the
 * position is not scaled. 100 draws the symbol at the size the record gives. Valid range 10 to 1000;
 * anything else fails with 32519 ("Invalid magnification specified.").
 *
 * `upcAutoHeight` (UPC family only: UPC-A, UPC-E, EAN-8, EAN-13): 0.0 takes the bar height from
 * `barHeight`; any other value (the callers pass 1.0) derives it from the nominal size: the bar
 * height of the standard's 100 % symbol (UPC-A and UPC-E 1.020 inch, EAN-13 0.898 inch, EAN-8 0.717
 * inch) scaled by `barWidth`, which for the UPC family holds the size in percent of nominal (80 to
 * 200, else 32519). The nominal narrow bar (module) is 13 mils at 100 %. */
#define PELO32_UNITS_MILS 5
#define PELO32_MAGNIFICATION_ACTUAL 100
#define PELO32_MAGNIFICATION_MIN 10
#define PELO32_MAGNIFICATION_MAX 1000
#define PELO32_UPC_PERCENT_MIN 80
#define PELO32_UPC_PERCENT_MAX 200

/* Symbology codes (the toolkit's numbering). */
#define PELO32_SYM_CODE39 1 /* Code 39 full ASCII */
#define PELO32_SYM_INTER2OF5 2
#define PELO32_SYM_CODABAR 3
#define PELO32_SYM_MSI 4
#define PELO32_SYM_CODE93 5
#define PELO32_SYM_UPCA 6
#define PELO32_SYM_UPCE 7
#define PELO32_SYM_POSTNET 8
#define PELO32_SYM_EANJAN8 9
#define PELO32_SYM_EANJAN13 10
#define PELO32_SYM_CODE128 11
#define PELO32_SYM_CODE39STANDARD 12
#define PELO32_SYM_PDF417 13
#define PELO32_SYM_MAXICODE 14
#define PELO32_SYM_DATAMATRIX 15

/* Rotation codes: the symbol turned counter-clockwise, as text with that escapement reads. */
#define PELO32_ROTATE_0 0
#define PELO32_ROTATE_90 1
#define PELO32_ROTATE_180 2
#define PELO32_ROTATE_270 3

/* Caption style bits and alignments. */
#define PELO32_STYLE_BOLD 1
#define PELO32_STYLE_ITALIC 2
#define PELO32_STYLE_UNDERLINE 4
#define PELO32_STYLE_STRIKEOUT 8
#define PELO32_ALIGN_NONE 0
#define PELO32_ALIGN_BELOW_LEFT 1
#define PELO32_ALIGN_BELOW_CENTER 2
#define PELO32_ALIGN_BELOW_RIGHT 3
#define PELO32_ALIGN_ABOVE_LEFT 4
#define PELO32_ALIGN_ABOVE_CENTER 5
#define PELO32_ALIGN_ABOVE_RIGHT 6

typedef struct BC_DrawParams {
    const char* value;   /* data to encode */
    int32_t symbology;   /* 1 to 15 */
    int32_t units;       /* PELO32_UNITS_MILS (the constant 5) */
    float upcAutoHeight; /* UPC family: non-zero = height from the percent of nominal */
    float left;          /* position of the top-left corner, mils */
    float top;
    float drawnWidth;      /* out: drawn width in mils (of the turned symbol) */
    float drawnHeight;     /* out: drawn height in mils */
    float barWidth;        /* narrow bar (module) width in mils; UPC family: percent of nominal */
    float barHeight;       /* bar height in mils */
    int32_t ratio;         /* wide-to-narrow ratio times ten, 20 to 30 */
    int32_t checkDigit;    /* non-zero: add the optional check character */
    int32_t rotation;      /* PELO32_ROTATE_* */
    int32_t magnification; /* percent, PELO32_MAGNIFICATION_ACTUAL (the constant 100) */
    int32_t barColor;      /* 0x00BBGGRR */
    int32_t backgroundColor;
    const char* caption;  /* caption text; NULL or "" draws none */
    const char* fontFace; /* caption font family */
    int32_t fontSize;     /* caption size in points */
    int32_t fontStyle;    /* PELO32_STYLE_* bits */
    int32_t alignment;    /* PELO32_ALIGN_* */
    int32_t captionColor; /* 0x00BBGGRR */
} BC_DrawParams;

typedef struct BC_PDF417Params {
    int32_t columns;    /* data columns 1 to 30, 0 = automatic */
    int32_t rows;       /* rows 3 to 90, 0 = automatic */
    int32_t errorLevel; /* error-correction level 0 to 8, -1 = automatic */
    int16_t truncate;   /* non-zero: truncated (compact) PDF417 */
    int16_t padding;    /* 0 */
    int32_t reserved;   /* 0 */
} BC_PDF417Params;

typedef struct BC_MaxiCodeParams {
    int32_t mode;               /* 2 to 6 */
    const char* postalCode;     /* modes 2 and 3: 9 digits (mode 2) or 6 characters (mode 3) */
    const char* countryCode;    /* modes 2 and 3: three digits (ISO 3166) */
    const char* classOfService; /* modes 2 and 3: three digits */
    int32_t reserved;           /* 0 */
} BC_MaxiCodeParams;

typedef struct BC_DataMatrixParams {
    int32_t reserved; /* 0: ECC 200, size chosen automatically */
} BC_DataMatrixParams;

PELO32_API int32_t BC_DrawBarCode(int32_t surface, BC_DrawParams* params);
PELO32_API int32_t BC_DrawPDF417(int32_t surface, BC_DrawParams* params, BC_PDF417Params* pdf417);
PELO32_API int32_t BC_DrawMaxiCode(int32_t surface, BC_DrawParams* params, BC_MaxiCodeParams* maxiCode);
PELO32_API int32_t BC_DrawDataMatrix(int32_t surface, BC_DrawParams* params, BC_DataMatrixParams* dataMatrix);

#ifdef __cplusplus
} /* extern "C" */

#include <stddef.h> /* offsetof; also in a freestanding 32-bit check */
#define PELO32_ASSERT_OFFSET(type, field, at32, at64)                                                        \
    static_assert(offsetof(type, field) == (sizeof(void*) == 4 ? (at32) : (at64)), #type "." #field)
PELO32_ASSERT_OFFSET(BC_DrawParams, value, 0, 0);
PELO32_ASSERT_OFFSET(BC_DrawParams, symbology, 4, 8);
PELO32_ASSERT_OFFSET(BC_DrawParams, units, 8, 12);
PELO32_ASSERT_OFFSET(BC_DrawParams, upcAutoHeight, 12, 16);
PELO32_ASSERT_OFFSET(BC_DrawParams, left, 16, 20);
PELO32_ASSERT_OFFSET(BC_DrawParams, top, 20, 24);
PELO32_ASSERT_OFFSET(BC_DrawParams, drawnWidth, 24, 28);
PELO32_ASSERT_OFFSET(BC_DrawParams, drawnHeight, 28, 32);
PELO32_ASSERT_OFFSET(BC_DrawParams, barWidth, 32, 36);
PELO32_ASSERT_OFFSET(BC_DrawParams, barHeight, 36, 40);
PELO32_ASSERT_OFFSET(BC_DrawParams, ratio, 40, 44);
PELO32_ASSERT_OFFSET(BC_DrawParams, checkDigit, 44, 48);
PELO32_ASSERT_OFFSET(BC_DrawParams, rotation, 48, 52);
PELO32_ASSERT_OFFSET(BC_DrawParams, magnification, 52, 56);
PELO32_ASSERT_OFFSET(BC_DrawParams, barColor, 56, 60);
PELO32_ASSERT_OFFSET(BC_DrawParams, backgroundColor, 60, 64);
PELO32_ASSERT_OFFSET(BC_DrawParams, caption, 64, 72);
PELO32_ASSERT_OFFSET(BC_DrawParams, fontFace, 68, 80);
PELO32_ASSERT_OFFSET(BC_DrawParams, fontSize, 72, 88);
PELO32_ASSERT_OFFSET(BC_DrawParams, fontStyle, 76, 92);
PELO32_ASSERT_OFFSET(BC_DrawParams, alignment, 80, 96);
PELO32_ASSERT_OFFSET(BC_DrawParams, captionColor, 84, 100);
static_assert(sizeof(BC_DrawParams) == (sizeof(void*) == 4 ? 88 : 104), "BC_DrawParams size");
PELO32_ASSERT_OFFSET(BC_PDF417Params, columns, 0, 0);
PELO32_ASSERT_OFFSET(BC_PDF417Params, rows, 4, 4);
PELO32_ASSERT_OFFSET(BC_PDF417Params, errorLevel, 8, 8);
PELO32_ASSERT_OFFSET(BC_PDF417Params, truncate, 12, 12);
PELO32_ASSERT_OFFSET(BC_PDF417Params, reserved, 16, 16);
static_assert(sizeof(BC_PDF417Params) == 20, "BC_PDF417Params size");
PELO32_ASSERT_OFFSET(BC_MaxiCodeParams, mode, 0, 0);
PELO32_ASSERT_OFFSET(BC_MaxiCodeParams, postalCode, 4, 8);
PELO32_ASSERT_OFFSET(BC_MaxiCodeParams, countryCode, 8, 16);
PELO32_ASSERT_OFFSET(BC_MaxiCodeParams, classOfService, 12, 24);
PELO32_ASSERT_OFFSET(BC_MaxiCodeParams, reserved, 16, 32);
static_assert(sizeof(BC_MaxiCodeParams) == (sizeof(void*) == 4 ? 20 : 40), "BC_MaxiCodeParams size");
static_assert(sizeof(BC_DataMatrixParams) == 4, "BC_DataMatrixParams size");
#undef PELO32_ASSERT_OFFSET
#endif

#endif /* PELO32_H */
