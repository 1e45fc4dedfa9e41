#include "Text.h"

#include "quor/Win1252.h"

#include <cstdio>

namespace quorbar {
namespace {

// Decodes one UTF-8 sequence at `at`; nullopt when it is malformed.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the count of continuation bytes. For "é" (C3 A9): C3 & 0x1F =
    // 3, then (3 << 6) | (A9 & 0x3F) = 0xE9. A stray continuation byte or a lead of F8 or above
    // fails here.
    if (lead < 0x80)
        cp = lead;
    else if ((lead & 0xE0) == 0xC0)
        extra = 1, cp = lead & 0x1Fu;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, cp = lead & 0x0Fu;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, cp = lead & 0x07u;
    else
        return std::nullopt;
    // All continuation bytes must be present. For a lone "\xC3", at 0 + extra 1 >= size 1 gives
    // nullopt.
    if (at + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // `at` moves only on success, so on failure the caller still holds the sequence's start to
    // report.
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> toSingleByte(std::string_view utf8, bool escapes, std::string& why) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Without escapes a backslash is an ordinary character and takes the UTF-8 path.
        if (escapes && utf8[at] == '\\') {
            if (at + 1 < utf8.size() && utf8[at + 1] == '\\') {
                out.push_back('\\');
                at += 2;
                continue;
            }
            // Needs four characters. For "\x41", hi 4 and lo 1 give byte 0x41. The byte goes out
            // raw, not through the Windows-1252 map, so any of the 256 values can be produced.
            if (at + 3 < utf8.size() && (utf8[at + 1] == 'x' || utf8[at + 1] == 'X')) {
                const int hi = hexDigit(utf8[at + 2]), lo = hexDigit(utf8[at + 3]);
                if (hi >= 0 && lo >= 0) {
                    out.push_back(static_cast<char>(hi * 16 + lo));
                    at += 4;
                    continue;
                }
            }
            // Reached for any other backslash: a trailing one, "\q", or \x followed by non-hex
            // digits.
            why = "malformed escape at offset " + std::to_string(at) + " (use \\xNN or \\\\)";
            return std::nullopt;
        }
        const std::size_t start = at;
        const auto cp = nextCodePoint(utf8, at);
        if (!cp) {
            why = "the text is not valid UTF-8 at offset " + std::to_string(start);
            return std::nullopt;
        }
        const auto byte = quor::unicodeToWin1252(*cp);
        if (!byte) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*cp));
            why = std::string("character ") + name + " has no Windows-1252 byte";
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::optional<std::string> withoutNul(std::string value, int symbology, std::string_view what,
                                      std::string& why) {
    const auto at = value.find('\0');
    if (at == std::string::npos) return value;
    if (symbology == 11) {
        // Every NUL is replaced, not only the first one found.
        for (auto& c : value)
            if (c == '\0') c = '\xC7';
        return value;
    }
    // `what` names the source (VALUE or --caption); symbology 0 selects the wording for text that
    // is not a value.
    why = std::string(what) + " holds a NUL byte (\\x00) at offset " + std::to_string(at) + ", which " +
          (symbology == 0 ? std::string("cannot be carried") : "this symbology cannot carry") +
          " (Code 128 carries NUL as \\xC7)";
    return std::nullopt;
}

std::string hexBytes(std::string_view bytes) {
    std::string out;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", static_cast<unsigned char>(bytes[i]));
        // Single spaces go between cells, so "AB\x01" gives "41 42 01".
        if (i > 0 && out.back() != ' ') out.push_back(' ');
        out += cell;
    }
    return out;
}

std::string printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char32_t cp = quor::win1252ToUnicode(b);
        // The test applies to the mapped code point: C0 controls, DEL and what remains in U+0080
        // to U+009F are escaped. A byte such as 0x80, which Windows-1252 maps to the euro sign, is
        // shown as that character.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
            char cell[5];
            std::snprintf(cell, sizeof cell, "\\x%02X", b);
            out += cell;
        } else {
            out += quor::win1252ToUtf8(std::string_view(&c, 1));
        }
    }
    return out;
}

} // namespace quorbar
