/*
 * Implements the four drawing entries by forwarding each call to a function looked up by name in
 * the engine library, and builds the default record and the per-symbology dispatch on top of them.
 * `library()` holds one library object that all four entry lookups share. Each `<name>Entry()`
 * keeps its own function-local static, so a lookup is built on that entry's first call and reused
 * afterwards. `drawBySymbology` fills in the extra record a symbology needs and then calls the
 * matching entry.
 */
#include "quor/PeloDraw_API.h"

#include "quor/LazyLibrary.h"

namespace quor::pelodraw_api {
namespace {

// A function-local static, so the library object is built on first use and every entry lookup
// below refers to the same one.
LazyLibrary& library() {
    static LazyLibrary pelo32(kLibraryFile);
    return pelo32;
}

// Defines `<name>Entry()` around a static lookup keyed by the stringized name, so each name passed
// to the macro must equal the symbol the library exports.
#define QUOR_PELO_ENTRY(name, Signature)                                                                     \
    LazyFunction<Signature>& name##Entry() {                                                                 \
        static LazyFunction<Signature> entry(library(), #name);                                              \
        return entry;                                                                                        \
    }

QUOR_PELO_ENTRY(BC_DrawBarCode, std::int32_t(std::int32_t, BC_DrawParams*))
QUOR_PELO_ENTRY(BC_DrawPDF417, std::int32_t(std::int32_t, BC_DrawParams*, BC_PDF417Params*))
QUOR_PELO_ENTRY(BC_DrawMaxiCode, std::int32_t(std::int32_t, BC_DrawParams*, BC_MaxiCodeParams*))
QUOR_PELO_ENTRY(BC_DrawDataMatrix, std::int32_t(std::int32_t, BC_DrawParams*, BC_DataMatrixParams*))

#undef QUOR_PELO_ENTRY

} // namespace

std::int32_t BC_DrawBarCode(std::int32_t surface, BC_DrawParams* params) {
    return BC_DrawBarCodeEntry()(surface, params);
}
std::int32_t BC_DrawPDF417(std::int32_t surface, BC_DrawParams* params, BC_PDF417Params* pdf417) {
    return BC_DrawPDF417Entry()(surface, params, pdf417);
}
std::int32_t BC_DrawMaxiCode(std::int32_t surface, BC_DrawParams* params, BC_MaxiCodeParams* maxiCode) {
    return BC_DrawMaxiCodeEntry()(surface, params, maxiCode);
}
std::int32_t BC_DrawDataMatrix(std::int32_t surface, BC_DrawParams* params, BC_DataMatrixParams* dataMatrix) {
    return BC_DrawDataMatrixEntry()(surface, params, dataMatrix);
}

// `p{}` zeroes the fields not set here: position, drawn size and font style bits. `ratio` 25 is
// 2.5 because the record holds the ratio times ten, and `barHeight` 500 mils is half an inch.
BC_DrawParams defaultParams() {
    BC_DrawParams p{};
    p.value = "123";
    p.symbology = PELO32_SYM_CODE39;
    p.units = PELO32_UNITS_MILS;
    p.upcAutoHeight = 0.0f;
    p.barWidth = 22.0f;
    p.barHeight = 500.0f;
    p.ratio = 25;
    p.checkDigit = 0;
    p.rotation = PELO32_ROTATE_0;
    p.magnification = PELO32_MAGNIFICATION_ACTUAL;
    p.barColor = 0;
    p.backgroundColor = 0xFFFFFF;
    p.caption = "123";
    p.fontFace = "QUOR OCR B";
    p.fontSize = 12;
    p.fontStyle = 0;
    p.alignment = PELO32_ALIGN_BELOW_CENTER;
    p.captionColor = 0;
    return p;
}

// Each default record is a local inside its case block, so the pointer passed to the entry stays
// valid for the whole call.
std::int32_t drawBySymbology(std::int32_t surface, BC_DrawParams& params, BC_PDF417Params* pdf417,
                             BC_MaxiCodeParams* maxiCode) {
    switch (params.symbology) {
    case PELO32_SYM_PDF417: {
        // Columns 0 and rows 0 mean automatic, error level -1 means automatic, and `truncate`,
        // padding and reserved are all zero.
        BC_PDF417Params automatic{0, 0, -1, 0, 0, 0};
        return pelodraw_api::BC_DrawPDF417(surface, &params, pdf417 ? pdf417 : &automatic);
    }
    case PELO32_SYM_MAXICODE: {
        // Mode 4 takes no primary message, so empty postal, country and service strings are enough
        // here.
        BC_MaxiCodeParams mode4{4, "", "", "", 0};
        return pelodraw_api::BC_DrawMaxiCode(surface, &params, maxiCode ? maxiCode : &mode4);
    }
    case PELO32_SYM_DATAMATRIX: {
        // Data Matrix always gets the zero record because this function has no parameter for a
        // caller's own.
        BC_DataMatrixParams dm{0};
        return pelodraw_api::BC_DrawDataMatrix(surface, &params, &dm);
    }
    default:
        return pelodraw_api::BC_DrawBarCode(surface, &params);
    }
}

} // namespace quor::pelodraw_api
