// The toolkit's error codes: one numbering for the translation library, the controls and the
// drawing engine. The texts live in the translation library (BC_StrErr).
#pragma once

#include <cstdint>

namespace quor::bc_errors {

// Zero means success. Every error code below lies between 32500 and 32555, so each fits the
// control's 16-bit ErrNum (at most 32767) and differs from success by a plain test against zero.
inline constexpr std::int32_t BC_OK = 0;
// Codes 32500 to 32504 report an incomplete value, one code per symbology: UPC-A, UPC-E,
// EAN/JAN-8, EAN/JAN-13 and PostNet.
inline constexpr std::int32_t BC_ERR_INCOMPLETE_UPCA = 32500;
inline constexpr std::int32_t BC_ERR_INCOMPLETE_UPCE = 32501;
inline constexpr std::int32_t BC_ERR_INCOMPLETE_EANJAN_8 = 32502;
inline constexpr std::int32_t BC_ERR_INCOMPLETE_EANJAN_13 = 32503;
inline constexpr std::int32_t BC_ERR_INCOMPLETE_POSTNET = 32504;
// Codes 32505 to 32510 concern the characters of the value itself: which characters are allowed,
// where zeros and digits may stand, and how many there are.
inline constexpr std::int32_t BC_ERR_ILLEGAL_CHARACTER = 32505;
inline constexpr std::int32_t BC_ERR_CHARACTER_NOT_ASCII = 32506;
inline constexpr std::int32_t BC_ERR_CHARACTER_NOT_NUMERIC = 32507;
inline constexpr std::int32_t BC_ERR_FIRST_DIGIT_NOT_ZERO = 32508;
inline constexpr std::int32_t BC_ERR_UPCE_ZERO_PLACEMENT = 32509;
inline constexpr std::int32_t BC_ERR_TOO_MANY_CHARACTERS = 32510;
inline constexpr std::int32_t BC_ERR_UNKNOWN_SYMBOLOGY = 32511;
inline constexpr std::int32_t BC_ERR_STRING_TOO_LONG_FOR_BUFFER = 32512;
inline constexpr std::int32_t BC_ERR_SOFTWARE_LOGIC = 32513;
// Codes 32514 to 32522 each name one drawing parameter whose value was refused.
inline constexpr std::int32_t BC_ERR_INVALID_SYMBOL = 32514;
inline constexpr std::int32_t BC_ERR_INVALID_DC = 32515;
inline constexpr std::int32_t BC_ERR_INVALID_SYMBOLOGY = 32516;
inline constexpr std::int32_t BC_ERR_INVALID_RATIO = 32517;
inline constexpr std::int32_t BC_ERR_INVALID_ROTATION = 32518;
inline constexpr std::int32_t BC_ERR_INVALID_MAGNIFICATION = 32519;
inline constexpr std::int32_t BC_ERR_INVALID_UNITS = 32520;
inline constexpr std::int32_t BC_ERR_INVALID_BAR_WIDTH = 32521;
inline constexpr std::int32_t BC_ERR_INVALID_BAR_HEIGHT = 32522;
// Codes 32523 to 32526 cover the font and caption steps of drawing.
inline constexpr std::int32_t BC_ERR_CREATE_FONT = 32523;
inline constexpr std::int32_t BC_ERR_SELECT_FONT = 32524;
inline constexpr std::int32_t BC_ERR_DRAW_CAPTION = 32525;
inline constexpr std::int32_t BC_ERR_UNEXPECTED_OUTPUT_CHARACTER = 32526;
// The numbering skips 32527 and 32528, so code that walks these values must not assume they run
// without gaps.
inline constexpr std::int32_t BC_ERR_OUT_OF_MEMORY = 32529;
inline constexpr std::int32_t BC_ERR_DLL_NOT_LOADED = 32530;
// The two-dimensional codes follow: PDF417 from 32531, MaxiCode from 32534 to 32539, and 32540
// when 2D output is not supported.
inline constexpr std::int32_t BC_ERR_PDF417_CAPACITY = 32531;
inline constexpr std::int32_t BC_ERR_PDF417_EDAC = 32532;
inline constexpr std::int32_t BC_ERR_PDF417_CODEWORDS = 32533;
inline constexpr std::int32_t BC_ERR_MAXICODE_SYMBOL_CHARACTER = 32534;
inline constexpr std::int32_t BC_ERR_MAXICODE_CAPACITY = 32535;
inline constexpr std::int32_t BC_ERR_MAXICODE_MODE = 32536;
inline constexpr std::int32_t BC_ERR_MAXICODE_MESSAGES = 32537;
inline constexpr std::int32_t BC_ERR_MAXICODE_BULLSEYE = 32538;
inline constexpr std::int32_t BC_ERR_MAXICODE_MODULES = 32539;
inline constexpr std::int32_t BC_ERR_2D_NOT_SUPPORTED = 32540;
inline constexpr std::int32_t BC_ERR_EMPTY_STRING = 32541;
// Clipboard failures take 32542 to 32545.
inline constexpr std::int32_t BC_ERR_OPEN_CLIPBOARD = 32542;
inline constexpr std::int32_t BC_ERR_EMPTY_CLIPBOARD = 32543;
inline constexpr std::int32_t BC_ERR_REGISTER_CLIPBOARD_FORMAT = 32544;
inline constexpr std::int32_t BC_ERR_SET_CLIPBOARD_DATA = 32545;
// Data Matrix codes end the range at 32555, the highest value in use, so a new code keeps the
// numbering unique only with a value above it or in the skipped pair.
inline constexpr std::int32_t BC_ERR_DATAMATRIX_EDAC = 32546;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_DRAW_MODULES = 32547;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_FINDER = 32548;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_PLACE_MODULES = 32549;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_ENCODATION = 32550;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_X12 = 32551;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_EDIFACT = 32552;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_C40_TEXT = 32553;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_ENCODE = 32554;
inline constexpr std::int32_t BC_ERR_DATAMATRIX_SIZE = 32555;

} // namespace quor::bc_errors
