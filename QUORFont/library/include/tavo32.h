/*
 * tavo32.h - the font translation library (libtavo32.so, bound by callers as "TAVO32.DLL").
 *
 * Turns a bar code value into the byte string that prints as the bar code when set in the
 * toolkit's bar code fonts, names the font face to set it in, and gives the text of every error
 * code of the toolkit. Plain C functions with 32-bit integer and pointer arguments; results are
 * error codes (0 = success); output goes to caller-supplied buffers with their capacity, and
 * nothing is written on failure. Output strings are raw glyph bytes: they are not zero-terminated
 * and may hold any byte value. The library keeps no state between calls and is re-entrant.
 *
 * Bad arguments never crash the library:
 *  - a null value string gives TAVO_ERR_EMPTY_STRING (32541) from BC_FontTranslate;
 *  - a null output buffer or length pointer counts as a buffer with no room (32510, 32512 or 0,
 *    whichever the function gives for a buffer that is too small);
 *  - a negative buffer size counts as zero;
 *  - a null face-name prefix counts as an empty prefix.
 */
#ifndef QUOR_TAVO32_H
#define QUOR_TAVO32_H

#include <stdint.h>

#if defined(TAVO32_BUILDING)
#define TAVO32_API __attribute__((visibility("default")))
#else
#define TAVO32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Symbology codes, shared by every deliverable. 13 to 15 are drawn-only. */
enum {
    TAVO_SYM_CODE39 = 1, /* Code 39 full ASCII */
    TAVO_SYM_INTER2OF5 = 2,
    TAVO_SYM_CODABAR = 3,
    TAVO_SYM_MSI = 4,
    TAVO_SYM_CODE93 = 5,
    TAVO_SYM_UPCA = 6,
    TAVO_SYM_UPCE = 7,
    TAVO_SYM_POSTNET = 8,
    TAVO_SYM_EANJAN8 = 9,
    TAVO_SYM_EANJAN13 = 10,
    TAVO_SYM_CODE128 = 11,
    TAVO_SYM_CODE39STANDARD = 12,
    TAVO_SYM_PDF417 = 13,
    TAVO_SYM_MAXICODE = 14,
    TAVO_SYM_DATAMATRIX = 15
};

/* Resolution and caption codes: they select a font face only. */
enum { TAVO_RES_LOW = 0, TAVO_RES_MEDIUM = 1, TAVO_RES_HIGH = 2 };
enum { TAVO_CAP_NONE = 0, TAVO_CAP_BELOW = 1 };

/* Code 128 input bytes standing for the function characters and for NUL. */
enum {
    TAVO_C128_FNC1 = 185,
    TAVO_C128_FNC2 = 178,
    TAVO_C128_FNC3 = 179,
    TAVO_C128_FNC4 = 188,
    TAVO_C128_NUL = 199
};

/* Translates `value` (zero-terminated single-byte text) for `symbology`. On success writes the
 * font string to `output` (at most `outputSize` bytes, no terminator), its length to
 * `*outputLength`, and returns 0. On failure returns the error code and writes nothing. */
TAVO32_API int32_t BC_FontTranslate(int32_t symbology, const char* value, int32_t checkFlag, char* output,
                                    int32_t outputSize, int32_t* outputLength);

/* The text of any error code of the toolkit, without terminator; the bytes after it are left as
 * they were. Returns 0, or 32512 when the text did not fit (the buffer then holds as much of
 * "DLL logic error: error message too big" as fits). */
TAVO32_API int32_t BC_StrErr(int32_t code, char* buffer, int32_t bufferSize);

TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCA(void);      /* 32500 */
TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCE(void);      /* 32501 */
TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_8(void);  /* 32502 */
TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_13(void); /* 32503 */
TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_POSTNET(void);   /* 32504 */

/* The face name of the bar code font: `prefix` followed by the symbology's face for the
 * resolution and caption variant. The buffer must hold the name plus one byte, although no
 * terminator is written. Returns 0, 32511 (symbology or resolution unknown) or 32510 (no room). */
TAVO32_API int32_t BC_FontGetFaceName(const char* prefix, int32_t symbology, int32_t resolution,
                                      int32_t caption, char* buffer, int32_t bufferSize, int32_t* nameLength);

/* Whether `character` may appear in a value of `symbology`, and its display text (the character,
 * or a bracketed name, with " Alt nnn" when `withKeyCode` is non-zero and the text is a name).
 * Returns 1 and writes the text, or 0 and writes nothing. */
TAVO32_API int32_t BC_CharCheck(int32_t symbology, uint32_t character, int32_t withKeyCode, char* buffer,
                                int32_t bufferSize, int32_t* textLength);

/* The library's build number (9902110), and the first three fields of the file version of the
 * companion file "zubo32.dll" in the system directory, or 0 when it is absent or has no version.
 * The system directory is $QUOR_SYSTEM_DIR, else the folder fixed at build time. */
TAVO32_API int32_t BC_FontGetVer(void);
TAVO32_API int32_t TAVO_VersionMajor(void);
TAVO32_API int32_t TAVO_VersionMinor(void);
TAVO32_API int32_t TAVO_VersionRevision(void);

#ifdef __cplusplus
}
#endif

#endif /* QUOR_TAVO32_H */
