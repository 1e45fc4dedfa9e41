// Where the Code 128 fonts keep each symbol value (numbered as in the published Code 128 standard:
// 0-95 data, 96 FNC3, 97 FNC2, 98 SHIFT, 99 Code C, 100 Code B/FNC4 in B, 101 Code A/FNC4 in A,
// 102 FNC1, 103-105 Start A/B/C, 106 Stop). G(v) is the glyph of every value; P(v) a second copy of
// 0 to 99 used for set C digit pairs. Shared by the encoder and by anything reading font strings back.
#pragma once

#include <array>
#include <cstdint>

namespace tavo::code128 {

constexpr std::uint8_t glyphOf(int v) {
    if (v == 0) return 243;
    if (v <= 2) return static_cast<std::uint8_t>(v + 243);
    if (v <= 13) return static_cast<std::uint8_t>(v + 127);
    if (v <= 17) return static_cast<std::uint8_t>(v + 232);
    if (v <= 29) return static_cast<std::uint8_t>(v + 127);
    if (v <= 32) return static_cast<std::uint8_t>(v + 220);
    return static_cast<std::uint8_t>(v + 128);
}

constexpr std::uint8_t pairGlyphOf(int v) {
    return static_cast<std::uint8_t>(v <= 92 ? v + 33 : v + 143);
}

// Symbol value of each glyph byte, through G and P; -1 for bytes that draw nothing.
constexpr std::array<std::int8_t, 256> kValueOfGlyph = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int v = 0; v <= 106; ++v)
        table[glyphOf(v)] = static_cast<std::int8_t>(v);
    for (int v = 0; v <= 99; ++v)
        table[pairGlyphOf(v)] = static_cast<std::int8_t>(v);
    return table;
}();

inline constexpr std::uint8_t kStartA = 231, kStartB = 232, kStartC = 233;
inline constexpr std::uint8_t kCodeA = 229, kCodeB = 228, kCodeC = 227;
inline constexpr std::uint8_t kShift = 226, kFnc1 = 230, kStop = 234;

static_assert(glyphOf(103) == kStartA && glyphOf(104) == kStartB && glyphOf(105) == kStartC);
static_assert(glyphOf(101) == kCodeA && glyphOf(100) == kCodeB && glyphOf(99) == kCodeC);
static_assert(glyphOf(98) == kShift && glyphOf(102) == kFnc1 && glyphOf(106) == kStop);
static_assert(pairGlyphOf(92) == '}' && pairGlyphOf(93) == 236 && pairGlyphOf(99) == 242);

} // namespace tavo::code128
