// Codabar: start and stop letters taken from the value or supplied, optional mod-16 check.
#include "Encoders.h"
#include "ErrorCodes.h"

#include <string_view>

namespace tavo {
namespace {

constexpr std::string_view kCheckAlphabet = "0123456789-$:/.+";

constexpr bool isStartStop(char c) {
    return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
}
constexpr char upper(char c) {
    return c >= 'a' ? static_cast<char>(c - 32) : c;
}
constexpr char lower(char c) {
    return c <= 'Z' ? static_cast<char>(c + 32) : c;
}

constexpr int checkValue(char c) {
    if (isStartStop(c)) return 16 + (upper(c) - 'A');
    const auto at = kCheckAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

// An empty value is a symbol with no data: the default start and stop letters (and the check
// character over them when asked). A value that is one start/stop letter is that letter as the
// start, with the default stop after it.
CodabarFrame codabarFrame(std::string_view value) {
    CodabarFrame f{'A', 0, value.size(), 'a'};
    if (!value.empty() && isStartStop(value.front())) {
        f.start = upper(value.front());
        f.from = 1;
    }
    if (f.to > f.from && isStartStop(value.back())) {
        f.stop = lower(value.back());
        f.to -= 1;
    }
    return f;
}

std::int32_t encodeCodabar(std::string_view value, EncodeOptions options, GlyphString& out) {
    const auto [start, from, to, stop] = codabarFrame(value);
    out.push(start);
    int sum = checkValue(start);
    for (std::size_t i = from; i < to; ++i) {
        const int v = checkValue(value[i]);
        if (v < 0 || v >= 16) return err::BC_ERR_ILLEGAL_CHARACTER;
        out.push(value[i]);
        sum += v;
    }
    sum += checkValue(stop);
    if (options.check) out.push(kCheckAlphabet[static_cast<std::size_t>((16 - sum % 16) % 16)]);
    out.push(stop);
    return err::BC_OK;
}

} // namespace tavo
