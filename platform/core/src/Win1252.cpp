/*
 * Converts between Windows-1252 bytes and Unicode. One 32-entry table covers bytes 0x80 to 0x9F,
 * and every other byte maps straight through. The text converters push each byte's code point
 * through win1252ToUnicode. The reverse direction, unicodeToWin1252, tries the identity ranges
 * first and then searches the table.
 */
#include "quor/Win1252.h"

#include <array>

namespace quor {
namespace {

// 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes a code point as one, two or three bytes. For example, 0xE8 is below 0x800, so it becomes
// 0xC0|3 then 0x80|0x28, which is C3 A8.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t win1252ToUnicode(unsigned char byte) noexcept {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80u];
    return byte;
}

// A code point from 0x80 to 0x9F maps back only if the table holds it. The search returns the
// first matching index.
std::optional<unsigned char> unicodeToWin1252(char32_t codePoint) noexcept {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (unsigned i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string win1252ToUtf8(std::string_view bytes) {
    std::string out;
    // This is only a guess. ASCII input uses half of it, and code points of 0x800 or above take
    // three bytes each and grow the string.
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        appendUtf8(out, win1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::u32string win1252ToUtf32(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.push_back(win1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

} // namespace quor
