// The translation entry: encode the value, then hand the font string to the caller.
#include "Encoders.h"
#include "ErrorCodes.h"
#include "Exports.h"

#include "quor/Symbology.h"

#include "tavo32.h"

#include <new>

// The function validates the symbology and value, encodes into a local GlyphString, and copies the
// glyphs out only if they all fit.
extern "C" TAVO32_API int32_t BC_FontTranslate(int32_t symbology, const char* value, int32_t checkFlag,
                                               char* output, int32_t outputSize, int32_t* outputLength) {
    using namespace tavo;
    try {
        if (!quor::isFontRoad(symbology)) return err::BC_ERR_UNKNOWN_SYMBOLOGY;
        // A null value is refused here, but an empty string still reaches its encoder.
        if (value == nullptr) return err::BC_ERR_EMPTY_STRING;
        GlyphString result;
        if (const std::int32_t rc = encodeValue(symbology, std::string_view(value), checkFlag != 0, result);
            rc != 0)
            return rc;
        // The whole glyph string must fit in the output, with no extra byte required.
        if (outputLength == nullptr || roomOf(output, outputSize) < result.size())
            return err::BC_ERR_TOO_MANY_CHARACTERS;
        copyOut(result.view(), output);
        *outputLength = static_cast<int32_t>(result.size());
        return err::BC_OK;
    } catch (const std::bad_alloc&) {
        // Growth of the GlyphString and Code 93's heap buffer can throw bad_alloc, which is turned
        // into an error code here.
        return err::BC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        // Any other exception is stopped here and never crosses the C boundary.
        return err::BC_ERR_SOFTWARE_LOGIC;
    }
}
