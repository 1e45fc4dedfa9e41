// Code 128 with automatic code-set choice, SHIFT, function characters and the mod-103 check.
#include "Code128Glyphs.h"
#include "Encoders.h"
#include "ErrorCodes.h"

#include <array>

namespace tavo {
namespace {

using namespace code128;

// Input bytes that stand for the function characters and NUL.
constexpr unsigned char kInFnc1 = 185, kInFnc2 = 178, kInFnc3 = 179, kInFnc4 = 188, kInNul = 199;

enum class Set { A, B, C };

// Classes of input bytes, looked up once per byte.
enum : std::uint8_t { kDigit = 1, kAOnly = 2, kBOnly = 4, kIsFnc1 = 8, kAccepted = 16 };

constexpr std::array<std::uint8_t, 256> kClass = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 1; c < 128; ++c)
        table[static_cast<std::size_t>(c)] = kAccepted;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] |= kDigit;
    for (int c = 1; c <= 31; ++c)
        table[static_cast<std::size_t>(c)] |= kAOnly;
    for (int c = 96; c <= 127; ++c)
        table[static_cast<std::size_t>(c)] |= kBOnly;
    table[kInNul] = kAccepted | kAOnly;
    table[kInFnc1] = kAccepted | kIsFnc1;
    table[kInFnc2] = table[kInFnc3] = table[kInFnc4] = kAccepted;
    return table;
}();

// The glyph of each input byte in sets A and B (0 where the set cannot carry it). FNC4 shares its
// value with the other set's switch; NUL is value 64 in set A.
constexpr std::array<std::uint8_t, 256> glyphTable(Set set) {
    std::array<std::uint8_t, 256> table{};
    for (int c = 32; c <= (set == Set::A ? 95 : 127); ++c)
        table[static_cast<std::size_t>(c)] = glyphOf(c - 32);
    if (set == Set::A) {
        for (int c = 1; c <= 31; ++c)
            table[static_cast<std::size_t>(c)] = glyphOf(c + 64);
        table[kInNul] = glyphOf(64);
    }
    table[kInFnc1] = kFnc1;
    table[kInFnc2] = glyphOf(97);
    table[kInFnc3] = glyphOf(96);
    table[kInFnc4] = set == Set::A ? kCodeA : kCodeB;
    return table;
}
constexpr auto kGlyphA = glyphTable(Set::A);
constexpr auto kGlyphB = glyphTable(Set::B);

struct Text {
    const unsigned char* p;
    std::size_t n;
    unsigned char operator[](std::size_t i) const { return p[i]; }
    std::uint8_t cls(std::size_t i) const { return kClass[p[i]]; }
    bool is(std::size_t i, std::uint8_t mask) const { return (kClass[p[i]] & mask) != 0; }
};

// The look-ahead tests "A-then-B" (an A-only byte comes before any B-only byte, and a B-only
// byte follows it) and its mirror, asked at positions that never move backwards. Each reduces to
// where the next A-only and the next B-only byte stand, which are kept as cursors, so a whole
// encoding scans the value once.
class Lookahead {
  public:
    explicit Lookahead(Text all) : all_(all) {}

    bool aThenB(std::size_t from) { return firstThenOther(from, kAOnly, nextB_); }
    bool bThenA(std::size_t from) { return firstThenOther(from, kBOnly, nextA_); }

  private:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    bool firstThenOther(std::size_t from, std::uint8_t first, std::size_t& nextOther) {
        const std::size_t at = next(nextEither_, from, kAOnly | kBOnly);
        if (at == all_.n || !all_.is(at, first)) return false;
        return next(nextOther, at + 1, first == kAOnly ? kBOnly : kAOnly) < all_.n;
    }
    // The first byte of class `mask` at or after `from`; the cursor remembers it, which stays
    // right for every later `from` up to it.
    std::size_t next(std::size_t& cursor, std::size_t from, std::uint8_t mask) const {
        if (cursor == kUnknown || cursor < from) {
            cursor = from;
            while (cursor < all_.n && !all_.is(cursor, mask))
                ++cursor;
        }
        return cursor;
    }

    Text all_;
    std::size_t nextEither_ = kUnknown, nextA_ = kUnknown, nextB_ = kUnknown;
};

bool exactPair(Text t) {
    return (t.n == 2 && t.is(0, kDigit) && t.is(1, kDigit)) || (t.n == 1 && t[0] == kInFnc1);
}

bool setCEntry(Text t) {
    if (t.n < 3) return false;
    const std::uint8_t c0 = t.cls(0), c1 = t.cls(1), c2 = t.cls(2);
    if ((c0 & kDigit) && (c1 & kDigit))
        return (c2 & kIsFnc1) || ((c2 & kDigit) && t.n >= 4 && t.is(3, kDigit));
    return (c0 & kIsFnc1) && (c1 & kDigit) && (c2 & kDigit);
}

bool pairTest(Text t) {
    if (t.n >= 2 && t.is(0, kDigit | kIsFnc1) && t.is(1, kDigit)) return true;
    return t.n == 1 && t[0] == kInFnc1;
}

// Digits count 1 and an FNC1 at an even index counts 2; an even, non-zero total means the run
// can be taken in pairs from its first byte.
bool evenRun(Text t) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < t.n; ++i) {
        const std::uint8_t c = t.cls(i);
        if (c & kDigit)
            ++count;
        else if ((c & kIsFnc1) && i % 2 == 0)
            count += 2;
        else
            break;
    }
    return count > 0 && count % 2 == 0;
}

void emitInA(unsigned char c, GlyphString& out) {
    out.push(kGlyphA[c]);
}
void emitInB(unsigned char c, GlyphString& out) {
    out.push(kGlyphB[c]);
}

std::uint8_t switchTo(Set s) {
    return s == Set::A ? kCodeA : s == Set::B ? kCodeB : kCodeC;
}

// Emits code-set switches. A switch overtaken at once by another is dropped; when the second leads
// back to the set in use before the first, both go: kept alone, the second would be read in that
// set as FNC4 and change the data.
class Switcher {
  public:
    explicit Switcher(Set start) : set_(start) {}
    Set set() const { return set_; }

    void to(Set target, GlyphString& out) {
        if (lastSwitchAt_ + 1 == out.size() && out.size() > 1) {
            out.truncate(out.size() - 1);
            set_ = beforeLast_;
            if (target == set_) {
                lastSwitchAt_ = 0;
                return;
            }
        }
        beforeLast_ = set_;
        set_ = target;
        out.push(switchTo(target));
        lastSwitchAt_ = out.size() - 1;
    }

  private:
    Set set_;
    Set beforeLast_ = Set::B;
    std::size_t lastSwitchAt_ = 0; // index of the last switch glyph; 0 (the start glyph) for none
};

} // namespace

std::int32_t encodeCode128(std::string_view value, GlyphString& out) {
    const Text all{reinterpret_cast<const unsigned char*>(value.data()), value.size()};

    Set start = Set::B;
    if (exactPair(all) || setCEntry(all)) start = Set::C;
    Lookahead look(all);
    if (start != Set::C && look.aThenB(0)) start = Set::A;
    out.push(start == Set::A ? kStartA : start == Set::B ? kStartB : kStartC);
    Switcher sw(start);

    std::size_t p = 0;
    while (p < all.n) {
        const Text r{all.p + p, all.n - p};
        if (!r.is(0, kAccepted)) return err::BC_ERR_ILLEGAL_CHARACTER;
        const Set set = sw.set();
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
                sw.to(look.aThenB(p) ? Set::A : Set::B, out);
            }
            continue;
        }
        const bool inA = set == Set::A;
        if (setCEntry(r)) {
            if (!evenRun(r)) {
                inA ? emitInA(r[0], out) : emitInB(r[0], out);
                p += 1;
            }
            sw.to(Set::C, out);
        } else if (!r.is(0, inA ? kBOnly : kAOnly)) {
            inA ? emitInA(r[0], out) : emitInB(r[0], out);
            p += 1;
        } else if (r.n > 1 && (inA ? look.aThenB(p + 1) : look.bThenA(p + 1))) {
            out.push(kShift);
            inA ? emitInB(r[0], out) : emitInA(r[0], out);
            p += 1;
        } else {
            sw.to(inA ? Set::B : Set::A, out);
        }
    }

    unsigned sum = static_cast<unsigned>(kValueOfGlyph[out[0]]);
    for (std::size_t i = 1; i < out.size(); ++i)
        sum += static_cast<unsigned>(i) * static_cast<unsigned>(kValueOfGlyph[out[i]]);
    out.push(glyphOf(static_cast<int>(sum % 103)));
    out.push(kStop);
    return err::BC_OK;
}

} // namespace tavo
