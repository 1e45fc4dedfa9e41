// Code 93 over full ASCII, one font glyph per input byte, with the two check characters C and K.
#include "Encoders.h"
#include "ErrorCodes.h"

#include <array>
#include <memory>

namespace tavo {
namespace {

constexpr std::uint8_t kStart = 125, kStop = 126;
constexpr int kShiftDollar = 43, kShiftPercent = 44, kShiftSlash = 45, kShiftPlus = 46;

// clang-format off
constexpr int nativeValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ' ': return 38;
    case '$': return 39;
    case '/': return 40;
    case '+': return 41;
    case '%': return 42;
    default: return -1;
    }
}
// clang-format on

// The published full-ASCII table: each byte as one native character or a shift and a letter,
// both given as symbol values (second = -1 for a single character).
struct Expansion {
    int first;
    int second;
};

constexpr int letter(int offset) {
    return 10 + offset;
}

constexpr Expansion expansionOf(int c) {
    if (nativeValue(static_cast<char>(c)) >= 0) return {nativeValue(static_cast<char>(c)), -1};
    if (c == 0) return {kShiftPercent, letter('U' - 'A')};
    if (c <= 26) return {kShiftDollar, letter(c - 1)};
    if (c <= 31) return {kShiftPercent, letter(c - 27)};
    if (c <= 44) { // ! " # & ' ( ) * , by their place in 33 to 44
        return {kShiftSlash, letter(c - 33)};
    }
    if (c == ':') return {kShiftSlash, letter('Z' - 'A')};
    if (c <= 63) return {kShiftPercent, letter('F' - 'A' + c - 59)};
    if (c == 64) return {kShiftPercent, letter('V' - 'A')};
    if (c <= 95) return {kShiftPercent, letter('K' - 'A' + c - 91)};
    if (c == 96) return {kShiftPercent, letter('W' - 'A')};
    if (c <= 122) return {kShiftPlus, letter(c - 97)};
    return {kShiftPercent, letter('P' - 'A' + c - 123)};
}

constexpr std::array<Expansion, 128> kExpansion = [] {
    std::array<Expansion, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[static_cast<std::size_t>(c)] = expansionOf(c);
    return table;
}();

static_assert(kExpansion['a'].first == kShiftPlus && kExpansion['a'].second == 10);
static_assert(kExpansion['&'].first == kShiftSlash && kExpansion['&'].second == letter(5));

// Glyph of a check character: the shifts alone sit at 121 to 124; the 43 native characters at
// the glyph of their own ASCII byte.
constexpr std::uint8_t checkGlyph(int v) {
    constexpr std::string_view kNative = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    if (v >= 43) return static_cast<std::uint8_t>(121 + (v - 43));
    const auto c = static_cast<unsigned char>(kNative[static_cast<std::size_t>(v)]);
    return static_cast<std::uint8_t>(c <= 32 ? c + 48 : c + 128);
}

// Weighted mod-47 sum over values read from the right, weights 1 to maxWeight cycling.
int weightedMod47(const int* values, std::size_t count, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (std::size_t i = count; i-- > 0;) {
        sum += weight * values[i];
        if (++weight > maxWeight) weight = 1;
    }
    return sum % 47;
}

} // namespace

std::int32_t encodeCode93(std::string_view value, EncodeOptions options, GlyphString& out) {
    // The symbol values of the expanded text, for the two weighted sums; on the stack for any
    // value of sensible length.
    constexpr std::size_t kInline = 512;
    int inlineValues[kInline + 1];
    std::unique_ptr<int[]> heapValues;
    int* values = inlineValues;
    if (value.size() * 2 + 1 > kInline) {
        heapValues = std::make_unique<int[]>(value.size() * 2 + 1);
        values = heapValues.get();
    }

    if (options.emitStart) out.push(kStart);
    std::size_t n = 0;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 128) return err::BC_ERR_CHARACTER_NOT_ASCII;
        out.push(static_cast<std::uint8_t>(c <= 32 ? c + 48 : c + 128));
        const Expansion e = kExpansion[c];
        values[n++] = e.first;
        if (e.second >= 0) values[n++] = e.second;
    }
    const int checkC = weightedMod47(values, n, 20);
    values[n++] = checkC;
    const int checkK = weightedMod47(values, n, 15);
    out.push(checkGlyph(checkC));
    out.push(checkGlyph(checkK));
    if (options.emitStop) out.push(kStop);
    return err::BC_OK;
}

} // namespace tavo
