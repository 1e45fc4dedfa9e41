// UPC-A, UPC-E, EAN/JAN-8 and EAN/JAN-13, each with an optional 2- or 5-digit add-on, for the
// UPC/EAN fonts (which also draw the human-readable digits outside the bars).
#include "Encoders.h"
#include "ErrorCodes.h"

#include <algorithm>
#include <array>

namespace tavo {
namespace {

// These are the accepted value lengths for each kind. main excludes the check digit, which is
// always computed. withTwo and withFive add a 2- or 5-digit add-on. incomplete is the code
// returned for any other length within the maximum.
struct Lengths {
    std::size_t main, withTwo, withFive;
    std::int32_t incomplete;
};

// clang-format off
constexpr Lengths lengthsOf(UpcEanKind kind) {
    switch (kind) {
    case UpcEanKind::UpcA: return {11, 13, 16, err::BC_ERR_INCOMPLETE_UPCA};
    case UpcEanKind::UpcE: return {6, 8, 11, err::BC_ERR_INCOMPLETE_UPCE};
    case UpcEanKind::Ean8: return {7, 9, 12, err::BC_ERR_INCOMPLETE_EANJAN_8};
    case UpcEanKind::Ean13: return {12, 14, 17, err::BC_ERR_INCOMPLETE_EANJAN_13};
    }
    // This is reached only for an enumerator that has no case above.
    return {0, 0, 0, err::BC_ERR_SOFTWARE_LOGIC};
}
// clang-format on

// Glyph sets of the font, by digit.
// clang-format off
constexpr std::uint8_t leftOdd(int d) { return static_cast<std::uint8_t>('0' + d); }
// Each glyph set places digit d at a fixed offset from its base byte. For example, right(7) is 'H'
// and leftEven(2) is 'c'.
constexpr std::uint8_t leftEven(int d) { return static_cast<std::uint8_t>('a' + d); }
constexpr std::uint8_t right(int d) { return static_cast<std::uint8_t>('A' + d); }
constexpr std::uint8_t upcACheck(int d) { return static_cast<std::uint8_t>('K' + d); }
// These glyphs are indexed by digit and used only for the first digit inside the UPC-A bars.
constexpr std::array<std::uint8_t, 10> kUpcAFirst{'u', 'v', 'w', 'x', 'y', 'z', '{', '}', '<', '>'};
constexpr std::array<std::uint8_t, 10> kLeadingCaption{'!', '"', '#', '$', '%', '&', '\'', '(', ')', '+'};
// This is the check digit's caption glyph when nothing follows the symbol. trailingCaptionAddOn is
// used instead when an add-on follows.
constexpr std::uint8_t trailingCaptionEnd(int d) { return static_cast<std::uint8_t>(171 + d); }
// 'U' + 9 would be '^', the byte used for kUpcEGuard, so digit 9 takes 96 instead.
constexpr std::uint8_t trailingCaptionAddOn(int d) { return d == 9 ? 96 : static_cast<std::uint8_t>('U' + d); }
constexpr std::uint8_t addOnOdd(int d) { return static_cast<std::uint8_t>('k' + d); }
constexpr std::uint8_t addOnEven(int d) { return static_cast<std::uint8_t>(161 + d); }
// clang-format on

constexpr std::uint8_t kLeftGuard = '~', kCentreGuard = '|', kRightGuard = '*', kUpcEGuard = '^';
// kDelineator goes between add-on digits, and kSpace closes EAN symbols and every add-on.
constexpr std::uint8_t kAddOnGuard = '=', kDelineator = 64, kSpace = '_';

// Published parity patterns, one bit per position from the left: 1 = even parity (set B / G).
constexpr std::array<std::uint8_t, 10> kEan13LeftEven{0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                                                      0b011001, 0b011100, 0b010101, 0b010110, 0b011010};
// This table is indexed by the UPC-E check digit. For example, check 5 gives 0b100110, so digits
// 1, 4 and 5 use the even set.
constexpr std::array<std::uint8_t, 10> kUpcEEven{0b111000, 0b110100, 0b110010, 0b110001, 0b101100,
                                                 0b100110, 0b100011, 0b101010, 0b101001, 0b100101};
// A 2-digit add-on's value mod 4 picks the pattern. For example, 34 % 4 = 2 gives 0b10: the first
// digit is even and the second odd.
constexpr std::array<std::uint8_t, 4> kAddOn2Even{0b00, 0b01, 0b10, 0b11};
// This table is indexed by the 5-digit add-on's checksum computed in emitAddOn.
constexpr std::array<std::uint8_t, 10> kAddOn5Even{0b11000, 0b10100, 0b10010, 0b10001, 0b01100,
                                                   0b00110, 0b00011, 0b01010, 0b01001, 0b00101};

// Position 0 is the pattern's highest bit within width. For example, pattern 0b001011 at width 6,
// position 2 shifts by 3 and reads 1, so that digit is even.
constexpr bool evenAt(std::uint8_t pattern, int width, int position) {
    return (pattern >> (width - 1 - position)) & 1u;
}

// The array holds up to 17 digits, the longest accepted value (EAN-13 with a 5-digit add-on).
struct Digits {
    std::array<int, 17> d{};
    std::size_t n = 0;
};

// GTIN mod-10 over `count` digits: weights 3, 1, 3, ... from the rightmost digit.
int gtinCheck(const int* digits, std::size_t count) {
    // For example, UPC-A digits 03600029145, read from the right, give
    // 5*3+4+1*3+9+2*3+0+0+0+6*3+3+0 = 58, so the check digit is 2.
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += digits[count - 1 - i] * (i % 2 == 0 ? 3 : 1);
    // The outer % 10 makes a sum that is already a multiple of ten give 0 rather than 10.
    return (10 - sum % 10) % 10;
}

void emitAddOn(const int* a, std::size_t count, GlyphString& out) {
    // With no add-on nothing is emitted, not even the guard.
    if (count == 0) return;
    out.push(kAddOnGuard);
    const bool two = count == 2;
    // The 5-digit checksum weights positions 1, 3 and 5 by 3 and positions 2 and 4 by 9. For
    // example, 52495 gives 3*14 + 9*11 = 141, so index 1 and pattern 0b10100.
    const std::uint8_t pattern =
        two ? kAddOn2Even[static_cast<std::size_t>((a[0] * 10 + a[1]) % 4)]
            : kAddOn5Even[static_cast<std::size_t>((3 * (a[0] + a[2] + a[4]) + 9 * (a[1] + a[3])) % 10)];
    for (std::size_t i = 0; i < count; ++i) {
        // The delineator separates digits, so none precedes the first digit.
        if (i > 0) out.push(kDelineator);
        const bool even = evenAt(pattern, static_cast<int>(count), static_cast<int>(i));
        out.push(even ? addOnEven(a[i]) : addOnOdd(a[i]));
    }
    out.push(kSpace);
}

// UPC-E's six digits back to the eleven of its UPC-A form (number system 0).
// clang-format off
std::array<int, 11> expandUpcE(const int* e) {
    // The last UPC-E digit chooses the layout. For example, 123456 takes the default case and
    // becomes 01234500006.
    switch (e[5]) {
    case 0:
    case 1:
    case 2: return {0, e[0], e[1], e[5], 0, 0, 0, 0, e[2], e[3], e[4]};
    case 3: return {0, e[0], e[1], e[2], 0, 0, 0, 0, 0, e[3], e[4]};
    case 4: return {0, e[0], e[1], e[2], e[3], 0, 0, 0, 0, 0, e[4]};
    default: return {0, e[0], e[1], e[2], e[3], e[4], 0, 0, 0, 0, e[5]};
    }
}
// clang-format on

// The canonical six UPC-E digits of a UPC-A number, by zero suppression.
std::int32_t compressUpcE(const std::array<int, 11>& x, int* six) {
    // Both bounds are inclusive.
    auto zeros = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
            if (x[i] != 0) return false;
        return true;
    };
    // The branches are tried in order and mirror the cases of expandUpcE. For example, 01234500006
    // has x[5] = 5, zeros at 6 to 9 and x[10] = 6, giving 123456.
    if (x[5] != 0) {
        if (!zeros(6, 9) || x[10] < 5) return err::BC_ERR_UPCE_ZERO_PLACEMENT;
        const int d[6] = {x[1], x[2], x[3], x[4], x[5], x[10]};
        std::copy(d, d + 6, six);
    } else if (x[4] == 0 && x[3] <= 2) {
        if (!zeros(6, 7)) return err::BC_ERR_UPCE_ZERO_PLACEMENT;
        const int d[6] = {x[1], x[2], x[8], x[9], x[10], x[3]};
        std::copy(d, d + 6, six);
    } else if (x[4] == 0) {
        if (!zeros(6, 8)) return err::BC_ERR_UPCE_ZERO_PLACEMENT;
        const int d[6] = {x[1], x[2], x[3], x[9], x[10], 3};
        std::copy(d, d + 6, six);
    } else {
        if (!zeros(6, 9)) return err::BC_ERR_UPCE_ZERO_PLACEMENT;
        const int d[6] = {x[1], x[2], x[3], x[4], x[10], 4};
        std::copy(d, d + 6, six);
    }
    return err::BC_OK;
}

} // namespace

std::size_t upcEanMainDigits(UpcEanKind kind) {
    return lengthsOf(kind).main;
}

// The caller must pass six digit characters; nothing here checks them.
std::int32_t canonicalUpcE(std::string_view six, std::string& canonical) {
    int e[6];
    for (std::size_t i = 0; i < 6; ++i)
        e[i] = six[i] - '0';
    int d[6];
    // The expansion and compression round trip can change the digits. For example, 120005 expands
    // to 01200000005 and compresses to 120050.
    if (const std::int32_t rc = compressUpcE(expandUpcE(e), d); rc != err::BC_OK) return rc;
    canonical.clear();
    for (int digit : d)
        canonical.push_back(static_cast<char>('0' + digit));
    return err::BC_OK;
}

std::int32_t encodeUpcEan(std::string_view value, UpcEanKind kind, EncodeOptions options, GlyphString& out) {
    for (char c : value)
        if (c < '0' || c > '9') return err::BC_ERR_CHARACTER_NOT_NUMERIC;
    const Lengths len = lengthsOf(kind);
    // A value longer than the add-on maximum gets a too-many error. Any other wrong length gets
    // the kind's incomplete code.
    if (value.size() > len.withFive) return err::BC_ERR_TOO_MANY_CHARACTERS;
    if (value.size() != len.main && value.size() != len.withTwo && value.size() != len.withFive)
        return len.incomplete;

    // The value holds at most len.withFive digits, which is 17 or fewer, so v.d cannot overflow.
    Digits v;
    for (char c : value)
        v.d[v.n++] = c - '0';
    const int* d = v.d.data();
    const int* addOn = d + len.main;
    // addOnCount is 0, 2 or 5, because the length check allowed only those three totals.
    const std::size_t addOnCount = v.n - len.main;

    switch (kind) {
    case UpcEanKind::UpcA: {
        // The UPC-A check digit is always computed from the 11 given digits; the value never
        // carries one.
        const int c = gtinCheck(d, 11);
        // The first digit is drawn twice: once as a caption outside the left guard and once inside
        // the bars.
        out.push(kLeadingCaption[static_cast<std::size_t>(d[0])]);
        out.push(kLeftGuard);
        out.push(kUpcAFirst[static_cast<std::size_t>(d[0])]);
        for (int i = 1; i <= 5; ++i)
            out.push(leftOdd(d[i]));
        out.push(kCentreGuard);
        for (int i = 6; i <= 10; ++i)
            out.push(right(d[i]));
        out.push(upcACheck(c));
        out.push(kRightGuard);
        // The trailing caption shows the check digit, using a different glyph when an add-on
        // follows.
        out.push(addOnCount ? trailingCaptionAddOn(c) : trailingCaptionEnd(c));
        break;
    }
    case UpcEanKind::Ean13: {
        const int c = gtinCheck(d, 12);
        out.push(kLeadingCaption[static_cast<std::size_t>(d[0])]);
        out.push(kLeftGuard);
        // The first EAN-13 digit is never drawn in the bars; it exists only as the parity of the
        // next six. For example, digit 1 gives 0b001011, so digits 3, 5 and 6 use the even set.
        const std::uint8_t parity = kEan13LeftEven[static_cast<std::size_t>(d[0])];
        for (int i = 1; i <= 6; ++i)
            out.push(evenAt(parity, 6, i - 1) ? leftEven(d[i]) : leftOdd(d[i]));
        out.push(kCentreGuard);
        for (int i = 7; i <= 11; ++i)
            out.push(right(d[i]));
        // Unlike UPC-A, the EAN-13 check digit uses the ordinary right-hand set.
        out.push(right(c));
        out.push(kRightGuard);
        out.push(kSpace);
        break;
    }
    case UpcEanKind::Ean8: {
        // EAN-8 has no leading caption, so a space stands in its place.
        const int c = gtinCheck(d, 7);
        out.push(kSpace);
        out.push(kLeftGuard);
        for (int i = 0; i <= 3; ++i)
            out.push(leftOdd(d[i]));
        out.push(kCentreGuard);
        for (int i = 4; i <= 6; ++i)
            out.push(right(d[i]));
        out.push(right(c));
        out.push(kRightGuard);
        out.push(kSpace);
        break;
    }
    case UpcEanKind::UpcE: {
        // The check digit comes from the UPC-A expansion. For example, 123456 expands to
        // 01234500006, whose check digit is 5.
        const std::array<int, 11> x = expandUpcE(d);
        const int c = gtinCheck(x.data(), 11);
        int six[6] = {d[0], d[1], d[2], d[3], d[4], d[5]};
        // Only when the check flag is set are the six digits replaced by their canonical form, and
        // a compression error stops the encoding.
        if (options.check)
            if (const std::int32_t rc = compressUpcE(x, six); rc != err::BC_OK) return rc;
        out.push(kLeadingCaption[0]);
        out.push(kLeftGuard);
        // The check digit is never drawn as bars; it only selects the parity pattern of the six
        // digits.
        const std::uint8_t parity = kUpcEEven[static_cast<std::size_t>(c)];
        for (int i = 0; i < 6; ++i)
            out.push(evenAt(parity, 6, i) ? leftEven(six[i]) : leftOdd(six[i]));
        out.push(kUpcEGuard);
        // Apart from the parity pattern, the check digit appears only as this trailing caption.
        out.push(addOnCount ? trailingCaptionAddOn(c) : trailingCaptionEnd(c));
        break;
    }
    }
    // Every kind ends with its add-on, if one was given, after its main symbol.
    emitAddOn(addOn, addOnCount, out);
    return err::BC_OK;
}

} // namespace tavo
