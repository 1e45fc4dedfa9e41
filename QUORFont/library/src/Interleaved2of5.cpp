// Interleaved 2 of 5: digit pairs, padded to even length, with an optional mod-10 check digit.
#include "Encoders.h"
#include "ErrorCodes.h"

namespace tavo {
namespace {

constexpr std::uint8_t kStart = 151, kStop = 152;

constexpr std::uint8_t pairGlyph(int v) {
    return static_cast<std::uint8_t>(v <= 4 ? v + 146 : v + 156);
}

} // namespace

std::int32_t encodeInterleaved2of5(std::string_view value, EncodeOptions options, GlyphString& out) {
    for (char c : value)
        if (c < '0' || c > '9') return err::BC_ERR_CHARACTER_NOT_NUMERIC;

    // The digits to pair up: a leading zero makes the count even (or odd, before a check digit).
    const bool pad = options.check ? value.size() % 2 == 0 : value.size() % 2 == 1;
    const std::size_t total = value.size() + (pad ? 1 : 0) + (options.check ? 1 : 0);
    auto digitAt = [&](std::size_t i) { return pad ? (i == 0 ? 0 : value[i - 1] - '0') : value[i] - '0'; };

    int check = 0;
    if (options.check) {
        int sum = 0;
        for (std::size_t i = 0; i + 1 < total; ++i)
            sum += digitAt(i) * (i % 2 == 0 ? 3 : 1);
        check = (10 - sum % 10) % 10;
    }
    auto digit = [&](std::size_t i) { return options.check && i + 1 == total ? check : digitAt(i); };

    if (options.emitStart) out.push(kStart);
    for (std::size_t i = 0; i < total; i += 2)
        out.push(pairGlyph(digit(i) * 10 + digit(i + 1)));
    if (options.emitStop) out.push(kStop);
    return err::BC_OK;
}

} // namespace tavo
