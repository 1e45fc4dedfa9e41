// Code 128 with automatic code-set choice, SHIFT, function characters and the mod-103 check.
#include "Code128Glyphs.h"
#include "Encoders.h"
#include "ErrorCodes.h"

namespace tavo {
namespace {

using namespace code128;

// Input bytes that stand for the function characters and NUL.
constexpr unsigned char kInFnc1 = 185, kInFnc2 = 178, kInFnc3 = 179, kInFnc4 = 188, kInNul = 199;

enum class Set { A, B, C };

constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool isAOnly(unsigned char c) { return (c >= 1 && c <= 31) || c == kInNul; }
constexpr bool isBOnly(unsigned char c) { return c >= 96 && c <= 127; }

struct Text {
    const unsigned char* p;
    std::size_t n;
    unsigned char operator[](std::size_t i) const { return p[i]; }
    Text rest() const { return {p + 1, n - 1}; }
};

// True when an A-only byte comes before any B-only byte and a B-only byte follows it later.
bool firstThenOther(Text t, bool (*first)(unsigned char), bool (*other)(unsigned char)) {
    bool seenFirst = false;
    for (std::size_t i = 0; i < t.n; ++i) {
        if (other(t[i])) {
            if (!seenFirst) return false;
            return true;
        }
        if (first(t[i])) seenFirst = true;
    }
    return false;
}
bool aThenB(Text t) { return firstThenOther(t, isAOnly, isBOnly); }
bool bThenA(Text t) { return firstThenOther(t, isBOnly, isAOnly); }

bool exactPair(Text t) {
    return (t.n == 2 && isDigit(t[0]) && isDigit(t[1])) || (t.n == 1 && t[0] == kInFnc1);
}

bool setCEntry(Text t) {
    if (t.n >= 4 && isDigit(t[0]) && isDigit(t[1]) && isDigit(t[2]) && isDigit(t[3])) return true;
    if (t.n >= 3 && t[0] == kInFnc1 && isDigit(t[1]) && isDigit(t[2])) return true;
    return t.n >= 3 && isDigit(t[0]) && isDigit(t[1]) && t[2] == kInFnc1;
}

bool pairTest(Text t) {
    if (t.n >= 2 && (isDigit(t[0]) || t[0] == kInFnc1) && isDigit(t[1])) return true;
    return t.n == 1 && t[0] == kInFnc1;
}

// Digits count 1 and an FNC1 at an even index counts 2; an even, non-zero total means the run
// can be taken in pairs from its first byte.
bool evenRun(Text t) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < t.n; ++i) {
        if (isDigit(t[i])) ++count;
        else if (t[i] == kInFnc1 && i % 2 == 0) count += 2;
        else break;
    }
    return count > 0 && count % 2 == 0;
}

std::uint8_t functionGlyph(unsigned char c, Set set) {
    switch (c) {
    case kInFnc1: return kFnc1;
    case kInFnc2: return glyphOf(97);
    case kInFnc3: return glyphOf(96);
    default: return set == Set::A ? kCodeA : kCodeB; // FNC4 shares its value with the other set's switch
    }
}

void emitInA(unsigned char c, GlyphString& out) {
    if (c >= 1 && c <= 31) out.push(glyphOf(c + 64));
    else if (c == kInNul) out.push(glyphOf(64));
    else if (c >= 32 && c <= 95) out.push(glyphOf(c - 32));
    else out.push(functionGlyph(c, Set::A));
}

void emitInB(unsigned char c, GlyphString& out) {
    if (c >= 32 && c <= 127) out.push(glyphOf(c - 32));
    else out.push(functionGlyph(c, Set::B));
}

std::uint8_t switchTo(Set s) { return s == Set::A ? kCodeA : s == Set::B ? kCodeB : kCodeC; }

// The set a glyph switches to when read in `current`, if it is a switch there. In A, 229 is FNC4;
// in B, 228 is.
bool switchTarget(Set current, std::uint8_t g, Set& target) {
    if (g == kCodeC && current != Set::C) return target = Set::C, true;
    if (g == kCodeB && current != Set::B) return target = Set::B, true;
    if (g == kCodeA && current != Set::A) return target = Set::A, true;
    return false;
}

// Removes a switch that is overtaken at once by another switch. When the second switch leads
// back to the set in use before the first, both go: kept alone, the second would be read in that
// set as FNC4 and change the data.
void dropOvertakenSwitches(GlyphString& s) {
    Set current = s[0] == kStartA ? Set::A : s[0] == kStartB ? Set::B : Set::C;
    bool previousWasSwitch = false;
    Set beforePrevious = current;
    std::size_t kept = 1;
    char* d = s.data();
    for (std::size_t i = 1; i < s.size(); ++i) {
        const auto g = static_cast<std::uint8_t>(d[i]);
        Set target{};
        if (!switchTarget(current, g, target)) {
            d[kept++] = static_cast<char>(g);
            previousWasSwitch = false;
            continue;
        }
        if (previousWasSwitch) {
            --kept; // the overtaken switch
            current = beforePrevious;
            if (target == current) {
                previousWasSwitch = false;
                continue;
            }
        }
        d[kept++] = static_cast<char>(g);
        beforePrevious = current;
        current = target;
        previousWasSwitch = true;
    }
    s.truncate(kept);
}

} // namespace

std::int32_t encodeCode128(std::string_view value, GlyphString& out) {
    const Text all{reinterpret_cast<const unsigned char*>(value.data()), value.size()};
    for (std::size_t i = 0; i < all.n; ++i) {
        const unsigned char c = all[i];
        if (c > 127 && c != kInFnc1 && c != kInFnc2 && c != kInFnc3 && c != kInFnc4 && c != kInNul)
            return err::kIllegalCharacter;
    }

    Set set = Set::B;
    if (exactPair(all) || setCEntry(all)) set = Set::C;
    else if (aThenB(all)) set = Set::A;
    out.push(set == Set::A ? kStartA : set == Set::B ? kStartB : kStartC);

    std::size_t p = 0;
    while (p < all.n) {
        const Text r{all.p + p, all.n - p};
        if (set == Set::C) {
            if (pairTest(r)) {
                if (r[0] == kInFnc1) {
                    out.push(kFnc1);
                    p += 1;
                } else {
                    out.push(pairGlyphOf((r[0] - '0') * 10 + (r[1] - '0')));
                    p += 2;
                }
            } else {
                set = aThenB(r) ? Set::A : Set::B;
                out.push(switchTo(set));
            }
            continue;
        }
        const bool inA = set == Set::A;
        if (setCEntry(r)) {
            if (!evenRun(r)) {
                inA ? emitInA(r[0], out) : emitInB(r[0], out);
                p += 1;
            }
            out.push(kCodeC);
            set = Set::C;
        } else if (inA ? !isBOnly(r[0]) : !isAOnly(r[0])) {
            inA ? emitInA(r[0], out) : emitInB(r[0], out);
            p += 1;
        } else if (r.n > 1 && (inA ? aThenB(r.rest()) : bThenA(r.rest()))) {
            out.push(kShift);
            inA ? emitInB(r[0], out) : emitInA(r[0], out);
            p += 1;
        } else {
            set = inA ? Set::B : Set::A;
            out.push(switchTo(set));
        }
    }

    dropOvertakenSwitches(out);

    unsigned sum = static_cast<unsigned>(kValueOfGlyph[out[0]]);
    for (std::size_t i = 1; i < out.size(); ++i) sum += static_cast<unsigned>(i) * static_cast<unsigned>(kValueOfGlyph[out[i]]);
    out.push(glyphOf(static_cast<int>(sum % 103)));
    out.push(kStop);
    return err::kOk;
}

} // namespace tavo
