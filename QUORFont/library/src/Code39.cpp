// Code 39, standard and full ASCII, for the Code 39 fonts (both forms share them).
#include "Encoders.h"
#include "ErrorCodes.h"

#include <array>

namespace tavo {
namespace {

constexpr std::uint8_t kStart = 96; // backquote
constexpr std::uint8_t kStop = 126; // tilde
constexpr std::uint8_t kSpaceGlyph = 95;

// Value of a Code 39 symbol character in the mod-43 order; -1 for none. The space may be
// written as '_' in full-ASCII expansions.
// clang-format off
constexpr int code39Value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ' ':
    case '_': return 38;
    case '$': return 39;
    case '/': return 40;
    case '+': return 41;
    case '%': return 42;
    default: return -1;
    }
}
// clang-format on

// Glyph of a standard-form symbol character in the font: the four single symbols $ % + / and the
// space sit above the ASCII letters.
// clang-format off
constexpr std::uint8_t standardGlyph(char c) {
    switch (c) {
    case ' ': return kSpaceGlyph;
    case '$': return 178;
    case '%': return 179;
    case '+': return 176;
    case '/': return 177;
    default: return static_cast<std::uint8_t>(c);
    }
}

constexpr std::array<char, 43> kCheckCharacter{
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L',
    'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '-', '.', ' ', '$', '/', '+', '%'};
// clang-format on

// The published full-ASCII table: each ASCII byte as one or two Code 39 symbol characters.
struct Expansion {
    char first;
    char second; // 0 when the byte expands to a single character
};

constexpr Expansion fullAsciiExpansion(int c) {
    if (c == 0) return {'%', 'U'};
    if (c <= 26) return {'$', static_cast<char>('A' + c - 1)};
    if (c <= 31) return {'%', static_cast<char>('A' + c - 27)};
    if (c == 32) return {'_', 0};
    if (c <= 44) return {'/', static_cast<char>('A' + c - 33)};
    if (c == 47) return {'/', 'O'};
    if (c <= 57) return {static_cast<char>(c), 0};
    if (c == 58) return {'/', 'Z'};
    if (c <= 63) return {'%', static_cast<char>('F' + c - 59)};
    if (c == 64) return {'%', 'V'};
    if (c <= 90) return {static_cast<char>(c), 0};
    if (c <= 95) return {'%', static_cast<char>('K' + c - 91)};
    if (c == 96) return {'%', 'W'};
    if (c <= 122) return {'+', static_cast<char>('A' + c - 97)};
    return {'%', static_cast<char>('P' + c - 123)};
}

// The mod-43 contribution of each ASCII byte: the sum of the values of its expansion.
constexpr std::array<std::uint8_t, 128> kFullAsciiCheckValue = [] {
    std::array<std::uint8_t, 128> table{};
    for (int c = 0; c < 128; ++c) {
        const Expansion e = fullAsciiExpansion(c);
        const int sum = code39Value(e.first) + (e.second ? code39Value(e.second) : 0);
        table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum);
    }
    return table;
}();

// The full-ASCII font draws every ASCII byte as one glyph: most at their own code, the rest at
// the codes of this table (0 = the byte itself).
// clang-format off
constexpr std::array<std::uint8_t, 128> kFullAsciiGlyph = [] {
    std::array<std::uint8_t, 128> table{};
    for (int c = 0; c < 128; ++c) {
        int glyph = c;
        if (c == 0) glyph = 167;
        else if (c == 1) glyph = 168;
        else if (c <= 12) glyph = c + 128;
        else if (c <= 16) glyph = c + 156;
        else if (c <= 28) glyph = c + 128;
        else if (c <= 31) glyph = 173 + (c - 29);
        else if (c == 32) glyph = kSpaceGlyph;
        else if (c == '*') glyph = 165;
        else if (c == '_') glyph = 161;
        else if (c == '`') glyph = 162;
        else if (c == '~') glyph = 163;
        else if (c == 127) glyph = 166;
        table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(glyph);
    }
    return table;
}();
// clang-format on

static_assert(kFullAsciiCheckValue['a'] == 41 + 10, "+A");
static_assert(kFullAsciiGlyph[13] == 169 && kFullAsciiGlyph[31] == 175);

constexpr bool standardAccepts(unsigned char c) {
    return (c >= 45 && c <= 57) || (c >= 65 && c <= 90) || c == '$' || c == '%' || c == '+' || c == ' ';
}

} // namespace

std::int32_t encodeCode39(std::string_view value, Code39Form form, EncodeOptions options, GlyphString& out) {
    unsigned sum = 0;
    bool first = true;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (first && options.emitStart) out.push(kStart);
        first = false;
        if (form == Code39Form::Standard) {
            if (!standardAccepts(c)) return err::BC_ERR_ILLEGAL_CHARACTER;
            out.push(standardGlyph(ch));
            sum += static_cast<unsigned>(code39Value(ch));
        } else {
            if (c >= 128) return err::BC_ERR_CHARACTER_NOT_ASCII;
            out.push(kFullAsciiGlyph[c]);
            sum += kFullAsciiCheckValue[c];
        }
    }
    if (options.check) out.push(standardGlyph(kCheckCharacter[sum % 43]));
    if (options.emitStop) out.push(kStop);
    return err::BC_OK;
}

} // namespace tavo
