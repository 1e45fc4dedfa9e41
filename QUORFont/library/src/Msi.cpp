// MSI: 1 to 14 digits with one mod-10 check digit always and a second one on request.
#include "Encoders.h"
#include "ErrorCodes.h"

namespace tavo {
namespace {

constexpr std::uint8_t kStart = 96, kStop = 126;
constexpr std::size_t kMaxDigits = 14;

// The MSI mod-10 rule: the digits at odd places from the right, read as one number and doubled,
// contribute the sum of the product's digits; the digits at even places add as they are.
int msiCheck(const char* digits, std::size_t count) {
    unsigned long long oddNumber = 0;
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int d = digits[i] - '0';
        const bool oddFromRight = (count - i) % 2 == 1;
        if (oddFromRight)
            oddNumber = oddNumber * 10 + static_cast<unsigned>(d);
        else
            total += d;
    }
    for (unsigned long long doubled = oddNumber * 2; doubled > 0; doubled /= 10)
        total += static_cast<int>(doubled % 10);
    return (10 - total % 10) % 10;
}

} // namespace

std::int32_t encodeMsi(std::string_view value, EncodeOptions options, GlyphString& out) {
    if (value.empty() || value.size() > kMaxDigits) return err::BC_ERR_TOO_MANY_CHARACTERS;
    char digits[kMaxDigits + 2];
    std::size_t n = 0;
    if (options.emitStart) out.push(kStart);
    for (char c : value) {
        if (c < '0' || c > '9') return err::BC_ERR_CHARACTER_NOT_NUMERIC;
        out.push(c);
        digits[n++] = c;
    }
    digits[n] = static_cast<char>('0' + msiCheck(digits, n));
    out.push(digits[n++]);
    if (options.check) out.push(static_cast<char>('0' + msiCheck(digits, n)));
    if (options.emitStop) out.push(kStop);
    return err::BC_OK;
}

} // namespace tavo
