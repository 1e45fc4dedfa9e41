// Compiled for a 32-bit target only (no code is generated): the records must have the toolkit's
// documented 32-bit layout there, which the header's own assertions check offset by offset.
#include "pelo32.h"

static_assert(sizeof(void*) == 4, "compile this for a 32-bit target");
static_assert(sizeof(BC_DrawParams) == 88, "BC_DrawParams is 88 bytes");
static_assert(sizeof(BC_PDF417Params) == 20, "BC_PDF417Params is 20 bytes");
static_assert(sizeof(BC_MaxiCodeParams) == 20, "BC_MaxiCodeParams is 20 bytes");
static_assert(sizeof(BC_DataMatrixParams) == 4, "BC_DataMatrixParams is 4 bytes");
