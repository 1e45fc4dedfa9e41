// The dispatch from a symbology code to its encoder, shared by the translation entry and by the
// drawing engine, which validates every value of the font symbologies through it.
#include "Encoders.h"
#include "ErrorCodes.h"

#include "quor/Symbology.h"

#include "tavo32.h"

namespace tavo {

using quor::Symbology;

// The public header's numbering is the table's.
#define TAVO_CHECK_CODE(name, id) static_assert(name == quor::codeOf(Symbology::id));
TAVO_CHECK_CODE(TAVO_SYM_CODE39, Code39)
TAVO_CHECK_CODE(TAVO_SYM_INTER2OF5, Inter2of5)
TAVO_CHECK_CODE(TAVO_SYM_CODABAR, Codabar)
TAVO_CHECK_CODE(TAVO_SYM_MSI, MSI)
TAVO_CHECK_CODE(TAVO_SYM_CODE93, Code93)
TAVO_CHECK_CODE(TAVO_SYM_UPCA, UPCA)
TAVO_CHECK_CODE(TAVO_SYM_UPCE, UPCE)
TAVO_CHECK_CODE(TAVO_SYM_POSTNET, PostNet)
TAVO_CHECK_CODE(TAVO_SYM_EANJAN8, EanJan8)
TAVO_CHECK_CODE(TAVO_SYM_EANJAN13, EanJan13)
TAVO_CHECK_CODE(TAVO_SYM_CODE128, Code128)
TAVO_CHECK_CODE(TAVO_SYM_CODE39STANDARD, Code39Standard)
TAVO_CHECK_CODE(TAVO_SYM_PDF417, PDF417)
TAVO_CHECK_CODE(TAVO_SYM_MAXICODE, MaxiCode)
TAVO_CHECK_CODE(TAVO_SYM_DATAMATRIX, DataMatrix)
#undef TAVO_CHECK_CODE

std::int32_t encodeValue(std::int32_t symbology, std::string_view value, bool check, GlyphString& out) {
    // Codes that quor::isFontRoad rejects are refused before the value is cast to Symbology for
    // the switch below.
    if (!quor::isFontRoad(symbology)) return err::BC_ERR_UNKNOWN_SYMBOLOGY;
    // EncodeOptions is aggregate-initialised in the order check, emitStart, emitStop. The caller's
    // flag chooses only the optional check character, and every symbol built here has its start
    // and stop characters.
    const EncodeOptions options{check, true, true};
    switch (static_cast<Symbology>(symbology)) {
    // Both Code 39 symbologies share one encoder. Code39 selects the full-ASCII form, which
    // accepts any byte below 128. Code39Standard accepts only the native symbol characters.
    case Symbology::Code39:
        return encodeCode39(value, Code39Form::FullAscii, options, out);
    case Symbology::Code39Standard:
        return encodeCode39(value, Code39Form::Standard, options, out);
    case Symbology::Inter2of5:
        return encodeInterleaved2of5(value, options, out);
    case Symbology::Codabar:
        return encodeCodabar(value, options, out);
    case Symbology::MSI:
        return encodeMsi(value, options, out);
    case Symbology::Code93:
        return encodeCode93(value, options, out);
    case Symbology::UPCA:
        return encodeUpcEan(value, UpcEanKind::UpcA, options, out);
    case Symbology::UPCE:
        return encodeUpcEan(value, UpcEanKind::UpcE, options, out);
    case Symbology::EanJan8:
        return encodeUpcEan(value, UpcEanKind::Ean8, options, out);
    case Symbology::EanJan13:
        return encodeUpcEan(value, UpcEanKind::Ean13, options, out);
    // PostNet and Code128 take no EncodeOptions, so the caller's check flag has no effect on them.
    case Symbology::PostNet:
        return encodePostNet(value, out);
    case Symbology::Code128:
        return encodeCode128(value, out);
    // A code that passes isFontRoad but has no case here is still reported as an unknown
    // symbology. It never yields an empty glyph string.
    default:
        return err::BC_ERR_UNKNOWN_SYMBOLOGY;
    }
}

} // namespace tavo
