// The translation entry: dispatch on the symbology, then hand the font string to the caller.
#include "Encoders.h"
#include "ErrorCodes.h"
#include "Exports.h"

#include "tavo32.h"

#include <new>

namespace tavo {
namespace {

std::int32_t encode(std::int32_t symbology, std::string_view value, bool check, GlyphString& out) {
    const EncodeOptions options{check, true, true};
    switch (symbology) {
    case TAVO_SYM_CODE39: return encodeCode39(value, Code39Form::FullAscii, options, out);
    case TAVO_SYM_CODE39STANDARD: return encodeCode39(value, Code39Form::Standard, options, out);
    case TAVO_SYM_INTER2OF5: return encodeInterleaved2of5(value, options, out);
    case TAVO_SYM_CODABAR: return encodeCodabar(value, options, out);
    case TAVO_SYM_MSI: return encodeMsi(value, options, out);
    case TAVO_SYM_CODE93: return encodeCode93(value, options, out);
    case TAVO_SYM_UPCA: return encodeUpcEan(value, UpcEanKind::UpcA, options, out);
    case TAVO_SYM_UPCE: return encodeUpcEan(value, UpcEanKind::UpcE, options, out);
    case TAVO_SYM_EANJAN8: return encodeUpcEan(value, UpcEanKind::Ean8, options, out);
    case TAVO_SYM_EANJAN13: return encodeUpcEan(value, UpcEanKind::Ean13, options, out);
    case TAVO_SYM_POSTNET: return encodePostNet(value, out);
    case TAVO_SYM_CODE128: return encodeCode128(value, out);
    default: return err::kUnknownSymbology;
    }
}

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_FontTranslate(int32_t symbology, const char* value, int32_t checkFlag,
                                               char* output, int32_t outputSize, int32_t* outputLength) {
    using namespace tavo;
    try {
        if (symbology < 1 || symbology > 12) return err::kUnknownSymbology;
        if (value == nullptr) return err::kEmptyString;
        GlyphString result;
        if (const std::int32_t rc = encode(symbology, std::string_view(value), checkFlag != 0, result); rc != 0)
            return rc;
        if (outputLength == nullptr || roomOf(output, outputSize) < result.size()) return err::kTooManyCharacters;
        copyOut(result.view(), output);
        *outputLength = static_cast<int32_t>(result.size());
        return err::kOk;
    } catch (const std::bad_alloc&) {
        return 32529; // "Out of Memory."
    } catch (...) {
        return err::kSoftwareLogic;
    }
}
