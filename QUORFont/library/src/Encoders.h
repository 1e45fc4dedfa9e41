// The symbology encoders behind the translation entry. Each validates the value, adds the check
// characters its symbology needs and appends one glyph byte per font glyph to `out`. Each returns 0
// or the first error code it meets; on error `out` holds a partial string that nobody sees.
#pragma once

#include "GlyphString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

struct EncodeOptions {
    bool check = false;    // the symbology's optional check character (meaning varies)
    bool emitStart = true; // start character, where the symbology has a separate one
    bool emitStop = true;  // stop character, likewise
};

enum class Code39Form { FullAscii, Standard };
enum class UpcEanKind { UpcA, UpcE, Ean8, Ean13 };

std::int32_t encodeCode39(std::string_view value, Code39Form form, EncodeOptions options, GlyphString& out);
std::int32_t encodeCode128(std::string_view value, GlyphString& out);
std::int32_t encodeUpcEan(std::string_view value, UpcEanKind kind, EncodeOptions options, GlyphString& out);
std::int32_t encodeInterleaved2of5(std::string_view value, EncodeOptions options, GlyphString& out);
std::int32_t encodeCodabar(std::string_view value, EncodeOptions options, GlyphString& out);
std::int32_t encodeMsi(std::string_view value, EncodeOptions options, GlyphString& out);
std::int32_t encodeCode93(std::string_view value, EncodeOptions options, GlyphString& out);
std::int32_t encodePostNet(std::string_view value, GlyphString& out);

// Any font symbology by its code (quor/Symbology.h): the translation entry's dispatch.
std::int32_t encodeValue(std::int32_t symbology, std::string_view value, bool check, GlyphString& out);

// Rules of single symbologies that the drawing engine applies too when it hands a checked value
// to its own encoder.

// Codabar's start and stop letters: taken from the value when it has them (any case), else A as
// the start and a as the stop. The data characters are value[from, to).
struct CodabarFrame {
    char start;
    std::size_t from, to;
    char stop;
};
CodabarFrame codabarFrame(std::string_view value);

// How many digits a UPC/EAN value has before its 2- or 5-digit add-on.
std::size_t upcEanMainDigits(UpcEanKind kind);

// The six UPC-E digits re-derived by canonical zero suppression of their UPC-A expansion;
// BC_ERR_UPCE_ZERO_PLACEMENT when a required zero is missing. `six` holds six digits.
std::int32_t canonicalUpcE(std::string_view six, std::string& canonical);

} // namespace tavo
