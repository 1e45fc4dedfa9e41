// PostNet: ZIP, ZIP+4 or ZIP+4+delivery point, with its mod-10 check digit, framed by full bars.
#include "Encoders.h"
#include "ErrorCodes.h"

namespace tavo {

std::int32_t encodePostNet(std::string_view value, GlyphString& out) {
    constexpr std::uint8_t kFrame = '*';
    std::size_t count = 0;
    int sum = 0;
    for (char c : value) {
        if (c == ' ' || c == '-') continue;
        if (c < '0' || c > '9') return err::BC_ERR_CHARACTER_NOT_NUMERIC;
        ++count;
        sum += c - '0';
    }
    if (count > 11) return err::BC_ERR_TOO_MANY_CHARACTERS;
    if (count != 5 && count != 9 && count != 11) return err::BC_ERR_INCOMPLETE_POSTNET;
    out.push(kFrame);
    for (char c : value)
        if (c != ' ' && c != '-') out.push(c);
    out.push(static_cast<char>('0' + (10 - sum % 10) % 10));
    out.push(kFrame);
    return err::BC_OK;
}

} // namespace tavo
