// The toolkit's errors, in one table: code, the callers' constant name, and the catalogue text (two
// literals joined with nothing between them). The library's catalogue (BC_StrErr), the callers'
// constants (quor/BC_Errors.h) and the C constants are all generated from this list.
#pragma once

// The second literal of the range errors, 32516 to 32522, so these seven catalogue texts share
// this one wording, and changing it changes all of them. QUOR_ERROR_LIST joins each entry's first
// and second literal with nothing between them. The second literal is "" for entries whose text is
// complete in the first. The codes and constant names in the list are unaffected by this text, so
// the constants in quor/BC_Errors.h stay the same when it changes.
#define QUOR_CHECK_RANGE "Check documentation for valid range."

// clang-format off
#define QUOR_ERROR_LIST(X) \
    X(32500, BC_ERR_INCOMPLETE_UPCA, "Incomplete number of UPC-A characters, must be 11, 13 (2 Digit supplement) or 16 (5 Digit supplement) digits.", "") \
    X(32501, BC_ERR_INCOMPLETE_UPCE, "Incomplete number of UPC-E characters, must be 6, 8 (2 Digit supplement) or 11 (5 Digit supplement) digits.", "") \
    X(32502, BC_ERR_INCOMPLETE_EANJAN_8, "Incomplete number of EAN/JAN characters, must be 7, 9 (2 Digit supplement) or 12 (5 Digit supplement) digits.", "") \
    X(32503, BC_ERR_INCOMPLETE_EANJAN_13, "Incomplete number of EAN/JAN characters, must be 12, 14 (2 Digit supplement) or 17 (5 Digit supplement) digits.", "") \
    X(32504, BC_ERR_INCOMPLETE_POSTNET, "Incomplete number of PostNet characters, must be 5, 9 (Zip+4) or 11 (Zip+4+DP) digits.", "") \
    X(32505, BC_ERR_ILLEGAL_CHARACTER, "Illegal character for this symbology.", "") \
    X(32506, BC_ERR_CHARACTER_NOT_ASCII, "Illegal character for this symbology.  Character must be in ASCII range 0...127.", "") \
    X(32507, BC_ERR_CHARACTER_NOT_NUMERIC, "Illegal character for this symbology.  Character must be numeric.", "") \
    X(32508, BC_ERR_FIRST_DIGIT_NOT_ZERO, "Illegal character for this symbology.  First digit must be a '0'.", "") \
    X(32509, BC_ERR_UPCE_ZERO_PLACEMENT, "Missing a required placement of one or more zeros for UPC-E.", "") \
    X(32510, BC_ERR_TOO_MANY_CHARACTERS, "Too many characters for this symbology.", "") \
    X(32511, BC_ERR_UNKNOWN_SYMBOLOGY, "Software Logic error, unknown symbology type.", "") \
    X(32512, BC_ERR_STRING_TOO_LONG_FOR_BUFFER, "Returned string too long for given buffer.", "") \
    X(32513, BC_ERR_SOFTWARE_LOGIC, "Software Logic error, contact manufacturer.", "") \
    X(32514, BC_ERR_INVALID_SYMBOL, "Bar code value does not translate into a valid symbol ", "for the current symbology.") \
    X(32515, BC_ERR_INVALID_DC, "Invalid device context specified.", "") \
    X(32516, BC_ERR_INVALID_SYMBOLOGY, "Invalid bar code symbology specified.", QUOR_CHECK_RANGE) \
    X(32517, BC_ERR_INVALID_RATIO, "Invalid bar code ratio specified.", QUOR_CHECK_RANGE) \
    X(32518, BC_ERR_INVALID_ROTATION, "Invalid rotation specified.", QUOR_CHECK_RANGE) \
    X(32519, BC_ERR_INVALID_MAGNIFICATION, "Invalid magnification specified.", QUOR_CHECK_RANGE) \
    X(32520, BC_ERR_INVALID_UNITS, "Invalid units specified.", QUOR_CHECK_RANGE) \
    X(32521, BC_ERR_INVALID_BAR_WIDTH, "Invalid bar width specified.", QUOR_CHECK_RANGE) \
    X(32522, BC_ERR_INVALID_BAR_HEIGHT, "Invalid bar height specified.", QUOR_CHECK_RANGE) \
    X(32523, BC_ERR_CREATE_FONT, "An error occurred while attempting to create the ", "specified font.") \
    X(32524, BC_ERR_SELECT_FONT, "An error occurred while attempting to select the ", "specified font.") \
    X(32525, BC_ERR_DRAW_CAPTION, "An error occurred while attempting to draw the caption text.", "") \
    X(32526, BC_ERR_UNEXPECTED_OUTPUT_CHARACTER, "Software Logic error, unexpected character encountered in translation output string.", "") \
    X(32529, BC_ERR_OUT_OF_MEMORY, "Out of Memory.", "") \
    X(32530, BC_ERR_DLL_NOT_LOADED, "A required DLL could not be loaded.", "") \
    X(32531, BC_ERR_PDF417_CAPACITY, "The specified data will not fit in a PDF417 symbol.", "") \
    X(32532, BC_ERR_PDF417_EDAC, "Error generating EDAC for a PDF417 symbol.", "") \
    X(32533, BC_ERR_PDF417_CODEWORDS, "Error generating data codewords for a PDF417 symbol.", "") \
    X(32534, BC_ERR_MAXICODE_SYMBOL_CHARACTER, "Error generating symbol character for a Maxicode symbol.", "") \
    X(32535, BC_ERR_MAXICODE_CAPACITY, "The data characters would not fit in the symbol. ", "") \
    X(32536, BC_ERR_MAXICODE_MODE, "Error setting the Maxicode mode. Range is 2 through 6.", "") \
    X(32537, BC_ERR_MAXICODE_MESSAGES, "Error generating the primary and secondary messages.", "") \
    X(32538, BC_ERR_MAXICODE_BULLSEYE, "Error drawing the MaxiCode center bullseye pattern.", "") \
    X(32539, BC_ERR_MAXICODE_MODULES, "Error drawing the MaxiCode modules.", "") \
    X(32540, BC_ERR_2D_NOT_SUPPORTED, "Two-dimensional symbologies are not supported in this version.", "") \
    X(32541, BC_ERR_EMPTY_STRING, "String length of zero.", "") \
    X(32542, BC_ERR_OPEN_CLIPBOARD, "OpenClipboard() failed.", "") \
    X(32543, BC_ERR_EMPTY_CLIPBOARD, "EmptyClipboard() failed.", "") \
    X(32544, BC_ERR_REGISTER_CLIPBOARD_FORMAT, "RegisterClipboardFormat() failed.", "") \
    X(32545, BC_ERR_SET_CLIPBOARD_DATA, "SetClipboardData() failed.", "") \
    X(32546, BC_ERR_DATAMATRIX_EDAC, "Error generating EDAC for Data Matrix. Contact Manufacturer.", "") \
    X(32547, BC_ERR_DATAMATRIX_DRAW_MODULES, "Error drawing the Data Matrix data modules. Contact manufacturer.", "") \
    X(32548, BC_ERR_DATAMATRIX_FINDER, "Error placing the Data Matrix finder pattern. Contact manufacturer.", "") \
    X(32549, BC_ERR_DATAMATRIX_PLACE_MODULES, "Error placing the Data Matrix data modules. Contact manufacturer.", "") \
    X(32550, BC_ERR_DATAMATRIX_ENCODATION, "Error determining the encodation mode for the Data Matrix symbol. Contact manufacturer.", "") \
    X(32551, BC_ERR_DATAMATRIX_X12, "Error encoding the data in X12 encodation mode for the Data Matrix symbol. Contact manufacturer.", "") \
    X(32552, BC_ERR_DATAMATRIX_EDIFACT, "Error encoding the data in EDIFACT encodation mode for the Data Matrix symbol. Contact manufacturer.", "") \
    X(32553, BC_ERR_DATAMATRIX_C40_TEXT, "Error encoding the data in C40 or Text encodation mode for the Data Matrix symbol. Contact manufacturer.", "") \
    X(32554, BC_ERR_DATAMATRIX_ENCODE, "Error encoding the data for the Data Matrix symbol. Contact manufacturer.", "") \
    X(32555, BC_ERR_DATAMATRIX_SIZE, "Error determining the symbol size for the Data Matrix symbol. Decrease the length of the input data.", "")
// clang-format on
