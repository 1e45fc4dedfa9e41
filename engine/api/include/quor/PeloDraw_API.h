// The drawing engine as its callers see it: the four entries declared against "PELO32.DLL" and bound
// on the first call, with the engine's parameter records (pelo32.h). A missing library or entry raises
// quor::RuntimeError (53 or 453) from that call; the caller reports it through its own error path.
#pragma once

#include "pelo32.h"

#include <cstdint>

namespace quor::pelodraw_api {

inline constexpr const char* kLibraryFile = "PELO32.DLL";

std::int32_t BC_DrawBarCode(std::int32_t surface, BC_DrawParams* params);
std::int32_t BC_DrawPDF417(std::int32_t surface, BC_DrawParams* params, BC_PDF417Params* pdf417);
std::int32_t BC_DrawMaxiCode(std::int32_t surface, BC_DrawParams* params, BC_MaxiCodeParams* maxiCode);
std::int32_t BC_DrawDataMatrix(std::int32_t surface, BC_DrawParams* params, BC_DataMatrixParams* dataMatrix);

// The record of a new drawn control ("123" in Code 39 with the caption centred below, 22-mil narrow
// bars, half-inch bars, ratio 2.5, black on white, "QUOR OCR B" 12 points), with the constant words
// set; the strings stay owned by the caller.
BC_DrawParams defaultParams();

// Calls the entry that serves the record's symbology (13 PDF417, 14 MaxiCode, 15 Data Matrix, any
// other value BC_DrawBarCode) with the given extra record, or without one automatic PDF417 options,
// MaxiCode mode 4 and the zero Data Matrix word.
std::int32_t drawBySymbology(std::int32_t surface, BC_DrawParams& params, BC_PDF417Params* pdf417 = nullptr,
                             BC_MaxiCodeParams* maxiCode = nullptr);

} // namespace quor::pelodraw_api
