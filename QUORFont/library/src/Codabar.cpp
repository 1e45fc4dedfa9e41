// Codabar: start and stop letters taken from the value or supplied, optional mod-16 check.
#include "Encoders.h"
#include "ErrorCodes.h"

#include <string_view>

namespace tavo {
namespace {

constexpr std::string_view kCheckAlphabet = "0123456789-$:/.+";

constexpr bool isStartStop(char c) { return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd'); }
constexpr char upper(char c) { return c >= 'a' ? static_cast<char>(c - 32) : c; }
constexpr char lower(char c) { return c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr int checkValue(char c) {
    if (isStartStop(c)) return 16 + (upper(c) - 'A');
    const auto at = kCheckAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

// An empty value is a symbol with no data: the default start and stop letters (and the check
// character over them when asked). A value that is one start/stop letter is that letter as the
// start, with the default stop after it.
std::int32_t encodeCodabar(std::string_view value, EncodeOptions options, GlyphString& out) {
    std::size_t from = 0;
    std::size_t to = value.size();
    char start = 'A';
    char stop = 'a';
    if (!value.empty() && isStartStop(value.front())) {
        start = upper(value.front());
        from = 1;
    }
    if (to > from && isStartStop(value.back())) {
        stop = lower(value.back());
        to -= 1;
    }

    out.push(start);
    int sum = checkValue(start);
    for (std::size_t i = from; i < to; ++i) {
        const int v = checkValue(value[i]);
        if (v < 0 || v >= 16) return err::kIllegalCharacter;
        out.push(value[i]);
        sum += v;
    }
    sum += checkValue(stop);
    if (options.check) out.push(kCheckAlphabet[static_cast<std::size_t>((16 - sum % 16) % 16)]);
    out.push(stop);
    return err::kOk;
}

} // namespace tavo
