/* quorgdi.h - the drawing surfaces of libquorgdi.so for C callers (and Python through ctypes).
 *
 * The drawing engine (pelo32.h) paints onto a surface given by a 32-bit handle. These functions make
 * such surfaces, read and write what was drawn, and release them. Plain C types only; no exception
 * and no Qt type crosses this boundary. Every function returns 0 or an error code:
 *
 *   QUORGDI_ERR_INVALID_ARGUMENT    380  "Invalid property value": a null pointer, a size or
 *                                         resolution out of range, an unknown format
 *   QUORGDI_ERR_FILE_ACCESS          75  "Path/File access error": the file cannot be written
 *   QUORGDI_ERR_PRINTER             482  "Printer error": the print job cannot start or end
 *   QUORGDI_ERR_PRINTER_INFORMATION 484  "Problem getting printer information": no such printer,
 *                                         or no default printer
 *   QUORGDI_ERR_TYPE_MISMATCH        13  "Type mismatch": the surface is of another kind
 *   QUORGDI_ERR_OVERFLOW              6  "Overflow": the caller's buffer is too small
 *   QUORGDI_ERR_INVALID_SURFACE   32515  the toolkit's code for an unknown or released surface (the
 *                                         engine returns the same code; BC_StrErr gives its text)
 *
 * quorgdi_last_error() gives the description of the calling thread's last failure with its reason
 * ("Path/File access error: out/x.svg: No such file or directory").
 *
 * Measure, then draw. The engine reports the drawn size (drawnWidth, drawnHeight, in mils) of every
 * symbol it draws, also on a memory surface of size 0 x 0, where nothing lands. So:
 *   1. quorgdi_create_memory(0, 0, dpi, dpi, &probe); BC_DrawBarCode(probe, &params);
 *   2. make the real surface from params.drawnWidth x params.drawnHeight (pixels = mils * dpi / 1000,
 *      rounded, for a memory surface; the mils as they are for a file surface);
 *   3. draw again with left = top = 0, then write or close the surface, and release both.
 *
 * Threads: handles are valid in every thread; one surface is used from one thread at a time. Surfaces
 * draw text through Qt: a process without a Qt application gets one on the offscreen platform. */
#ifndef QUORGDI_H
#define QUORGDI_H

#include <stddef.h>
#include <stdint.h>

#if defined(QUOR_GDI_BUILDING)
#define QUORGDI_API __attribute__((visibility("default")))
#else
#define QUORGDI_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define QUORGDI_OK 0
#define QUORGDI_ERR_OVERFLOW 6
#define QUORGDI_ERR_TYPE_MISMATCH 13
#define QUORGDI_ERR_FILE_ACCESS 75
#define QUORGDI_ERR_INVALID_ARGUMENT 380
#define QUORGDI_ERR_PRINTER 482
#define QUORGDI_ERR_PRINTER_INFORMATION 484
#define QUORGDI_ERR_INVALID_SURFACE 32515

/* File formats. */
#define QUORGDI_FORMAT_PNG 1
#define QUORGDI_FORMAT_BMP 2 /* the drawn control's bitmap file: 1 bit black/white or 4 bits, 16 colours */
#define QUORGDI_FORMAT_EMF 3
#define QUORGDI_FORMAT_SVG 4
#define QUORGDI_FORMAT_PDF 5

/* The format of a name ("svg", any case) or of a file name's extension ("label.pdf"); 380 for
 * neither. */
QUORGDI_API int32_t quorgdi_format(const char* nameOrPath, int32_t* format);

/* A memory surface with a white bitmap of width x height pixels (each 0 to 32767, at most 2^27
 * pixels; 0 x 0 makes a surface without a bitmap, to measure on) at dpiX x dpiY (1 to 100000). */
QUORGDI_API int32_t quorgdi_create_memory(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY,
                                          int32_t* surface);

/* A vector surface (QUORGDI_FORMAT_EMF, _SVG or _PDF) that writes `path` on quorgdi_close(): one page
 * of widthMils x heightMils (1/1000 inch) at `dpi` dots per inch. The file is checked and a temporary
 * created at once (75 with the reason when it cannot be written); it is replaced whole on close. */
QUORGDI_API int32_t quorgdi_create_file(int32_t format, const char* path, int32_t dpi, float widthMils,
                                        float heightMils, int32_t* surface);

/* A print job on the CUPS queue `printer` (NULL or "" for the default printer), at `dpi` (0: the
 * printer's resolution), with the job name `document` (may be NULL). The origin is the top left of
 * the printable area. The page is printed on quorgdi_close(). */
QUORGDI_API int32_t quorgdi_create_printer(const char* printer, int32_t dpi, const char* document,
                                           int32_t* surface);

/* Size in pixels (0 x 0 for all but memory surfaces with a bitmap) and resolution of a surface.
 * Any output pointer may be NULL. */
QUORGDI_API int32_t quorgdi_surface_info(int32_t surface, int32_t* width, int32_t* height, int32_t* dpiX,
                                         int32_t* dpiY);

/* A memory surface's pixels: rows top first, each `width * 4` bytes in the order blue, green, red,
 * 0xFF (so `stride` = width * 4, `size` at least stride * height). 6 when `size` is too small,
 * 13 for a surface that is not a memory surface with a bitmap. */
QUORGDI_API int32_t quorgdi_read_pixels(int32_t surface, uint8_t* buffer, size_t size);

/* Writes a memory surface's bitmap as PNG (with its resolution) or BMP. For BMP the three colours
 * (0x00BBGGRR) of the symbol choose the palette, as the drawn control's bitmap files do. The file is
 * replaced whole or not at all. */
QUORGDI_API int32_t quorgdi_write_image(int32_t surface, int32_t format, const char* path, int32_t barColor,
                                        int32_t backgroundColor, int32_t captionColor);

/* Finishes a file surface (writes its file) or a printer surface (sends the job), then releases the
 * handle, also when finishing fails. For a memory surface the same as quorgdi_release. */
QUORGDI_API int32_t quorgdi_close(int32_t surface);

/* Releases a surface without finishing it: a file surface leaves any existing file untouched. A
 * printer surface still prints what was drawn on it, as a program's printer does when it ends. */
QUORGDI_API int32_t quorgdi_release(int32_t surface);

/* The calling thread's last failure as text, NUL-terminated and cut short to fit `size` bytes;
 * `*length` (may be NULL) gets its full length. Empty when the last call succeeded. */
QUORGDI_API int32_t quorgdi_last_error(char* buffer, int32_t size, int32_t* length);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QUORGDI_H */
