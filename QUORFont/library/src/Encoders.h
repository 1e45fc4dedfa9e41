// The symbology encoders behind the translation entry. Each validates the value, adds the check
// characters its symbology needs and appends one glyph byte per font glyph to `out`. Each returns 0
// or the first error code it meets; on error `out` holds a partial string that nobody sees.
#pragma once

#include "GlyphString.h"

#include <cstdint>
#include <string_view>

namespace tavo {

struct EncodeOptions {
    bool check = false;     // the symbology's optional check character (meaning varies)
    bool emitStart = true;  // start character, where the symbology has a separate one
    bool emitStop = true;   // stop character, likewise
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

} // namespace tavo
