/*
 * Carries font strings, whose bytes select glyphs, as text in which each byte b becomes one code
 * point in a 256-wide block. The UTF-32 routines go through fontTextCodePoint and kFontTextBase,
 * while the UTF-8 ones write and accept the three-byte form of U+F000 + b directly. The reverse
 * routines reject the whole text on any character outside the block, and empty input gives an
 * empty string.
 */
#include "quor/FontText.h"

namespace quor {

std::u32string fontStringToUtf32(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        out.push_back(fontTextCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string fontStringToUtf8(std::string_view bytes) {
    std::string out;
    // Every byte becomes exactly three UTF-8 bytes; for example 0x41 becomes EF 81 81.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back('\xEF'); // U+F000 + b: 1110'1111 10'0000bb 10'bbbbbb
        out.push_back(static_cast<char>(0x80 | (b >> 6)));
        out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
    return out;
}

std::optional<std::string> fontStringFromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        if (cp < kFontTextBase || cp > kFontTextBase + 0xFF) return std::nullopt;
        out.push_back(static_cast<char>(cp - kFontTextBase));
    }
    return out;
}

std::optional<std::string> fontStringFromUtf8(std::string_view text) {
    if (text.size() % 3 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 3);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto mid = static_cast<unsigned char>(text[i + 1]);
        const auto last = static_cast<unsigned char>(text[i + 2]);
        // Only EF, then 80 to 83, then a continuation byte is accepted, which is the range U+F000
        // to U+F0FF; the two low bits of the middle byte give the top two bits of the result.
        if (lead != 0xEF || (mid & 0xFC) != 0x80 || (last & 0xC0) != 0x80) return std::nullopt;
        out.push_back(static_cast<char>(((mid & 0x03) << 6) | (last & 0x3F)));
    }
    return out;
}

} // namespace quor
